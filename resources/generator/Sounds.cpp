// The sounds, synthesised: wooden clicks, a card riffle, bells and chimes, slides.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Art.h"
#include "Noise.h"

namespace art {

namespace {

using Buffer = std::vector<double>;

// Every length in seconds becomes a sample count by multiplying by this rate.
constexpr double rate = sampleRate;

double note(int semitonesFromA4)
{
    // Equal temperament: E5 = 7 gives 440 × 2^(7/12) ≈ 659.3 Hz, and C4 = -9 gives about 261.6 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Note numbers as semitones from A4, for readable phrases.
constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, C5 = 3, D5 = 5,
              E5 = 7, F5 = 8, G5 = 10, A5 = 12, C6 = 15, E6 = 19, G6 = 22, C3 = -21, Eb3 = -18,
              G3 = -14, Bb3 = -11, F3 = -16, Ab3 = -13, D3 = -19;

Buffer silence(double seconds)
{
    // The sample count truncates seconds × rate, and every sample starts at zero.
    return Buffer(size_t(seconds * rate), 0.0);
}

// Adds, rather than overwrites, so overlapping parts layer. The output grows with zeros as needed,
// so an empty buffer can be mixed into directly at any start time.
void mixInto(Buffer& out, const Buffer& part, double at, double gain = 1)
{
    const size_t start = size_t(at * rate);
    if (out.size() < start + part.size())
        out.resize(start + part.size(), 0.0);
    for (size_t i = 0; i < part.size(); ++i)
        out[start + i] += part[i] * gain;
}

// A struck bar or bell: inharmonic partials, each dying away, the high ones first.
Buffer bell(double freq, double seconds, double brightness = 1)
{
    struct Partial {
        double ratio, gain, decay;
    };
    // The decay rates are scaled by the sound's length, so any bell fades in the same proportion.
    // At the last sample the fundamental's exponent is -3 × 1.5, which leaves about 1.1 %, while
    // the top partial is down to exp(-24).
    const Partial partials[] = {{1, 1, 3}, {2.0, 0.45 * brightness, 5}, {3.01, 0.25 * brightness, 8},
                                {4.17, 0.12 * brightness, 12}, {5.43, 0.06 * brightness, 16}};
    Buffer b = silence(seconds);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / rate;
        // A 3 ms linear attack stops the onset from clicking.
        const double attack = std::min(1.0, t / 0.003);
        double v = 0;
        for (const Partial& p : partials)
            v += p.gain * std::exp(-p.decay * t / seconds * 1.5) * std::sin(2 * M_PI * freq * p.ratio * t);
        b[i] = v * attack;
    }
    return b;
}

// A soft tone with a few harmonics and a smooth swell and release.
Buffer tone(double freq, double seconds, double vibrato = 0, double buzz = 0.2)
{
    Buffer b = silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / rate;
        // vibrato is a fractional depth at 5.5 Hz. For example, 0.02 swings the pitch by ±2 %.
        const double f = freq * (1 + vibrato * std::sin(2 * M_PI * 5.5 * t));
        // The phase is accumulated sample by sample instead of computed from f × t, so a changing
        // frequency never makes the waveform jump.
        phase += 2 * M_PI * f / rate;
        // The tone rises over 20 ms and falls over the last 80 ms, reaching 0 at the final sample.
        // A tone shorter than 0.08 s never reaches full level.
        const double env = std::min(1.0, t / 0.02) * std::min(1.0, (seconds - t) / 0.08);
        b[i] = env * (std::sin(phase) + buzz * std::sin(2 * phase) + buzz * 0.5 * std::sin(3 * phase));
    }
    return b;
}

// A tone gliding from one pitch to another, as a slide whistle does.
Buffer slide(double from, double to, double seconds, double buzz = 0.1)
{
    Buffer b = silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / rate;
        // The glide is exponential, so it moves evenly in pitch. Halfway through a slide from 880
        // to 440 Hz, f is about 622 Hz.
        const double f = from * std::pow(to / from, t / seconds);
        phase += 2 * M_PI * f / rate;
        const double env = std::min(1.0, t / 0.015) * std::min(1.0, (seconds - t) / 0.06);
        b[i] = env * (std::sin(phase) + buzz * std::sin(2 * phase));
    }
    return b;
}

// A short knock: a damped resonance struck by a breath of noise.
Buffer knock(double freq, double seconds, double damping, uint32_t seed)
{
    Buffer b = silence(seconds);
    double low = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / rate;
        const double noise = random01(int(i), 0, seed) - 0.5;
        // A one-pole low-pass on white noise softens the strike.
        low += (noise - low) * 0.35;
        const double body = std::sin(2 * M_PI * freq * t) + 0.3 * std::sin(2 * M_PI * freq * 2.7 * t);
        // The noise dies with a time constant of about 1.1 ms (exp(-900t)), while the resonant
        // body decays at the caller's damping rate.
        b[i] = std::exp(-t * damping) * (0.8 * body + 1.2 * low * std::exp(-t * 900));
    }
    return b;
}

// A card flicked against the others: a bright tick of filtered noise.
Buffer flick(double seconds, double brightness, uint32_t seed)
{
    Buffer b = silence(seconds);
    double low = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / rate;
        const double noise = random01(int(i), 1, seed) - 0.5;
        // brightness is the low-pass coefficient. Values near 1 let more of the high, hissy noise
        // through.
        low += (noise - low) * brightness;
        b[i] = low * std::exp(-t * 160) * 3;
    }
    return b;
}

// Each note rings for ring seconds whatever its step, and the next one starts step × length later,
// so consecutive bells overlap.
Buffer phrase(const std::vector<std::pair<int, double>>& notes, double step, double ring,
              double brightness = 1)
{
    Buffer out;
    double at = 0;
    for (const auto& [n, length] : notes) {
        mixInto(out, bell(note(n), ring, brightness), at);
        at += step * length;
    }
    return out;
}

Buffer chord(const std::vector<int>& notes, double seconds, double brightness = 1)
{
    Buffer out;
    for (int n : notes)
        mixInto(out, bell(note(n), seconds, brightness), 0, 1.0 / notes.size() * 1.6);
    return out;
}

Buffer peg(double freq, uint32_t seed)
{
    return knock(freq, 0.07, 70, seed);
}

Buffer riffle()
{
    Buffer out;
    double at = 0;
    for (int i = 0; i < 34; ++i) {
        mixInto(out, flick(0.03, 0.5 + 0.3 * random01(i, 0, 81), 82 + uint32_t(i)), at,
                0.5 + 0.5 * random01(i, 1, 81));
        // The gap shrinks towards the middle: 28 ms at i = 0 and about 16 ms at i = 17. The riffle
        // speeds up, then slows.
        at += 0.028 - 0.012 * std::sin(M_PI * i / 34.0);
    }
    // The cards settle as the riffle closes.
    mixInto(out, knock(180, 0.12, 35, 83), at + 0.02, 0.7);
    return out;
}

Buffer bleat()
{
    Buffer out = tone(300, 0.62, 0.05, 0.8);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= 0.6 + 0.4 * std::abs(std::sin(2 * M_PI * 11 * i / rate));
    return out;
}

Buffer buzz(double freq, int count)
{
    Buffer out;
    for (int i = 0; i < count; ++i)
        mixInto(out, tone(freq, 0.13, 0, 0.9), i * 0.17);
    return out;
}

Buffer laugh()
{
    Buffer out;
    const double pitches[] = {520, 470, 420, 380};
    for (int i = 0; i < 4; ++i)
        mixInto(out, slide(pitches[i], pitches[i] * 0.82, 0.12, 0.7), i * 0.15);
    return out;
}

Buffer sparkle(uint32_t seed, int count, double spread)
{
    Buffer out;
    const int notes[] = {C6, E6, G6, C6 + 12, E5, G5};
    for (int i = 0; i < count; ++i)
        mixInto(out, bell(note(notes[hash(i, 0, seed) % 6]), 0.35, 0.6), i * spread, 0.55);
    return out;
}

// Each part is mixed in at its own start time in seconds, so parts may overlap.
Buffer sequence(std::initializer_list<std::pair<Buffer, double>> parts)
{
    Buffer out;
    for (const auto& [part, at] : parts)
        mixInto(out, part, at);
    return out;
}

// Scales to the given peak, drops the inaudible tail (the sound queue waits for a
// sound's whole length) and fades both ends so nothing clicks.
std::vector<int16_t> finish(Buffer b, double peak)
{
    // top is the largest absolute sample. Flooring it at 1e-9 keeps a silent buffer from dividing
    // by zero.
    const double top = std::max(1e-9, std::abs(*std::max_element(b.begin(), b.end(), [](double a, double c) {
        return std::abs(a) < std::abs(c);
    })));
    // The search runs from the end for the last sample above 2 % of the peak.
    const auto last = std::find_if(b.rbegin(), b.rend(), [top](double v) { return std::abs(v) > top * 0.02; });
    // b.rend() - last is that sample's index plus one. A further 10 ms is kept after it, and the
    // result never grows past the buffer.
    b.resize(std::min(b.size(), size_t(b.rend() - last) + size_t(rate * 0.01)));
    // The fade is 4 ms at each end, limited to half the buffer, so the two fades never overlap.
    const size_t fade = std::min(b.size() / 2, size_t(rate * 0.004));
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        double v = b[i] / top * peak;
        if (i < fade)
            v *= double(i) / fade;
        // The fade-out factor reaches 0 on the last sample, so the sound ends exactly at silence.
        if (b.size() - i <= fade)
            v *= double(b.size() - i - 1) / fade;
        // Clamping before scaling keeps the value within the int16_t range.
        out[i] = int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    }
    return out;
}

// make builds the raw buffer, and peak is the level finish scales its loudest sample to, out of 1.
struct Recipe {
    std::function<Buffer()> make;
    double peak;
};

const std::map<QString, Recipe>& recipes()
{
    // Built once, on the first call. Keys are compared exactly, case included, against the names
    // main passes from the catalog.
    static const std::map<QString, Recipe> all{
        {"Sound_Dealcard", {[] { return sequence({{flick(0.06, 0.6, 1), 0}, {knock(220, 0.08, 60, 2), 0.004}}); }, 0.5}},
        {"sound_click", {[] { return knock(1400, 0.035, 160, 3); }, 0.35}},
        {"sound_peg", {[] { return peg(1250, 4); }, 0.45}},
        {"sound_lowpeg", {[] { return peg(720, 5); }, 0.45}},
        {"sound_Shuffle", {riffle, 0.55}},
        {"sound_sheep", {bleat, 0.55}},
        {"sound_Go", {[] { return sequence({{tone(note(G4), 0.16), 0}, {tone(note(D4), 0.2), 0.15}}); }, 0.45}},
        {"sound_toomuch", {[] { return buzz(150, 2); }, 0.45}},
        {"sound_pair", {[] { return phrase({{E5, 1}, {E5, 1}}, 0.11, 0.45); }, 0.6}},
        {"sound_pair6", {[] { return phrase({{E5, 1}, {E5, 1}, {G5, 1}}, 0.1, 0.5); }, 0.6}},
        {"sound_pair12", {[] { return sequence({{phrase({{E5, 1}, {G5, 1}, {C6, 1}}, 0.09, 0.4), 0},
                                                {chord({C5, E5, G5, C6}, 0.8), 0.27}}); }, 0.65}},
        {"sound_run", {[] { return phrase({{C5, 1}, {D5, 1}, {E5, 1}, {G5, 1}}, 0.075, 0.4); }, 0.6}},
        {"sound_Tovikstar", {[] { return sparkle(91, 9, 0.05); }, 0.6}},
        {"sound_Duckhit", {[] { return sequence({{knock(900, 0.05, 90, 6), 0}, {bell(note(A5), 0.4), 0.02}}); }, 0.6}},
        {"sound_goodhand", {[] { return sequence({{phrase({{C5, 1}, {E5, 1}}, 0.1, 0.5), 0},
                                                  {chord({C5, E5, G5}, 0.8), 0.2}}); }, 0.65}},
        {"sound_greathand", {[] { return sequence({{phrase({{C5, 1}, {E5, 1}, {G5, 1}, {C6, 1}}, 0.08, 0.45, 1.3), 0},
                                                   {chord({C5, E5, G5, C6, E6}, 1.1, 1.3), 0.32},
                                                   {sparkle(92, 5, 0.07), 0.4}}); }, 0.7}},
        {"sound_tovikwin1", {[] { return sequence({{phrase({{G4, 1}, {C5, 1}, {E5, 1}, {G5, 2}, {E5, 1}, {G5, 1}}, 0.12, 0.5), 0},
                                                   {chord({C5, E5, G5, C6}, 1.0), 0.84}}); }, 0.7}},
        {"sound_Duckperfect", {[] { return sequence({{phrase({{C6, 1}, {G5, 1}, {C6, 1}, {G5, 1}, {C6, 1}, {E6, 1}}, 0.06, 0.3), 0},
                                                     {chord({C5, G5, C6, E6}, 1.0, 1.3), 0.36},
                                                     {sparkle(93, 6, 0.08), 0.5}}); }, 0.7}},
        {"sound_Tovikhurry", {[] { return sequence({{phrase({{C5, 1}, {D5, 1}, {E5, 1}, {F5, 1}, {G5, 1}, {A5, 1}}, 0.055, 0.3), 0},
                                                    {chord({F4, A4, C5, F5, A5}, 1.0, 1.2), 0.33},
                                                    {sparkle(94, 6, 0.06), 0.4}}); }, 0.65}},
        {"Sound_tovik2uhoh", {[] { return sequence({{tone(note(E4), 0.16, 0.01), 0}, {tone(note(C4 + 1), 0.3, 0.02), 0.17}}); }, 0.5}},
        {"sound_tovik2uhoh2", {[] { return sequence({{tone(note(D4), 0.16, 0.02), 0}, {tone(note(Bb3), 0.36, 0.04), 0.17}}); }, 0.5}},
        {"sound_Tovikunderground1", {[] { return sequence({{knock(note(G3), 0.3, 9, 7), 0}, {knock(note(D3), 0.35, 8, 8), 0.14}}); }, 0.6}},
        {"sound_Tovikunderground2", {[] { return sequence({{knock(note(G3), 0.3, 9, 9), 0}, {knock(note(Eb3), 0.3, 9, 10), 0.13},
                                                           {knock(note(C3), 0.4, 7, 11), 0.26}}); }, 0.6}},
        {"Sound_Tovikunderground3", {[] { return sequence({{slide(note(G3), note(C3), 0.6, 0.6), 0},
                                                           {slide(note(Eb3), note(Ab3 - 12), 0.6, 0.6), 0.05}}); }, 0.55}},
        {"sound_Duckfall", {[] { return slide(note(C6), note(C5), 0.38, 0.05); }, 0.45}},
        {"sound_Ducklaugh", {laugh, 0.5}},
        {"sound_Lose", {[] { return sequence({{tone(note(D4), 0.3, 0.01, 0.5), 0}, {tone(note(Eb3 + 12), 0.3, 0.01, 0.5), 0.32},
                                              {tone(note(D4 - 1), 0.3, 0.01, 0.5), 0.64}, {slide(note(C4), note(F3), 0.9, 0.5), 0.96}}); }, 0.55}},
        {"sound_Tovikgameover", {[] { return sequence({{phrase({{G4, 1}, {Eb3 + 12, 1}, {D4, 1}, {C4, 1}}, 0.22, 0.7), 0},
                                                       {chord({C4, Eb3 + 12, G4}, 1.0, 0.7), 0.66}}); }, 0.6}},
        {"sound_loop", {[] { return sequence({{tone(note(C4), 2.0, 0.004, 0.1), 0}, {tone(note(G4), 2.0, 0.004, 0.1), 0},
                                              {tone(note(E4), 2.0, 0.004, 0.1), 0}}); }, 0.35}},
    };
    return all;
}

} // namespace

std::vector<int16_t> sound(const QString& name)
{
    // An unknown name gives an empty vector, which writeAll treats as a missing sound.
    const auto it = recipes().find(name);
    if (it == recipes().end())
        return {};
    return finish(it->second.make(), it->second.peak);
}

} // namespace art
