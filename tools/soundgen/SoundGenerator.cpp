#include "tools/soundgen/SoundGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {

namespace {

using Signal = std::vector<float>;

constexpr double twoPi = 6.283185307179586;
constexpr double rate = sampleRate;
// Partials stop here: above it a diesel is mostly noise, and we stay far below the Nyquist limit.
constexpr double topPartialHz = 5000;
constexpr int maxPartials = 60;

// Small fixed-seed generator (xorshift), so every build makes the same noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

float onePoleFactor(double cutoffHz) { return float(1.0 - std::exp(-twoPi * cutoffHz / rate)); }

// White noise through a one-pole low-pass. `periodic`: filtered round the buffer twice, so its end runs into
// its start and the noise loops without a seam.
Signal lowNoise(size_t length, uint32_t seed, double cutoffHz, bool periodic) {
    Noise noise(seed);
    Signal white(length);
    for (float& s : white) s = noise.next();
    Signal out(length);
    float a = onePoleFactor(cutoffHz), y = 0;
    for (int pass = periodic ? 0 : 1; pass < 2; ++pass)
        for (size_t i = 0; i < length; ++i) out[i] = y += a * (white[i] - y);
    return out;
}

// Noise above `lowHz` and below `highHz`.
Signal bandNoise(size_t length, uint32_t seed, double lowHz, double highHz, bool periodic) {
    Signal high = lowNoise(length, seed, highHz, periodic);
    Signal low = lowNoise(length, seed, lowHz, periodic);
    for (size_t i = 0; i < length; ++i) high[i] -= low[i];
    return high;
}

// One period of a sum of harmonics, falling off as 1/k^tilt with fixed random phases, read back at any phase.
// Harmonics stop at topPartialHz for the highest fundamental the table is used at.
class PartialTable {
public:
    PartialTable(double topFundamentalHz, double tilt, uint32_t seed) : table_(size + 1) {
        Noise noise(seed);
        int count = std::clamp(int(topPartialHz / topFundamentalHz), 1, maxPartials);
        for (int k = 1; k <= count; ++k) {
            double phase = noise.next() * twoPi, level = 1 / std::pow(k, tilt);
            for (size_t i = 0; i <= size; ++i)
                table_[i] += float(level * std::sin(twoPi * k * double(i) / size + phase));
        }
    }
    // `phase` in periods; only its fraction counts.
    float at(double phase) const {
        double x = (phase - std::floor(phase)) * size;
        size_t i = std::min(size - 1, size_t(x));
        float f = float(x - double(i));
        return table_[i] + f * (table_[i + 1] - table_[i]);
    }

private:
    static constexpr size_t size = 4096;
    std::vector<float> table_;
};

// The noise burst of one firing: a quick rise, then dying away by the end of the firing, so there is no step
// from one firing to the next.
double burstShape(double within, double decay) { return (1 - std::exp(-within * 80)) * std::exp(-decay * within); }

// Short linear fades at both ends, so a one-shot sound starts and ends without a click.
void fadeEnds(Signal& s, double seconds) {
    size_t n = std::min(s.size() / 2, size_t(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        float g = float(i) / float(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

engine::AudioClipPtr toClip(const std::string& name, const Signal& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    float gain = top > 0 ? peak / top : 0;
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i) pcm[i] = int16_t(std::lround(std::clamp(s[i] * gain, -1.0f, 1.0f) * 32767));
    return std::make_shared<const engine::AudioClip>(name, 1, sampleRate, std::move(pcm));
}

struct FiringSound {
    double rpm;
    double tilt;          // how fast the partials fall off: lower is harsher
    double pulseDecay;    // how sharply each firing's noise burst dies away
    double noiseHz;       // top of the combustion noise
    float noiseLevel;
    uint32_t seed;
};

// A four-stroke six fires three times a revolution. The loop holds a whole number of engine cycles (six
// firings, two revolutions), so the firing partials, the crank and cam orders and the cylinder-to-cylinder
// differences all repeat exactly.
Signal firingLoop(const FiringSound& f) {
    double firingHz = f.rpm / 60.0 * 3.0;
    int cycles = std::max(1, int(std::lround(firingHz / 6.0)));  // about one second
    size_t length = size_t(std::lround(cycles * 6 * rate / firingHz));
    firingHz = cycles * 6 * rate / double(length);
    static constexpr float cylinderLevel[6] = {1.0f, 0.9f, 1.06f, 0.95f, 1.1f, 0.92f};

    PartialTable partials(firingHz, f.tilt, f.seed);
    Signal combustion = lowNoise(length, f.seed + 1, f.noiseHz, true);
    Signal rumble = lowNoise(length, f.seed + 2, 180, true);
    Signal out(length);
    for (size_t i = 0; i < length; ++i) {
        double t = double(i) / rate;
        double firings = firingHz * t;
        double within = firings - std::floor(firings);
        float level = cylinderLevel[size_t(firings) % 6];
        float tone = partials.at(firings) * level;
        float orders = float(0.5 * std::sin(twoPi * firings / 3) + 0.3 * std::sin(twoPi * firings / 6 + 1.0));
        float burst = float(burstShape(within, f.pulseDecay)) * level;
        out[i] = 0.5f * tone + 0.35f * orders + f.noiseLevel * burst * combustion[i] * 6 + 1.5f * rumble[i];
    }
    return out;
}

Signal silence(double seconds) { return Signal(size_t(seconds * rate), 0.0f); }

}  // namespace

engine::AudioClipPtr engineLoop(const std::string& name, double rpm) {
    return toClip(name, firingLoop({rpm, 0.9, 5.0, 2500, 0.35f, 11}), 0.8f);
}

engine::AudioClipPtr engineBrake() {
    return toClip("EngineBrake", firingLoop({1900, 0.45, 12.0, 6500, 0.8f, 23}), 0.8f);
}

engine::AudioClipPtr horn() {
    Signal s = silence(1.4);
    Noise air(31);
    const double notes[2] = {277.18, 349.23};
    std::vector<double> phase(2, 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        double glide = 0.92 + 0.08 * std::min(1.0, t / 0.06);  // the air column comes up to pitch
        double env = std::min(1.0, t / 0.03) * std::min(1.0, (1.4 - t) / 0.2);
        double v = 0;
        for (int n = 0; n < 2; ++n) {
            phase[size_t(n)] += notes[n] * glide / rate;
            for (int k = 1; k * notes[n] < topPartialHz && k <= 18; ++k)
                v += std::sin(twoPi * k * phase[size_t(n)]) / k * (k % 2 ? 1.0 : 0.7);
        }
        s[i] = float(env * (v + 0.08 * air.next()));
    }
    return toClip("Horn", s, 0.8f);
}

engine::AudioClipPtr engineStart() {
    constexpr double length = 2.4, catchAt = 0.9;
    Signal s = silence(length);
    Signal grind = lowNoise(s.size(), 41, 900, false);
    Signal combustion = lowNoise(s.size(), 42, 2500, false);
    PartialTable partials(950 / 20.0, 0.9, 43);
    double starter = 0, firings = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        // Cranking at 180 rpm, catching at `catchAt`, flaring to 950 rpm and settling towards idle.
        double rpm = t < catchAt ? 180 : t < 1.3 ? 180 + 770 * (t - catchAt) / 0.4 : 620 + 330 * std::exp(-(t - 1.3) * 3);
        double firingHz = rpm / 20.0;
        firings += firingHz / rate;
        starter += 1100 / rate;
        double starterLevel = std::clamp((catchAt + 0.2 - t) / 0.2, 0.0, 1.0);
        double engineLevel = std::clamp((t - catchAt + 0.05) / 0.1, 0.0, 1.0);
        double compression = std::pow(std::abs(std::sin(twoPi * firings / 2)), 3);
        double within = firings - std::floor(firings);
        double crank = starterLevel * (0.25 * std::sin(twoPi * starter) + 0.1 * std::sin(twoPi * 2 * starter) +
                                       2.5 * grind[i] * (0.4 + compression));
        double run = engineLevel * (0.5 * partials.at(firings) + 2.0 * burstShape(within, 5) * combustion[i]);
        s[i] = float(crank + run);
    }
    fadeEnds(s, 0.02);
    return toClip("EngineStart", s, 0.8f);
}

engine::AudioClipPtr fan() {
    // Nine blades at 1500 rpm: 225 Hz blade pass, a whole number of periods in the one-second loop.
    constexpr double bladeHz = 225;
    size_t length = size_t(rate);
    Signal whoosh = bandNoise(length, 51, 150, 1400, true);
    Signal s(length);
    for (size_t i = 0; i < length; ++i) {
        double t = double(i) / rate;
        double blade = std::sin(twoPi * bladeHz * t);
        s[i] = float(4.0 * whoosh[i] * (1 + 0.25 * blade) + 0.15 * blade + 0.05 * std::sin(twoPi * 2 * bladeHz * t));
    }
    return toClip("EngineFan", s, 0.7f);
}

engine::AudioClipPtr turboWhistle() {
    constexpr double length = 0.9;
    Signal s = silence(length);
    Signal hiss = bandNoise(s.size(), 61, 1800, 9000, false);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        // Up to 5.2 kHz as the wheel spools, then falling away as the pressure goes.
        double hz = t < 0.12 ? 2800 + 2400 * t / 0.12 : 1800 + 3400 * std::exp(-(t - 0.12) * 4);
        phase += hz / rate;
        double env = std::min(1.0, t / 0.01) * std::exp(-3.5 * t);
        double tone = std::sin(twoPi * phase) + 0.2 * std::sin(twoPi * 2 * phase);
        s[i] = float(env * tone + 3.0 * std::exp(-5 * t) * hiss[i]);
    }
    fadeEnds(s, 0.01);
    return toClip("TurboWhistle", s, 0.8f);
}

engine::AudioClipPtr reverseBeep() {
    // A 1 kHz beep for the first half of a one-second loop, silence for the second.
    constexpr double beepHz = 1000, beepLength = 0.5, ramp = 0.005;
    Signal s = silence(1.0);
    for (size_t i = 0; i < size_t(beepLength * rate); ++i) {
        double t = double(i) / rate;
        double env = std::min({1.0, t / ramp, (beepLength - t) / ramp});
        double x = twoPi * beepHz * t;
        s[i] = float(env * (std::sin(x) + 0.3 * std::sin(3 * x)));
    }
    return toClip("ReverseBeep", s, 0.7f);
}

engine::AudioClipPtr uiClick() {
    Signal s = silence(0.03);
    Noise noise(71);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        s[i] = float(std::sin(twoPi * 1800 * t) * std::exp(-t / 0.004) + 0.3 * noise.next() * std::exp(-t / 0.002));
    }
    fadeEnds(s, 0.002);
    return toClip("UIClick", s, 0.6f);
}

engine::AudioClipPtr pumpLoop() {
    // The motor hums at 100 Hz with its harmonics and a slow 4 Hz throb of the flow, all whole periods in the
    // one-second loop.
    constexpr double humHz = 100, throbHz = 4;
    size_t length = size_t(rate);
    Signal flow = bandNoise(length, 83, 250, 1600, true);
    Signal s(length);
    for (size_t i = 0; i < length; ++i) {
        double t = double(i) / rate;
        double hum = std::sin(twoPi * humHz * t) + 0.5 * std::sin(twoPi * 2 * humHz * t) +
                     0.25 * std::sin(twoPi * 3 * humHz * t);
        double throb = 1 + 0.2 * std::sin(twoPi * throbHz * t);
        s[i] = float(0.35 * hum + 3.0 * flow[i] * throb);
    }
    return toClip("FuelPumpLoop", s, 0.6f);
}

engine::AudioClipPtr pumpStop() {
    constexpr double length = 0.6;
    Signal s = silence(length);
    Signal hiss = bandNoise(s.size(), 91, 1500, 7000, false);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        // A low thud with a metallic ring at the nozzle's catch, then the hose's pressure hissing away.
        double clunk = std::exp(-t / 0.03) * (std::sin(twoPi * 90 * t) + 0.4 * std::sin(twoPi * 1250 * t));
        s[i] = float(clunk + 2.0 * std::exp(-t / 0.15) * hiss[i]);
    }
    fadeEnds(s, 0.005);
    return toClip("FuelPumpStop", s, 0.8f);
}

std::vector<BuiltinSound> builtinSounds() {
    return {
        {"EngineIdle", true, engineLoop("EngineIdle", 650)},
        {"SemiTruck", true, engineLoop("SemiTruck", 1500)},
        {"EngineHigh", true, engineLoop("EngineHigh", 2300)},
        {"Horn", false, horn()},
        {"EngineStart", false, engineStart()},
        {"EngineFan", true, fan()},
        {"TurboWhistle", false, turboWhistle()},
        {"EngineBrake", true, engineBrake()},
        {"ReverseBeep", true, reverseBeep()},
        {"UIClick", false, uiClick()},
        {"FuelPumpLoop", true, pumpLoop()},
        {"FuelPumpStop", false, pumpStop()},
    };
}

}  // namespace soundgen
