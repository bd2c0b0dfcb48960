#include "engine/InsectSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr int32_t maxStamp = std::numeric_limits<int32_t>::max();

double pitch(double note)
{
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

class PreparedSynth : public testing::Test
{
protected:
    void SetUp() override { synth.prepare(48000.0); }

    void render(int samples)
    {
        for (int i = 0; i < samples; ++i)
            synth.renderSample();
    }

    InsectSynth synth;
};

TEST(InsectSynthPrepare, ClampsTheRateAndSizesBothEchoLines)
{
    struct Case
    {
        double rate;
        double expectedRate;
        size_t expectedLength;
    };
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 48000.0, 96002},
        {std::numeric_limits<double>::infinity(), 48000.0, 96002},
        {-std::numeric_limits<double>::infinity(), 48000.0, 96002},
        {-1.0, 8000.0, 16002},
        {4000.0, 8000.0, 16002},
        {8000.0, 8000.0, 16002},
        {44100.0, 44100.0, 88202},
        {48000.0, 48000.0, 96002},
        {192000.0, 192000.0, 384002},
        {352800.0, 352800.0, 705602},
        {384000.0, 384000.0, 768002},
        {768000.0, 768000.0, 1536002},
        {1e6, 768000.0, 1536002},
    };
    InsectSynth synth;
    for (const Case& c : cases)
    {
        synth.prepare(c.rate);
        EXPECT_EQ(synth.sampleRate, c.expectedRate) << c.rate;
        EXPECT_EQ(synth.echoLeft.size(), c.expectedLength) << c.rate;
        EXPECT_EQ(synth.echoRight.size(), c.expectedLength) << c.rate;
    }
}

TEST(InsectSynthParameters, SanitisesEveryFieldOfTheCallersRecord)
{
    struct Range
    {
        float SynthParams::*field;
        float lo;
        float hi;
    };
    const Range ranges[] = {
        {&SynthParams::vowel, 0.0f, 1.0f},     {&SynthParams::voice, 0.0f, 1.0f},
        {&SynthParams::glide, 0.0f, 2.0f},     {&SynthParams::vibrato, 0.0f, 1.0f},
        {&SynthParams::delay, 0.0f, 1.0f},     {&SynthParams::time, 0.02f, 1.5f},
        {&SynthParams::feedback, 0.0f, 0.85f}, {&SynthParams::attack, 0.002f, 1.0f},
        {&SynthParams::release, 0.005f, 3.0f}, {&SynthParams::volume, 0.0f, 1.0f},
    };
    InsectSynth synth;
    for (const Range& r : ranges)
    {
        const float mid = (r.lo + r.hi) * 0.5f;
        const std::pair<float, float> inputs[] = {
            {nan, r.lo},         {inf, r.lo}, {-inf, r.lo}, {r.lo - 1.0f, r.lo},
            {r.hi + 1.0f, r.hi}, {mid, mid},  {r.lo, r.lo}, {r.hi, r.hi},
        };
        for (const auto& [input, expected] : inputs)
        {
            SynthParams p;
            p.*r.field = input;
            synth.setParameters(p);
            EXPECT_EQ(p.*r.field, expected) << "lo " << r.lo << " input " << input;
            EXPECT_EQ(synth.params.*r.field, expected);
            EXPECT_EQ(synth.lastParams.*r.field, expected);
        }
    }

    const std::pair<int32_t, int32_t> insects[] = {
        {-5, 0},       {0, 0}, {7, 7}, {15, 15}, {16, 15}, {std::numeric_limits<int32_t>::min(), 0},
        {maxStamp, 15}};
    for (const auto& [input, expected] : insects)
    {
        SynthParams p;
        p.insect = input;
        synth.setParameters(p);
        EXPECT_EQ(p.insect, expected);
        EXPECT_EQ(synth.params.insect, expected);
    }
}

struct OverrideCase
{
    const char* name;
    float InsectSynth::*override;
    float SynthParams::*field;
    void (*set)(InsectSynth&);
    float expected;
};

const OverrideCase overrideCases[] = {
    {"cc1", &InsectSynth::vibratoOverride, &SynthParams::vibrato, [](InsectSynth& s) { s.controller(1, 64); },
     64.0f / 127.0f},
    {"cc5", &InsectSynth::glideOverride, &SynthParams::glide, [](InsectSynth& s) { s.controller(5, 127); },
     2.0f},
    {"cc7", &InsectSynth::volumeOverride, &SynthParams::volume, [](InsectSynth& s) { s.controller(7, 300); },
     1.0f},
    {"cc12", &InsectSynth::delayOverride, &SynthParams::delay, [](InsectSynth& s) { s.controller(12, 0); },
     0.0f},
    {"cc13", &InsectSynth::voiceOverride, &SynthParams::voice, [](InsectSynth& s) { s.controller(13, -9); },
     0.0f},
    {"wheel", &InsectSynth::vowelOverride, &SynthParams::vowel, [](InsectSynth& s) { s.pitchWheel(8192); },
     8192.0f / 16383.0f},
    {"wheel top", &InsectSynth::vowelOverride, &SynthParams::vowel,
     [](InsectSynth& s) { s.pitchWheel(20000); }, 1.0f},
    {"pad", &InsectSynth::vowelOverride, &SynthParams::vowel,
     [](InsectSynth& s) { s.setPad(60.0f, 0.3f, true); }, 0.3f},
    {"pad nan", &InsectSynth::vowelOverride, &SynthParams::vowel,
     [](InsectSynth& s) { s.setPad(60.0f, nan, false); }, 0.0f},
};

TEST_F(PreparedSynth, OverrideLastsUntilItsOwnParameterChanges)
{
    float InsectSynth::*const allOverrides[] = {&InsectSynth::vowelOverride, &InsectSynth::vibratoOverride,
                                                &InsectSynth::glideOverride, &InsectSynth::volumeOverride,
                                                &InsectSynth::delayOverride, &InsectSynth::voiceOverride};
    for (const OverrideCase& c : overrideCases)
    {
        SCOPED_TRACE(c.name);
        synth.prepare(48000.0);
        SynthParams p;
        synth.setParameters(p);
        for (const int cc : {1, 5, 7, 12, 13})
            synth.controller(cc, 100);
        synth.pitchWheel(100);
        c.set(synth);
        EXPECT_EQ(synth.*c.override, c.expected);

        SynthParams same = p;
        synth.setParameters(same);
        EXPECT_EQ(synth.*c.override, c.expected) << "a resent equal value keeps the override";

        SynthParams nudged = p;
        nudged.*c.field = std::nextafter(p.*c.field, 2.0f);
        synth.setParameters(nudged);
        EXPECT_EQ(synth.*c.override, -1.0f) << "a changed value cancels it";
        for (float InsectSynth::*other : allOverrides)
        {
            if (other != c.override)
            {
                EXPECT_GE(synth.*other, 0.0f) << "only its own override is cancelled";
            }
        }
    }
}

TEST_F(PreparedSynth, NoteNumbersAndVelocitiesAreClamped)
{
    struct Case
    {
        int note;
        float velocity;
        int heldNote;
        float storedVelocity;
    };
    const Case cases[] = {{200, 1.7f, 127, 1.0f},
                          {-3, nan, 0, 0.0f},
                          {60, -inf, 60, 0.0f},
                          {61, 0.0f, 61, 0.0f},
                          {62, 0.5f, 62, 0.5f}};
    for (const Case& c : cases)
    {
        synth.reset();
        synth.noteOn(c.note, c.velocity);
        EXPECT_GT(synth.noteStamps[c.heldNote], 0) << c.note;
        EXPECT_EQ(synth.noteVelocities[c.heldNote], c.storedVelocity);
        EXPECT_EQ(synth.targetFrequency, pitch(c.heldNote)) << "it is the sounding note, even when silent";
        EXPECT_EQ(synth.gate, c.storedVelocity);
        synth.noteOff(c.note);
        EXPECT_EQ(synth.noteStamps[c.heldNote], 0);
    }
}

TEST_F(PreparedSynth, LastNotePriorityHandsTheVoiceBackWithoutReattack)
{
    synth.noteOn(60, 0.5f);
    render(2000);
    synth.noteOn(64, 0.8f);
    EXPECT_EQ(synth.targetFrequency, pitch(64));
    EXPECT_EQ(synth.gate, 0.8f);
    render(2000);
    const double envelope = synth.envelope;

    synth.noteOff(64);
    EXPECT_EQ(synth.targetFrequency, pitch(60));
    EXPECT_EQ(synth.gate, 0.5f);
    EXPECT_EQ(synth.envelope, envelope) << "legato: nothing restarts";

    synth.noteOn(64, 0.8f);
    synth.noteOn(60, 0.3f);
    synth.noteOff(60);
    EXPECT_EQ(synth.targetFrequency, pitch(64)) << "a pressed-again note takes a new, higher stamp";

    synth.noteOff(64);
    EXPECT_EQ(synth.gate, 0.0f);
    EXPECT_EQ(synth.targetFrequency, pitch(64)) << "the pitch stays while the sound releases";
}

TEST_F(PreparedSynth, SustainKeepsReleasedNotesUntilThePedalRises)
{
    synth.controller(64, 64);
    EXPECT_TRUE(synth.sustain);
    synth.noteOn(60, 0.5f);
    synth.noteOn(64, 0.6f);
    synth.noteOff(60);
    synth.noteOff(64);
    EXPECT_EQ(synth.targetFrequency, pitch(64));
    EXPECT_EQ(synth.gate, 0.6f);
    synth.noteOn(67, 0.7f);
    synth.noteOff(67);
    EXPECT_EQ(synth.targetFrequency, pitch(67));
    EXPECT_EQ(synth.gate, 0.7f);
    synth.noteOn(50, 0.9f);
    synth.noteOff(50);
    synth.noteOn(50, 0.9f); // held again under the pedal: stays held when the pedal rises

    synth.controller(64, 63);
    EXPECT_FALSE(synth.sustain);
    for (const int n : {60, 64, 67})
        EXPECT_EQ(synth.noteStamps[n], 0) << n;
    EXPECT_GT(synth.noteStamps[50], 0);
    EXPECT_EQ(synth.gate, 0.9f);

    synth.noteOff(50);
    EXPECT_EQ(synth.gate, 0.0f);
    EXPECT_EQ(synth.noteStamps[50], 0) << "released without the pedal";

    synth.setPad(70.0f, 0.5f, true);
    synth.controller(64, 0);
    EXPECT_EQ(synth.gate, 0.0f) << "pedal up selects a note even when the pedal was already up";
}

TEST_F(PreparedSynth, AllSoundOffStopsTheEchoWhileAllNotesOffLetsItRing)
{
    struct Case
    {
        int controller;
        bool stopsEnvelopeAndEcho;
    };
    for (const Case c : {Case{120, true}, Case{123, false}})
    {
        SCOPED_TRACE(c.controller);
        synth.prepare(48000.0);
        synth.controller(64, 127);
        synth.noteOn(60, 1.0f);
        synth.noteOn(62, 1.0f);
        synth.noteOff(62);
        synth.controller(1, 30);
        render(20000);
        const double envelope = synth.envelope;
        const double target = synth.targetFrequency;
        const double phase = synth.buzzPhase;
        const uint64_t writeIndex = synth.echoWriteIndex;
        const std::vector<float> echo = synth.echoLeft;

        synth.controller(c.controller, 0);
        EXPECT_EQ(synth.gate, 0.0f);
        EXPECT_FALSE(synth.sustain);
        EXPECT_EQ(synth.stampCounter, 0);
        EXPECT_EQ(synth.noteStamps[60], 0);
        EXPECT_EQ(synth.noteStamps[62], 0);
        EXPECT_EQ(synth.noteVelocities[60], 0.0f);
        EXPECT_EQ(synth.targetFrequency, target);
        EXPECT_EQ(synth.buzzPhase, phase);
        EXPECT_EQ(synth.echoWriteIndex, writeIndex);
        EXPECT_EQ(synth.vibratoOverride, 30.0f / 127.0f);
        if (c.stopsEnvelopeAndEcho)
        {
            EXPECT_EQ(synth.envelope, 0.0);
            EXPECT_EQ(synth.echoLeft, std::vector<float>(echo.size(), 0.0f));
            EXPECT_EQ(synth.echoRight, std::vector<float>(echo.size(), 0.0f));
            for (int i = 0; i < 20000; ++i) // past the first echo's return
                ASSERT_EQ(synth.renderSample(), std::make_pair(0.0f, 0.0f))
                    << "sample " << i << " after the stop";
        }
        else
        {
            EXPECT_EQ(synth.envelope, envelope);
            EXPECT_EQ(synth.echoLeft, echo);
        }
        synth.noteOn(40, 1.0f);
        EXPECT_EQ(synth.noteStamps[40], 1) << "counting starts again";
    }
}

TEST_F(PreparedSynth, PadPlaysItsOwnPitchAndHandsOverWithTheKeys)
{
    const std::pair<float, double> notes[] = {
        {96.7f, pitch(96)}, {nan, pitch(36)}, {-inf, pitch(36)}, {10.0f, pitch(36)}, {60.5f, pitch(60.5)}};
    for (const auto& [note, expected] : notes)
    {
        synth.setPad(note, 0.2f, true);
        EXPECT_EQ(synth.targetFrequency, expected) << note;
        EXPECT_EQ(synth.gate, 0.85f);
    }
    EXPECT_EQ(synth.stampCounter, 0) << "the pad holds no key";

    synth.setPad(70.0f, 0.4f, true);
    synth.setPad(50.0f, 0.6f, false);
    EXPECT_EQ(synth.gate, 0.0f);
    EXPECT_EQ(synth.targetFrequency, pitch(70)) << "released with no key held: the pitch stays";
    EXPECT_EQ(synth.vowelOverride, 0.6f) << "the vowel stays where the pad left it";

    synth.setPad(70.0f, 0.4f, true);
    synth.noteOn(60, 0.5f);
    EXPECT_EQ(synth.targetFrequency, pitch(60)) << "a key takes the voice over from the held pad";
    EXPECT_EQ(synth.gate, 0.5f);
    synth.noteOff(60);
    EXPECT_EQ(synth.gate, 0.0f) << "silent until the pad moves again";
    synth.setPad(71.0f, 0.4f, true);
    EXPECT_EQ(synth.targetFrequency, pitch(71));
    EXPECT_EQ(synth.gate, 0.85f);

    synth.noteOn(55, 0.7f);
    synth.setPad(72.0f, 0.4f, true);
    synth.setPad(72.0f, 0.4f, false);
    EXPECT_EQ(synth.targetFrequency, pitch(55)) << "releasing the pad gives the voice back to the keys";
    EXPECT_EQ(synth.gate, 0.7f);
}

TEST_F(PreparedSynth, ExhaustedStampsAreRenumberedKeepingPriority)
{
    synth.stampCounter = maxStamp - 3;
    synth.controller(64, 127);
    synth.noteOn(60, 0.1f);
    synth.noteOn(62, 0.2f);
    synth.noteOff(62);
    synth.noteOn(64, 0.3f);
    ASSERT_EQ(synth.stampCounter, maxStamp);
    ASSERT_EQ(synth.noteStamps[62], -(maxStamp - 1));

    synth.noteOn(65, 0.4f);
    EXPECT_EQ(synth.noteStamps[60], 1);
    EXPECT_EQ(synth.noteStamps[62], -2);
    EXPECT_EQ(synth.noteStamps[64], 3);
    EXPECT_EQ(synth.noteStamps[65], 4);
    EXPECT_EQ(synth.stampCounter, 4);

    synth.controller(64, 0);
    EXPECT_EQ(synth.noteStamps[62], 0);
    EXPECT_EQ(synth.gate, 0.4f);
    synth.noteOff(65);
    EXPECT_EQ(synth.gate, 0.3f);
    synth.noteOff(64);
    EXPECT_EQ(synth.targetFrequency, pitch(60));
    EXPECT_EQ(synth.gate, 0.1f);

    synth.stampCounter = maxStamp;
    synth.noteOn(60, 0.5f); // the pressed note itself is renumbered, then stamped anew
    EXPECT_EQ(synth.noteStamps[60], 2);
    EXPECT_EQ(synth.stampCounter, 2);
}

TEST_F(PreparedSynth, ZeroGlideLandsExactlyOnTheTarget)
{
    struct Case
    {
        const char* name;
        float glide;
        int glideController;
    };
    const Case cases[] = {{"parameter", 0.0f, -1}, {"controller", 0.5f, 0}, {"tiny", 1e-30f, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SynthParams p;
        p.glide = c.glide;
        synth.setParameters(p);
        if (c.glideController >= 0)
            synth.controller(5, c.glideController);
        for (int from = 0; from < 128; from += 3)
            for (int to = 0; to < 128; to += 5)
            {
                synth.noteOn(from, 1.0f);
                synth.renderSample();
                synth.noteOn(to, 1.0f);
                synth.renderSample();
                ASSERT_EQ(synth.currentFrequency, pitch(to)) << from << " to " << to;
            }
        synth.setPad(60.37f, 0.5f, true);
        synth.renderSample();
        EXPECT_EQ(synth.currentFrequency, synth.targetFrequency);
    }

    SynthParams p;
    synth.setParameters(p);
    synth.controller(5, 1);
    synth.noteOn(72, 1.0f);
    synth.renderSample();
    EXPECT_GT(synth.currentFrequency, pitch(60)) << "a positive glide moves";
    EXPECT_LT(synth.currentFrequency, pitch(72)) << "but does not jump";
}
} // namespace
