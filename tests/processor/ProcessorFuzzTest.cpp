// Random parameter values and random MIDI, well-formed or not, for many blocks of random length: the output
// stays finite and within -1..1 and the display values finite, and afterwards the processor still stops
// and plays as it should.
#include "tests/processor/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace
{
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Values a host or a damaged automation lane may send, normalised or in the parameter's own units.
const float nastyValues[] = {nan, inf, -inf, -1.0f, -0.0f, 0.0f, 1.0f, 1.5f, 16.0f, 1e30f, -1e30f, 1e-42f};

float anyValue(juce::Random& random)
{
    return random.nextBool() ? random.nextFloat() : nastyValues[random.nextInt((int)std::size(nastyValues))];
}

// The three ways a value reaches a parameter: a host's normalised value with or without notification
// (the VST3 wrapper uses both), and the value in the parameter tree's state.
void setAnyParameter(ZoltaProcessor& p, juce::Random& random)
{
    auto* parameter = static_cast<juce::RangedAudioParameter*>(p.getParameters()[random.nextInt(11)]);
    const float value = anyValue(random);
    switch (random.nextInt(3))
    {
    case 0:
        parameter->setValueNotifyingHost(value);
        break;
    case 1:
        parameter->setValue(value);
        break;
    default:
        p.parameters.state.getChildWithProperty("id", parameter->getParameterID())
            .setProperty("value", value, nullptr);
        break;
    }
}

// One MIDI event of any kind on any channel, including SysEx, running-status data bytes, truncated
// messages and status bytes MIDI leaves undefined.
void addAnyEvent(juce::MidiBuffer& midi, juce::Random& random, int position)
{
    using M = juce::MidiMessage;
    const int channel = 1 + random.nextInt(16);
    const int known[] = {1, 5, 7, 12, 13, 64, 120, 123};
    switch (random.nextInt(9))
    {
    case 0:
        midi.addEvent(M::noteOn(channel, random.nextInt(128), (juce::uint8)random.nextInt(128)), position);
        break;
    case 1:
        midi.addEvent(M::noteOff(channel, random.nextInt(128), (juce::uint8)random.nextInt(128)), position);
        break;
    case 2:
        midi.addEvent(M::controllerEvent(channel,
                                         random.nextBool() ? known[random.nextInt(8)] : random.nextInt(128),
                                         random.nextInt(128)),
                      position);
        break;
    case 3:
        midi.addEvent(M::pitchWheel(channel, random.nextInt(16384)), position);
        break;
    case 4:
        midi.addEvent(random.nextBool()
                          ? M::channelPressureChange(channel, random.nextInt(128))
                          : M::aftertouchChange(channel, random.nextInt(128), random.nextInt(128)),
                      position);
        break;
    case 5:
    {
        juce::uint8 body[300];
        const int size = random.nextInt(301);
        for (int i = 0; i < size; ++i)
            body[i] = (juce::uint8)random.nextInt(128);
        midi.addEvent(M::createSysExMessage(body, size), position);
        break;
    }
    default:
    {
        // Raw bytes: whatever the buffer keeps of them is what a driver might hand over.
        juce::uint8 bytes[4];
        for (auto& b : bytes)
            b = (juce::uint8)random.nextInt(256);
        if (random.nextBool())
            bytes[0] = (juce::uint8)(0x80 | random.nextInt(128));
        midi.addEvent(bytes, 1 + random.nextInt(4), position);
        break;
    }
    }
}

struct Fuzz : testing::TestWithParam<int>
{
};

TEST_P(Fuzz, RandomParametersAndMidiKeepTheOutputFiniteAndBounded)
{
    ProcessorHarness h;
    auto& p = h.processor;
    p.prepareToPlay(ProcessorHarness::sampleRate, 2048);
    juce::Random random(GetParam());
    const int channelCounts[] = {2, 2, 2, 0, 1, 4};
    float loudest = 0.0f;

    for (int block = 0; block < 4000; ++block)
    {
        const int n = random.nextInt(5) == 0 ? 0 : random.nextInt(2049);
        for (int k = random.nextInt(4); k > 0; --k)
            setAnyParameter(p, random);
        for (int k = random.nextInt(16); k > 0; --k)
            addAnyEvent(h.midi, random, random.nextInt(n + 8) - 4); // also before and past the block
        if (random.nextInt(10) == 0)
        {
            p.padNote.exchange(random.nextBool() ? 36.0f + 60.0f * random.nextFloat() : anyValue(random));
            p.padVowel.exchange(anyValue(random));
            p.padActive.exchange(random.nextBool());
        }
        if (random.nextInt(50) == 0)
            p.stopRequested.exchange(true);
        if (random.nextInt(20) == 0)
            p.keyboardState.noteOn(1 + random.nextInt(16), random.nextInt(128), random.nextFloat());
        if (random.nextInt(20) == 0)
            p.keyboardState.allNotesOff(0);
        if (random.nextInt(200) == 0)
        {
            p.releaseResources();
            p.prepareToPlay(
                random.nextBool() ? 8000.0 + 184000.0 * random.nextDouble() : (double)anyValue(random), 2048);
        }

        const auto& buffer = h.run(n, channelCounts[random.nextInt((int)std::size(channelCounts))]);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < n; ++i)
            {
                const float x = buffer.getSample(ch, i);
                ASSERT_TRUE(std::abs(x) <= 1.0f) << x << " in block " << block << ", channel " << ch;
                loudest = std::max(loudest, std::abs(x));
            }
        ASSERT_TRUE(std::isfinite(p.outputPeak.load()) && std::isfinite(p.displayNote.load()) &&
                    std::isfinite(p.displayVowel.load()))
            << "block " << block;
    }
    EXPECT_GT(loudest, 0.01f) << "the fuzz never sounded";

    // Still whole, at whatever rate the fuzz left: back to the defaults, a stop silences at once and a new
    // note sounds.
    for (auto* parameter : p.getParameters())
        parameter->setValueNotifyingHost(parameter->getDefaultValue());
    p.padActive.exchange(false);
    h.run(512); // the on-screen keyboard's pending notes reach the engine before the stop
    p.stopRequested.exchange(true);
    for (int i = 0; i < 2; ++i)
    {
        h.run(512);
        EXPECT_EQ(h.peak(), 0.0f) << "block " << i << " after the stop";
    }
    // The fuzz's last controllers and wheel still hold; plain values for them.
    for (const auto& [number, value] : {std::pair{1, 0}, {5, 0}, {7, 100}, {12, 0}, {13, 64}})
        h.midi.addEvent(juce::MidiMessage::controllerEvent(1, number, value), 0);
    h.midi.addEvent(juce::MidiMessage::pitchWheel(1, 8192), 0);
    h.midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    h.run(2048);
    h.run(2048);
    EXPECT_GT(h.peak(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Fuzz, testing::Values(1, 2, 3, 4));
} // namespace
