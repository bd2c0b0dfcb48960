// A second, deliberately plain implementation of the voice, written from the algorithm's description
// without the engine's shortcuts (every sine, pow and tanh is called as described), played side by side
// with InsectSynth on random performances.
#include "engine/InsectModel.h"
#include "engine/InsectSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
enum Overridable
{
    // These index the overrides array, whose initialiser spells out one -1 for each. An entry
    // added here without another -1 there would start at 0, which counts as a real override.
    Vowel,
    Vibrato,
    Glide,
    Volume,
    Delay,
    Voice,
    OverridableCount
};

// The setters change parameters, overrides, target and gate, and render() then moves pitch and
// envelope towards them one sample at a time. prepare() has to come first, because the echo lines
// are empty until then and render() returns zeros without advancing anything.
struct ReferenceVoice
{
    // After setParameters() both hold the same clamped values; last is there to tell on the next
    // call which parameters moved.
    SynthParams params, last;
    double sr = 48000.0;
    double pitch = 261.6255653005986, target = 261.6255653005986;
    double fundamental = 0, buzzPhase = 0, chirpPhase = 0, vibratoPhase = 0, env = 0;
    double low[2] = {0, 0}, band[2] = {0, 0};
    double dcIn = 0, dcOut = 0;
    float gate = 0;
    float overrides[OverridableCount] = {-1, -1, -1, -1, -1, -1};
    bool pedal = false;
    // Zero means the note is up, a positive stamp means its key is held, and a negative one means
    // the key was released but the pedal sustains it. The magnitude is the order of the key
    // presses.
    long long stamps[128] = {};
    float velocities[128] = {};
    long long counter = 0;
    std::vector<float> lineL, lineR;
    unsigned long long write = 0;
    // The generator must not start from zero, since its shifts and xors would then yield zero for
    // ever.
    uint32_t rng = 0x2468ace1u;

    static double midiPitch(double n) { return 440.0 * std::pow(2.0, (n - 69.0) / 12.0); }

    float use(Overridable which, float value) const
    {
        // A negative value marks no override, while 0 is a real one: a wheel pulled right down
        // stores 0 and replaces the vowel parameter.
        const float o = overrides[which];
        return (!std::isnan(o) && o >= 0.0f) ? o : value;
    }

    void prepare(double rate)
    {
        if (std::isnan(rate) || std::isinf(rate))
            rate = 48000.0;
        sr = rate < 8000.0 ? 8000.0 : (rate > 768000.0 ? 768000.0 : rate);
        // Two seconds and two cells give 96002 at 48 kHz, while the longest right lag is 1.5 x
        // 1.13 x 48000 = 81360. The spare room keeps write + N - lag from going below zero in
        // unsigned arithmetic.
        lineL = std::vector<float>(static_cast<size_t>(std::floor(2.0 * sr)) + 2, 0.0f);
        lineR = lineL;
        reset();
    }

    // Parameters are kept but overrides are dropped, so the knobs' values apply again. Restarting
    // the noise generator makes a performance after a reset repeat exactly.
    void reset()
    {
        for (int n = 0; n < 128; ++n)
        {
            stamps[n] = 0;
            velocities[n] = 0;
        }
        pedal = false;
        counter = 0;
        fundamental = buzzPhase = chirpPhase = vibratoPhase = 0;
        env = 0;
        low[0] = low[1] = band[0] = band[1] = 0;
        dcIn = dcOut = 0;
        gate = 0;
        pitch = target = 261.6255653005986;
        write = 0;
        rng = 0x2468ace1u;
        std::fill(lineL.begin(), lineL.end(), 0.0f);
        std::fill(lineR.begin(), lineR.end(), 0.0f);
        for (float& o : overrides)
            o = -1;
    }

    static float fix(float v, float lo, float hi)
    {
        // Positive infinity also goes to the lower bound, not the upper one.
        if (!std::isfinite(v))
            return lo;
        return v < lo ? lo : (v > hi ? hi : v);
    }

    void setParameters(SynthParams p)
    {
        // Clamping comes before the comparison with last. Volumes of 1.5 and then 2 both become 1,
        // so the second call does not count as a move and a controller's override survives. It
        // also removes NaN, which would differ from itself and drop the override on every call.
        p.insect = p.insect < 0 ? 0 : (p.insect > 15 ? 15 : p.insect);
        p.vowel = fix(p.vowel, 0, 1);
        p.voice = fix(p.voice, 0, 1);
        p.glide = fix(p.glide, 0, 2);
        p.vibrato = fix(p.vibrato, 0, 1);
        p.delay = fix(p.delay, 0, 1);
        p.time = fix(p.time, 0.02f, 1.5f);
        p.feedback = fix(p.feedback, 0, 0.85f);
        p.attack = fix(p.attack, 0.002f, 1);
        p.release = fix(p.release, 0.005f, 3);
        p.volume = fix(p.volume, 0, 1);
        if (p.vowel != last.vowel)
            overrides[Vowel] = -1;
        if (p.vibrato != last.vibrato)
            overrides[Vibrato] = -1;
        if (p.glide != last.glide)
            overrides[Glide] = -1;
        if (p.volume != last.volume)
            overrides[Volume] = -1;
        if (p.delay != last.delay)
            overrides[Delay] = -1;
        if (p.voice != last.voice)
            overrides[Voice] = -1;
        params = last = p;
    }

    // The latest key press wins, whether held or sustained. With 60 stamped 1 and 64 stamped 2,
    // note 64 sounds, and releasing it brings back 60 at the velocity 60 was struck with.
    void select()
    {
        long long best = 0;
        int chosen = -1;
        for (int n = 0; n <= 127; ++n)
            if (std::llabs(stamps[n]) > best)
            {
                best = std::llabs(stamps[n]);
                chosen = n;
            }
        if (chosen < 0)
        {
            // The target stays where it is, so the release fades out at the last note's pitch.
            gate = 0;
            return;
        }
        target = midiPitch(chosen);
        gate = velocities[chosen];
    }

    // 64-bit stamps never run out here; the engine's renumbering keeps the same order.
    void noteOn(int note, float velocity)
    {
        note = std::max(0, std::min(127, note));
        stamps[note] = ++counter;
        // A velocity that is not finite becomes 0, yet the note has already been stamped as the
        // newest, so it takes over and closes the gate even while another key is held.
        velocities[note] = fix(std::isfinite(velocity) ? velocity : 0.0f, 0, 1);
        select();
    }

    void noteOff(int note)
    {
        note = std::max(0, std::min(127, note));
        // Taking the absolute value first keeps an already sustained note negative, and a note
        // that was up stays at 0, so a stray note-off under the pedal starts nothing.
        stamps[note] = pedal ? -std::llabs(stamps[note]) : 0;
        select();
    }

    // The envelope, the filters, the echo lines and the overrides are left alone, so the voice
    // fades through its release. The counter can restart because no stamp is left to compare with.
    void allNotesOff()
    {
        for (int n = 0; n < 128; ++n)
            stamps[n] = 0, velocities[n] = 0;
        counter = 0;
        gate = 0;
        pedal = false;
    }

    void controller(int number, int value)
    {
        // Out-of-range values are clamped after the division: 64 gives about 0.504, 300 gives 1
        // and -50 gives 0.
        float v = static_cast<float>(value) / 127.0f;
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        if (number == 1)
            overrides[Vibrato] = v;
        else if (number == 5)
            overrides[Glide] = 2 * v;
        else if (number == 7)
            overrides[Volume] = v;
        else if (number == 12)
            overrides[Delay] = v;
        else if (number == 13)
            overrides[Voice] = v;
        else if (number == 64)
        {
            pedal = value >= 64;
            if (value < 64)
            {
                // Lifting the pedal frees the sustained notes and keeps the ones whose keys are
                // still down.
                for (long long& s : stamps)
                    s = s < 0 ? 0 : s;
                select();
            }
        }
        else if (number == 120)
        {
            // Unlike 123, which lets the release and the echoes ring on, 120 also cuts the
            // envelope and empties both echo lines. The oscillator phases and filter memories
            // carry on from where they were.
            allNotesOff();
            env = 0;
            dcIn = dcOut = 0;
            std::fill(lineL.begin(), lineL.end(), 0.0f);
            std::fill(lineR.begin(), lineR.end(), 0.0f);
        }
        else if (number == 123)
            allNotesOff();
    }

    void pitchWheel(int value)
    {
        // The wheel steers the vowel and not the pitch: its centre, 8192, gives about 0.5.
        const float v = static_cast<float>(value) / 16383.0f;
        overrides[Vowel] = v < 0 ? 0 : (v > 1 ? 1 : v);
    }

    void setPad(float note, float vowel, bool active)
    {
        // The vowel is taken even when the pad is being released.
        overrides[Vowel] = fix(std::isfinite(vowel) ? vowel : 0.0f, 0, 1);
        if (!active)
        {
            select();
            return;
        }
        if (!std::isfinite(note))
            note = 36;
        note = note < 36 ? 36 : (note > 96 ? 96 : note);
        // The pad writes target and gate directly and leaves no stamp, so the next call to
        // select(), for instance from a key press, takes the voice away from it. Fractional notes
        // are kept, so the pitch can move between semitones.
        target = 440.0 * std::pow(2.0, (static_cast<double>(note) - 69.0) / 12.0);
        gate = 0.85f;
    }

    static double frac(double x) { return x - std::floor(x); }

    std::pair<float, float> render()
    {
        if (lineL.empty())
            return {0, 0};
        const double PI2 = 6.283185307179586, PI = 3.141592653589793;

        const double g = use(Glide, params.glide);
        // A one-pole glide covers about 63 percent of the distance in g seconds: at 0.08 s and 48
        // kHz each sample closes 1/3840 of the gap, roughly. With no glide the target is assigned
        // outright, which avoids the rounding of adding a difference.
        const double c = g > 0 ? 1 - std::exp(-1 / (g * sr)) : 1;
        pitch = c == 1 ? target : pitch + (target - pitch) * c;

        // The choice depends on direction, so a softer note after a loud one falls at the release
        // rate even though a key is down.
        const double t = gate > env ? params.attack : params.release;
        env = env + (gate - env) * (1 - std::exp(-1 / (t * sr)));

        const InsectModel m = insectModels[params.insect];

        vibratoPhase = frac(vibratoPhase + 5.4 / sr);
        // Full vibrato swings 0.12 octave either way, taking 440 Hz up to about 478 Hz. The cap
        // that follows is applied to the swung pitch, and the buzz frequency is derived from the
        // capped value.
        double f0 = pitch * std::pow(2.0, std::sin(PI2 * vibratoPhase) *
                                              static_cast<double>(use(Vibrato, params.vibrato)) * 0.12);
        if (f0 > 0.43 * sr)
            f0 = 0.43 * sr;

        const double fb = m.ratio * f0;
        fundamental = frac(fundamental + f0 / sr);
        buzzPhase = frac(buzzPhase + fb / sr);
        chirpPhase = frac(chirpPhase + (0.008 * f0 + m.chirpRate) / sr);

        // The generator steps on every sample, even for a model with little or no noise, so the
        // noise sequence depends just on how many samples have passed since the reset.
        rng = rng ^ (rng << 13);
        rng = rng ^ (rng >> 17);
        rng = rng ^ (rng << 5);
        // Maps the 32-bit state to the range from -1 up to just under 1.
        const double n = static_cast<double>(rng) * std::pow(2.0, -31) - 1;

        double a = 1;
        // A smooth gate that is near 1 well before the duty point, 0.56 exactly on it and close to
        // 0.12 well after it, so the sound between chirps is reduced but not cut off.
        if (params.insect >= 10)
            a = 0.88 / (std::exp(45 * (chirpPhase - m.chirpDuty)) + 1) + 0.12;

        const double theta = PI2 * buzzPhase;
        double s = 0;
        // Harmonics that would come too near half the sample rate are left out to avoid aliasing.
        // The comparison is strict, so one exactly on the limit is dropped: at 8 kHz the limit is
        // 3520 Hz.
        for (int k = 1; k <= 12; ++k)
            if (k * fb < 0.44 * sr)
                s += std::pow(m.rolloff, k - 1) * std::sin(k * theta) / k;

        const double x = a * (0.18 * std::sin(PI2 * fundamental) + (0.58 * s + 0.45 * (m.noise * n)));

        const float w = use(Vowel, params.vowel);
        const double p = use(Voice, params.voice);
        const double shift = std::pow(2.0, (p - 0.5) * 1.5);
        // The two resonances move towards each other as the vowel rises: 300 and 2400 Hz at 0, 750
        // and 1815 Hz at 0.45, 1300 and 1100 Hz at 1. These sums are made in float and widened
        // afterwards, and doing them in double would change the rounding.
        const float lowBase = 300.0f + 1000.0f * w;
        const float highBase = 2400.0f - 1300.0f * w;
        // The caps bind at low rates, 1280 and 1440 Hz at 8 kHz, and hold the coefficients below
        // at about 1.07 or less, where these filters stay stable.
        const double lowF = std::min(shift * static_cast<double>(lowBase), 0.16 * sr);
        const double highF = std::min(shift * static_cast<double>(highBase), 0.18 * sr);

        const double f[2] = {2 * std::sin(PI * lowF / sr), 2 * std::sin(PI * highF / sr)};
        const double q[2] = {0.65, 0.7};
        for (int j = 0; j < 2; ++j)
        {
            // The low output is updated first and the high one uses the new value; swapping the
            // steps would make a different filter.
            low[j] = low[j] + f[j] * band[j];
            const double high = x - low[j] - q[j] * band[j];
            band[j] = band[j] + f[j] * high;
        }

        const double y =
            env * (0.42 * std::tanh((0.55 * x + 0.45 * band[0] + 0.32 * band[1]) * (1 + 2 * m.drive)));

        const double d = 0.995 * dcOut + (y - dcIn);
        dcIn = y;
        dcOut = d;

        const double D = sr * static_cast<double>(params.time);
        const auto lagL = static_cast<unsigned long long>(D);
        // The right lag is cut from the untruncated product, not computed from lagL: 1.5 s at 44.1
        // kHz gives 66150 on the left and 74749.5, cut to 74749, on the right.
        const auto lagR = static_cast<unsigned long long>(D * 1.13);
        const unsigned long long N = lineL.size();
        // Both reads come before the writes, so they fetch what was stored a full lag ago. The
        // time is at least 0.02 s, which keeps the lag well above zero.
        const float readL = lineL[(write + N - lagL) % N];
        const float readR = lineR[(write + N - lagR) % N];
        // Feedback crosses over, the right echo going into the left line and the left into the
        // right, so repeats bounce between the sides.
        const float fedR = params.feedback * readR;
        const float fedL = params.feedback * readL;
        lineL[write] = static_cast<float>(d + static_cast<double>(fedR));
        lineR[write] = static_cast<float>(d + static_cast<double>(fedL));
        write = (write + 1) % N;

        // The delay level scales just what is heard. The lines are fed regardless, so raising it
        // brings out echoes of notes already played.
        const float e = use(Delay, params.delay);
        const double vol = use(Volume, params.volume);
        const float echoL = e * readL;
        const float echoR = e * readR;
        return {static_cast<float>(std::tanh((d + static_cast<double>(echoL)) * vol)),
                static_cast<float>(std::tanh((d + static_cast<double>(echoR)) * vol))};
    }
};

constexpr double tolerance = 1e-6;

// Drives the engine and the reference with the same calls and compares every sample.
class SideBySide
{
public:
    explicit SideBySide(double rate)
    {
        engine.prepare(rate);
        reference.prepare(rate);
    }

    void setParameters(const SynthParams& p)
    {
        SynthParams copy = p;
        engine.setParameters(copy);
        reference.setParameters(p);
    }

    // The reference takes the engine's calls by the same names.
    template <typename Call>
    void both(Call call)
    {
        // The call runs twice, so it must not draw random numbers itself: the two voices would
        // then get different arguments. Callers draw the values first and capture them.
        call(engine);
        call(reference);
    }

    // Returns false at the first sample that differs.
    bool render(int samples)
    {
        for (int i = 0; i < samples; ++i, ++rendered)
        {
            const auto [left, right] = engine.renderSample();
            const auto [expectedLeft, expectedRight] = reference.render();
            worst = std::max(
                {worst, std::fabs(double(left) - expectedLeft), std::fabs(double(right) - expectedRight)});
            // The gate is copied from a velocity, so it has to match exactly, while the pitch
            // builds up rounding over many glide steps and is given a relative margin.
            if (!(worst <= tolerance) || engine.gate != reference.gate ||
                !(std::fabs(engine.currentFrequency - reference.pitch) <= 1e-12 * reference.pitch))
            {
                ADD_FAILURE() << "sample " << rendered << ": (" << left << ", " << right << ") against ("
                              << expectedLeft << ", " << expectedRight << "), gate " << engine.gate
                              << " against " << reference.gate << ", pitch " << engine.currentFrequency
                              << " against " << reference.pitch;
                return false;
            }
        }
        return true;
    }

    InsectSynth engine;
    ReferenceVoice reference;
    double worst = 0.0;
    long long rendered = 0;
};

// A random performance: parameter changes at block starts (some out of range or not finite) and notes,
// controllers, wheel and pad moves at random samples, with the odd reset or change of rate.
void playRandomly(double rate, unsigned seed, double seconds)
{
    std::mt19937 random(seed);
    const auto chance = [&](double p)
    { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; };
    const auto uniform = [&](double lo, double hi)
    { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const auto wild = [&](float lo, float hi)
    {
        if (chance(0.03))
            return std::numeric_limits<float>::quiet_NaN();
        // One draw in ten comes from a range three times as wide, so 0 to 1 becomes -1 to 2 and
        // the clamping is exercised too.
        const float span = hi - lo;
        return static_cast<float>(chance(0.1) ? uniform(lo - span, hi + span) : uniform(lo, hi));
    };

    SideBySide run(rate);
    // The requested rate may be NaN or out of range, so the length and the event odds use the rate
    // that was actually adopted.
    const double clampedRate = run.reference.sr;
    // Glide, attack and release are kept short enough for notes to move.
    const struct
    {
        float SynthParams::*field;
        float lo, hi;
    } fields[] = {{&SynthParams::vowel, 0, 1},        {&SynthParams::voice, 0, 1},
                  {&SynthParams::glide, 0, 0.5f},     {&SynthParams::vibrato, 0, 1},
                  {&SynthParams::delay, 0, 1},        {&SynthParams::time, 0.02f, 1.5f},
                  {&SynthParams::feedback, 0, 0.85f}, {&SynthParams::attack, 0.002f, 0.3f},
                  {&SynthParams::release, 0.005f, 1}, {&SynthParams::volume, 0, 1}};
    SynthParams p;
    const long long total = static_cast<long long>(seconds * clampedRate);
    while (run.rendered < total)
    {
        if (chance(0.3))
        {
            // Values 0 to 9 index the table above, with 2 being glide, and 10 stands for the
            // insect; reordering the table would break that. A glide of exactly 0 is chosen
            // separately because a uniform draw would hardly ever hit it.
            const int which = integer(0, 10);
            if (which == 10)
                p.insect = integer(-2, 17);
            else if (which == 2 && chance(0.3))
                p.glide = 0.0f;
            else
                p.*fields[which].field = wild(fields[which].lo, fields[which].hi);
        }
        // Sent for every block, even when nothing changed, which checks that repeating the same
        // values leaves the overrides alone.
        run.setParameters(p);
        if (chance(0.002))
            run.both([&](auto& s) { s.reset(); });
        if (chance(0.001))
        {
            const double newRate = uniform(7000, 100000);
            run.both([&](auto& s) { s.prepare(newRate); });
        }

        const int block = integer(1, 1024);
        for (int i = 0; i < block; ++i)
        {
            // About eight events a second on average, and the loop allows several to fall on the
            // same sample.
            while (chance(8.0 / clampedRate))
            {
                const int kind = integer(0, 99);
                if (kind < 35)
                {
                    const int note = chance(0.05) ? integer(-20, 150) : integer(40, 90);
                    const float velocity = chance(0.05) ? std::numeric_limits<float>::quiet_NaN()
                                                        : static_cast<float>(uniform(-0.2, 1.2));
                    run.both([&](auto& s) { s.noteOn(note, velocity); });
                }
                else if (kind < 65)
                {
                    const int note = integer(40, 90);
                    run.both([&](auto& s) { s.noteOff(note); });
                }
                else if (kind < 87)
                {
                    // The pedal appears three times to make sustained notes common. The reference
                    // ignores 2 and 74, so the engine must do so as well.
                    const int numbers[] = {1, 5, 7, 12, 13, 64, 64, 64, 120, 123, 2, 74};
                    const int number = numbers[integer(0, 11)];
                    const int value = chance(0.05) ? integer(-50, 300) : integer(0, 127);
                    run.both([&](auto& s) { s.controller(number, value); });
                }
                else if (kind < 92)
                {
                    const int value = integer(-100, 17000);
                    run.both([&](auto& s) { s.pitchWheel(value); });
                }
                else
                {
                    const float note = chance(0.05) ? std::numeric_limits<float>::infinity()
                                                    : static_cast<float>(uniform(20, 110));
                    const float vowel = wild(0, 1);
                    const bool active = chance(0.6);
                    run.both([&](auto& s) { s.setPad(note, vowel, active); });
                }
            }
            if (!run.render(1))
                return;
        }
    }
}

class RandomPerformance : public testing::TestWithParam<double>
{
};

TEST_P(RandomPerformance, MatchesThePlainImplementationSampleBySample)
{
    const double rate = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed)
    {
        SCOPED_TRACE(seed);
        // Converting NaN to an unsigned integer is undefined, so it gets a seed offset of 0.
        const unsigned rateSeed = std::isfinite(rate) ? static_cast<unsigned>(rate) : 0u;
        playRandomly(rate, seed * 7919u + rateSeed, rate > 200000 ? 1.0 : 3.0);
    }
}

// NaN, 4000 and 1e6 check the choice of rate itself: the reference runs them at 48000, 8000 and
// 768000.
INSTANTIATE_TEST_SUITE_P(Rates, RandomPerformance,
                         testing::Values(std::numeric_limits<double>::quiet_NaN(), 4000.0, 8000.0, 22050.0,
                                         44100.0, 48000.0, 96000.0, 192000.0, 384000.0, 1e6));

// Held notes where a boundary decides: a harmonic exactly at 0.44 x sr, the pitch cap at 0.43 x sr,
// the longest echo with the most feedback, the top rate.
TEST(FixedPerformance, MatchesThePlainImplementationAtTheBoundaries)
{
    struct Case
    {
        const char* name;
        double rate;
        int insect;
        int note;
        float vibrato;
        float time;
        float feedback;
    };
    // Note 93 is 1760 Hz, whose second harmonic is 3520 Hz, exactly 0.44 x 8000. Note 127 is about
    // 12544 Hz, far above the 3440 Hz cap at 8 kHz.
    const Case cases[] = {
        {"harmonic 2 of 1760 Hz at 8 kHz", 8000.0, 0, 93, 0.0f, 0.32f, 0.35f},
        {"katydid at 440 Hz, 8 kHz", 8000.0, 13, 69, 0.0f, 0.32f, 0.35f},
        {"pitch cap at 8 kHz", 8000.0, 5, 127, 1.0f, 0.32f, 0.35f},
        {"cricket at 440 Hz", 48000.0, 10, 69, 0.0f, 0.32f, 0.35f},
        {"longest echo", 44100.0, 15, 45, 0.5f, 1.5f, 0.85f},
        {"top rate", 768000.0, 11, 100, 0.3f, 1.5f, 0.85f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SideBySide run(c.rate);
        SynthParams p;
        p.insect = c.insect;
        p.glide = 0.0f;
        p.vibrato = c.vibrato;
        p.time = c.time;
        p.feedback = c.feedback;
        p.delay = 1.0f;
        p.volume = 1.0f;
        run.setParameters(p);
        run.both([&](auto& s) { s.noteOn(c.note, 1.0f); });
        if (run.render(static_cast<int>(c.rate)))
        {
            run.both([&](auto& s) { s.noteOff(c.note); });
            // Two seconds of release outlast the longest right lag of 1.695 s, so the echo of the
            // fading note is compared as well.
            run.render(static_cast<int>(2 * c.rate));
        }
    }
}
} // namespace
