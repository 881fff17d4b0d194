#pragma once

// The catalog of pictures and sounds: one accessor per resource, named after it, that
// fetches the resource by id on first use and keeps it for the program's run. A fetch
// that finds nothing returns nil and is tried again on the next call.

#include <array>
#include <vector>

#include "platform/ResourceStore.h"

// Pictures: name, id, and the accessor of the picture painted in as its mask (or none).
#define ZANDREL_PICTURES(X, none) \
    X(PIC_AC, 168, none) \
    X(PIC_AS, 169, none) \
    X(PIC_AH, 170, none) \
    X(PIC_AD, 171, none) \
    X(PIC_KC, 172, none) \
    X(PIC_KS, 173, none) \
    X(PIC_KH, 174, none) \
    X(PIC_KD, 175, none) \
    X(PIC_QC, 176, none) \
    X(PIC_QS, 177, none) \
    X(PIC_QH, 178, none) \
    X(PIC_QD, 179, none) \
    X(PIC_JC, 180, none) \
    X(PIC_JS, 181, none) \
    X(PIC_JH, 182, none) \
    X(PIC_JD, 183, none) \
    X(PIC_TC, 184, none) \
    X(PIC_TS, 185, none) \
    X(PIC_TH, 186, none) \
    X(PIC_TD, 187, none) \
    X(PIC_9C, 188, none) \
    X(PIC_9S, 189, none) \
    X(PIC_9H, 190, none) \
    X(PIC_9D, 191, none) \
    X(PIC_8C, 192, none) \
    X(PIC_8S, 193, none) \
    X(PIC_8H, 194, none) \
    X(PIC_8D, 195, none) \
    X(PIC_7C, 196, none) \
    X(PIC_7S, 197, none) \
    X(PIC_7H, 198, none) \
    X(PIC_7D, 199, none) \
    X(PIC_6C, 200, none) \
    X(PIC_6S, 201, none) \
    X(PIC_6H, 202, none) \
    X(PIC_6D, 203, none) \
    X(PIC_5C, 204, none) \
    X(PIC_5S, 205, none) \
    X(PIC_5H, 206, none) \
    X(PIC_5D, 207, none) \
    X(PIC_4C, 208, none) \
    X(PIC_4S, 209, none) \
    X(PIC_4H, 210, none) \
    X(PIC_4D, 211, none) \
    X(PIC_3C, 212, none) \
    X(PIC_3S, 213, none) \
    X(PIC_3H, 214, none) \
    X(PIC_3D, 215, none) \
    X(PIC_2C, 216, none) \
    X(PIC_2S, 217, none) \
    X(PIC_2H, 218, none) \
    X(PIC_2D, 219, none) \
    X(PIC_BACK1, 222, none) \
    X(CribbageBoardMask, 223, none) \
    X(PIC_sheep, 224, none) \
    X(PIC_CribbageBoard, 225, CribbageBoardMask) \
    X(PIC_GreenBack, 226, none) \
    X(PIC_4cards, 227, none) \
    X(PIC_2, 228, PIC_2mask) \
    X(PIC_1, 229, PIC_1mask) \
    X(PIC_1mask, 230, none) \
    X(PIC_2mask, 231, none) \
    X(PIC_0mask, 232, none) \
    X(PIC_0, 233, PIC_0mask) \
    X(PIC_3mask, 234, none) \
    X(PIC_3, 235, PIC_3mask) \
    X(PIC_4mask, 236, none) \
    X(PIC_5mask, 237, none) \
    X(PIC_5, 238, PIC_5mask) \
    X(PIC_6mask, 239, none) \
    X(PIC_6, 240, PIC_6mask) \
    X(PIC_7mask, 241, none) \
    X(PIC_7, 242, PIC_7mask) \
    X(PIC_8mask, 243, none) \
    X(PIC_8, 244, PIC_8mask) \
    X(PIC_9mask, 245, none) \
    X(PIC_9, 246, PIC_9mask) \
    X(PIC_4, 247, PIC_4mask) \
    X(PIC_GoldBack, 248, none) \
    X(PIC_RedBack, 249, none) \
    X(PIC_tovik, 250, none) \
    X(PIC_tovik3, 251, none) \
    X(PIC_perspective, 252, none) \
    X(PIC_Stars, 253, none) \
    X(PIC_watercolor, 254, none) \
    X(BB_false, 255, none) \
    X(bb_true, 256, none)

// Sounds: name, id.
#define ZANDREL_SOUNDS(X) \
    X(Sound_Dealcard, 168) \
    X(sound_Go, 169) \
    X(sound_Lose, 170) \
    X(sound_sheep, 172) \
    X(sound_Shuffle, 173) \
    X(sound_toomuch, 174) \
    X(sound_click, 177) \
    X(sound_peg, 178) \
    X(sound_lowpeg, 180) \
    X(sound_run, 181) \
    X(sound_Tovikstar, 182) \
    X(sound_goodhand, 183) \
    X(sound_greathand, 184) \
    X(sound_pair, 185) \
    X(sound_pair12, 186) \
    X(sound_pair6, 187) \
    X(sound_tovikwin1, 188) \
    X(Sound_tovik2uhoh, 190) \
    X(sound_tovik2uhoh2, 191) \
    X(sound_Tovikunderground1, 194) \
    X(sound_Tovikunderground2, 195) \
    X(sound_Duckfall, 196) \
    X(sound_Duckhit, 197) \
    X(sound_Ducklaugh, 198) \
    X(sound_Duckperfect, 199) \
    X(sound_Tovikgameover, 200) \
    X(sound_loop, 201) \
    X(Sound_Tovikunderground3, 202) \
    X(sound_Tovikhurry, 203)

#define ZANDREL_DECLARE_PICTURE(name, id, mask) Picture name();
#define ZANDREL_DECLARE_SOUND(name, id) Sound name();
ZANDREL_PICTURES(ZANDREL_DECLARE_PICTURE, nullptr)
ZANDREL_SOUNDS(ZANDREL_DECLARE_SOUND)
#undef ZANDREL_DECLARE_PICTURE
#undef ZANDREL_DECLARE_SOUND

namespace Catalog {

struct Entry {
    const char* name;
    int id;
    const char* mask; // the masking picture's name, or nullptr
};

// Every picture and every sound, in table order (tests and the art generator read these).
const std::vector<Entry>& pictures();
const std::vector<Entry>& sounds();

// A tablecloth: the name the preferences offer and the picture the table shows.
struct Tablecloth {
    const char* name;
    Picture (*picture)();
};

// The tablecloths in index order (g::tableBackdrop); the first is also the one shown for
// an index out of range.
inline constexpr std::array<Tablecloth, 8> tablecloths = {{
    {"Green Linear Gradient", PIC_GreenBack},
    {"Red Linear Gradient", PIC_RedBack},
    {"Gold Linear Gradient", PIC_GoldBack},
    {"Wooden Tovik", PIC_tovik},
    {"Watercolor", PIC_watercolor},
    {"Stars", PIC_Stars},
    {"Tovik 3", PIC_tovik3},
    {"Tovik Perspective", PIC_perspective},
}};

// Empties every kept slot; the program calls it once, after the event loop has ended.
void releaseAll();

} // namespace Catalog
