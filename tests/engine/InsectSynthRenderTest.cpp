/*
 * Pins down what the engine must put out sample by sample: exact zeros while nothing is playing,
 * echoes at exact lags, and finite samples within unity however it is driven. A test usually
 * prepares an engine for a sample rate, sets its parameters, starts a note and then pulls stereo
 * samples one at a time, and the first test leaves out the preparing step on purpose. The echo
 * lags are measured from outside, by running two engines in step and finding where they part.
 */
#include "engine/InsectSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{
// Stops at the first sample that is not exactly zero, so a false result leaves the engine advanced
// just past that sample. NaN also counts as sound, because it compares unequal to zero.
bool silentFor(InsectSynth& synth, int samples)
{
    for (int i = 0; i < samples; ++i)
    {
        const auto [left, right] = synth.renderSample();
        if (left != 0.0f || right != 0.0f)
            return false;
    }
    return true;
}

TEST(InsectSynthRender, IsSilentAndStillBeforePrepare)
{
    InsectSynth synth;
    SynthParams p;
    // Without glide the pitch would jump to the note in the first sample that is really rendered,
    // so a frequency still at middle C shows that no state moved.
    p.glide = 0.0f;
    synth.setParameters(p);
    synth.noteOn(80, 1.0f);
    EXPECT_TRUE(silentFor(synth, 1000));
    EXPECT_EQ(synth.currentFrequency, InsectSynth::middleC);
    EXPECT_EQ(synth.envelope, 0.0);
}

TEST(InsectSynthRender, IsExactlySilentAfterPrepareOrResetUntilANotePlays)
{
    struct Case
    {
        const char* name;
        void (*clear)(InsectSynth&);
    };
    const Case cases[] = {
        {"prepare", [](InsectSynth& s) { s.prepare(44100.0); }},
        {"reset", [](InsectSynth& s) { s.reset(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        InsectSynth synth;
        synth.prepare(48000.0);
        EXPECT_TRUE(silentFor(synth, 48000)) << "freshly prepared";

        SynthParams p;
        p.insect = 11; // the noisiest chirper
        p.delay = 1.0f;
        p.feedback = 0.85f;
        synth.setParameters(p);
        synth.noteOn(60, 1.0f);
        EXPECT_FALSE(silentFor(synth, 20000));
        c.clear(synth);
        synth.controller(7, 127);
        synth.pitchWheel(0);
        // An inactive pad hands control back to the held notes, so this would revive a note that
        // the clearing had left behind.
        synth.setPad(70.0f, 0.9f, false);
        // This is two seconds at 48 kHz and more at 44.1 kHz, longer than the longest right lag of
        // 1.5 x 1.13 = 1.695 s, so a leftover echo would have come round.
        EXPECT_TRUE(silentFor(synth, 96000)) << "no voice and no echo survive";
    }
}

// The echo is the only difference between an engine with delay 1 and one with delay 0, so the first
// differing sample on each side is that side's lag.
TEST(InsectSynthRender, EchoLagsAreTruncatedAndTheRightSideIsLater)
{
    struct Case
    {
        float time;
        long left;
        long right;
    };
    // As a float 0.32 lies just below 0.32, so 48000 x 0.32 comes to 15359.9997 and is cut to
    // 15359. Likewise 48000 x 1.13 falls a hair short of 54240 in double and gives 54239.
    for (const Case c : {Case{0.32f, 15359, 17356}, Case{1.0f, 48000, 54239}})
    {
        SCOPED_TRACE(c.time);
        InsectSynth dry, wet;
        SynthParams p;
        p.time = c.time;
        p.feedback = 0.0f;
        p.attack = 0.002f;
        p.release = 3.0f;
        p.delay = 0.0f;
        dry.prepare(48000.0);
        dry.setParameters(p);
        p.delay = 1.0f;
        wet.prepare(48000.0);
        wet.setParameters(p);
        dry.noteOn(57, 1.0f);
        wet.noteOn(57, 1.0f);

        long firstLeft = -1, firstRight = -1;
        // The limit lies beyond the largest lag of 54239, and a side with no echo keeps its -1 and
        // fails.
        for (long i = 0; i < 60000 && (firstLeft < 0 || firstRight < 0); ++i)
        {
            const auto [dryLeft, dryRight] = dry.renderSample();
            const auto [wetLeft, wetRight] = wet.renderSample();
            if (firstLeft < 0 && dryLeft != wetLeft)
                firstLeft = i;
            if (firstRight < 0 && dryRight != wetRight)
                firstRight = i;
        }
        EXPECT_EQ(firstLeft, c.left);
        EXPECT_EQ(firstRight, c.right);
    }
}

TEST(InsectSynthRender, OutputStaysFiniteAndWithinUnityUnderAbuse)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr int intMax = std::numeric_limits<int>::max();
    const float floats[] = {nan, inf, -inf, -1e30f, -1.0f, 0.0f, 1e-30f, 0.5f, 1.0f, 3.0f, 1e30f};
    const int ints[] = {intMin, -1, 0, 1, 12, 63, 64, 127, 128, 16383, intMax};

    for (const double rate : {8000.0, 48000.0, 768000.0})
    {
        SCOPED_TRACE(rate);
        std::mt19937 random(static_cast<unsigned>(rate));
        const auto anyFloat = [&] { return floats[random() % std::size(floats)]; };
        const auto anyInt = [&] { return ints[random() % std::size(ints)]; };
        InsectSynth synth;
        synth.prepare(rate);
        int bad = 0;
        for (int block = 0; block < 400; ++block)
        {
            SynthParams p;
            if (block % 2 == 0)
            {
                for (float* field : {&p.vowel, &p.voice, &p.glide, &p.vibrato, &p.delay, &p.time, &p.feedback,
                                     &p.attack, &p.release, &p.volume})
                    *field = anyFloat();
                p.insect = anyInt();
            }
            else // loud: full volume, echo and feedback, a fast attack
            {
                p.insect = static_cast<int32_t>(random() % 16);
                p.glide = 0.0f;
                p.vibrato = p.delay = p.volume = 1.0f;
                p.time = 0.02f;
                p.feedback = 0.85f;
                p.attack = 0.002f;
                p.release = 3.0f;
                synth.noteOn(static_cast<int>(random() % 128), 1.0f);
            }
            synth.setParameters(p);
            switch (random() % 6)
            {
            case 0:
                synth.noteOn(anyInt(), anyFloat());
                break;
            case 1:
                synth.noteOff(anyInt());
                break;
            case 2:
                synth.controller(anyInt(), anyInt());
                break;
            case 3:
                // Numbers across the whole controller range reach handlers that the short list of
                // extreme integers misses, such as 7 and 120.
                synth.controller(static_cast<int>(random() % 128), anyInt());
                break;
            case 4:
                synth.pitchWheel(anyInt());
                break;
            default:
                synth.setPad(anyFloat(), anyFloat(), random() % 2 == 0);
                break;
            }
            for (int i = 0; i < 512; ++i)
            {
                const auto [left, right] = synth.renderSample();
                // Written as a negated comparison so that NaN, which fails every comparison, is
                // counted as bad.
                if (!(std::fabs(left) <= 1.0f) || !(std::fabs(right) <= 1.0f))
                    ++bad;
            }
        }
        EXPECT_EQ(bad, 0);
    }
}
} // namespace
