#pragma once

// Where the holes of the cribbage board lie, in pixels of the 200 x 580 board (origin top
// left, y down). Each side's track has one hole per score from -1 to 121: -1 and 0 are the
// two start holes in the lower-left corner, 1 to 120 the track proper (up the left, over the
// top, down the right, round the bottom, up the middle) and 121 the game hole. A peg in the
// hole at (x, y) fills the 10 x 10 square whose top-left corner is (x - 6, y - 6).
//
// The board picture is drawn from this table too, so the art and the pegs always agree.

#include <array>

namespace BoardHoles {

struct Hole {
    int x;
    int y;
};

inline constexpr int firstScore = -1;
inline constexpr int lastScore = 121;
inline constexpr int holeCount = lastScore - firstScore + 1;

inline constexpr int boardWidth = 200;
inline constexpr int boardHeight = 580;
// The main window's content area ends this far into the board (853 - 666): the board is
// drawn within it, and the strip to its right is left clear.
inline constexpr int shownWidth = 187;

// The peg square of a hole: its top-left corner is pegOffset pixels left of and above the
// hole's point, and it is pegSize pixels on a side.
inline constexpr int pegOffset = 6;
inline constexpr int pegSize = 10;

// Track names, as the board's look-up knows them.
inline constexpr const char* playerTrack = "PlayerStdCoords.txt";
inline constexpr const char* opponentTrack = "OpponentStdCoords.txt";

// The player's track (red pegs), one hole per score from -1, ten to a line.
inline constexpr std::array<Hole, holeCount> player = {{
    {31, 500}, {31, 486}, {31, 457}, {31, 447}, {31, 437}, {31, 427}, {32, 417}, {31, 406}, {32, 395}, {32, 385}, // scores from -1
    {32, 375}, {32, 365}, {31, 353}, {31, 343}, {32, 333}, {31, 323}, {31, 313}, {31, 301}, {31, 290}, {31, 280}, // scores from 9
    {31, 271}, {31, 261}, {31, 249}, {31, 238}, {31, 229}, {31, 218}, {31, 208}, {31, 197}, {31, 187}, {31, 176}, // scores from 19
    {31, 167}, {31, 157}, {31, 145}, {31, 134}, {31, 124}, {31, 114}, {31, 105}, {31, 88}, {36, 68}, {49, 49}, // scores from 29
    {67, 36}, {89, 28}, {109, 28}, {130, 35}, {149, 49}, {162, 68}, {168, 88}, {166, 104}, {167, 114}, {167, 124}, // scores from 39
    {167, 135}, {167, 144}, {167, 156}, {167, 166}, {167, 177}, {167, 187}, {167, 197}, {167, 208}, {167, 218}, {167, 228}, // scores from 49
    {167, 238}, {167, 249}, {167, 261}, {167, 270}, {167, 282}, {167, 291}, {167, 301}, {167, 313}, {167, 322}, {167, 333}, // scores from 59
    {167, 343}, {167, 353}, {167, 365}, {167, 375}, {167, 385}, {167, 395}, {167, 405}, {167, 417}, {167, 427}, {167, 437}, // scores from 69
    {167, 447}, {167, 457}, {166, 469}, {153, 492}, {127, 503}, {100, 492}, {88, 469}, {87, 458}, {88, 448}, {88, 437}, // scores from 79
    {88, 428}, {87, 417}, {87, 405}, {87, 395}, {87, 385}, {86, 375}, {87, 365}, {88, 354}, {88, 343}, {88, 334}, // scores from 89
    {88, 324}, {88, 313}, {87, 301}, {88, 291}, {88, 281}, {88, 271}, {87, 261}, {88, 249}, {87, 238}, {87, 229}, // scores from 99
    {88, 219}, {88, 209}, {87, 197}, {87, 187}, {87, 176}, {87, 166}, {88, 156}, {88, 145}, {87, 134}, {87, 124}, // scores from 109
    {87, 114}, {87, 104}, {99, 71}, // scores from 119
}};

// The computer's track (blue pegs); it runs inside the player's, and to its right up the middle.
inline constexpr std::array<Hole, holeCount> opponent = {{
    {54, 500}, {54, 487}, {54, 457}, {54, 447}, {54, 437}, {54, 427}, {54, 417}, {54, 404}, {54, 395}, {54, 385}, // scores from -1
    {54, 375}, {54, 365}, {54, 353}, {54, 342}, {54, 333}, {54, 323}, {54, 312}, {54, 301}, {54, 291}, {53, 281}, // scores from 9
    {54, 271}, {54, 261}, {54, 248}, {54, 239}, {54, 228}, {54, 219}, {54, 209}, {54, 197}, {54, 187}, {54, 177}, // scores from 19
    {54, 167}, {54, 156}, {54, 144}, {54, 134}, {54, 124}, {54, 115}, {54, 104}, {53, 89}, {58, 77}, {66, 65}, // scores from 29
    {77, 56}, {92, 51}, {106, 51}, {121, 56}, {133, 65}, {140, 77}, {145, 89}, {145, 105}, {145, 114}, {145, 124}, // scores from 39
    {145, 134}, {145, 144}, {145, 157}, {145, 166}, {145, 177}, {145, 186}, {145, 197}, {145, 208}, {145, 218}, {145, 228}, // scores from 49
    {145, 238}, {145, 249}, {145, 261}, {145, 270}, {145, 280}, {145, 290}, {145, 301}, {145, 312}, {145, 323}, {145, 333}, // scores from 59
    {145, 342}, {145, 353}, {145, 364}, {145, 374}, {145, 385}, {145, 395}, {145, 405}, {145, 417}, {145, 428}, {145, 437}, // scores from 69
    {145, 447}, {145, 458}, {143, 469}, {137, 477}, {128, 480}, {117, 477}, {111, 469}, {110, 458}, {110, 448}, {110, 438}, // scores from 79
    {111, 427}, {111, 417}, {111, 405}, {111, 395}, {110, 385}, {110, 375}, {110, 365}, {110, 353}, {110, 342}, {110, 333}, // scores from 89
    {110, 323}, {110, 312}, {110, 301}, {110, 291}, {110, 281}, {110, 271}, {111, 261}, {110, 249}, {110, 239}, {110, 228}, // scores from 99
    {110, 218}, {110, 209}, {110, 197}, {110, 187}, {110, 176}, {110, 166}, {110, 156}, {111, 144}, {110, 134}, {110, 124}, // scores from 109
    {110, 114}, {110, 104}, {99, 70}, // scores from 119
}};

} // namespace BoardHoles
