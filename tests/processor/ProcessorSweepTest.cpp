// The sweep a plug-in validator runs: every sample rate and block size a host may choose, each with a short
// performance that uses every input the instrument has.
#include "tests/processor/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using M = juce::MidiMessage;

// Something that happens at a time in seconds: a MIDI event, placed at its sample in whatever block holds
// it, or one of the pad's or the stop button's writes, which a block sees at its start.
struct Cue
{
    enum Kind
    {
        midi,
        padPress,
        padRelease,
        stop
    };
    double at;
    Kind kind;
    M message = {};
};

constexpr double release = 0.05; // seconds, the release time constant of the performance

// Notes with legato and the sustain pedal, all eight controllers, the pitch wheel, the pad and a stop.
const std::vector<Cue> performance = {
    {0.00, Cue::midi, M::noteOn(1, 60, (juce::uint8)100)},
    {0.05, Cue::midi, M::noteOn(2, 64, (juce::uint8)80)}, // legato over the held 60
    {0.10, Cue::midi, M::noteOff(2, 64)},                 // back to 60
    {0.12, Cue::midi, M::controllerEvent(3, 64, 127)},    // pedal down
    {0.13, Cue::midi, M::noteOff(1, 60)},
    {0.13, Cue::midi, M::noteOn(16, 67, (juce::uint8)127)},
    {0.15, Cue::midi, M::noteOff(16, 67)},
    {0.16, Cue::midi, M::controllerEvent(1, 1, 127)},
    {0.16, Cue::midi, M::controllerEvent(1, 5, 64)},
    {0.16, Cue::midi, M::controllerEvent(1, 13, 10)},
    {0.16, Cue::midi, M::pitchWheel(1, 0)},
    {0.20, Cue::midi, M::pitchWheel(1, 16383)},
    {0.20, Cue::midi, M::controllerEvent(1, 7, 127)},
    {0.20, Cue::midi, M::controllerEvent(1, 12, 127)},
    {0.25, Cue::midi, M::controllerEvent(3, 64, 0)}, // pedal up: 60 and 67 end
    {0.26, Cue::midi, M::noteOn(1, 72, (juce::uint8)90)},
    {0.30, Cue::midi, M::controllerEvent(1, 120, 0)},
    {0.31, Cue::midi, M::noteOn(1, 48, (juce::uint8)110)},
    {0.35, Cue::midi, M::controllerEvent(1, 12, 0)}, // the echo goes quiet, so the release is heard alone
    {0.36, Cue::midi, M::controllerEvent(1, 123, 0)},
    {1.20, Cue::padPress},
    {1.20, Cue::midi, M::controllerEvent(1, 12, 100)},
    {1.30, Cue::padPress},
    {1.40, Cue::midi, M::noteOn(1, 55, (juce::uint8)127)},
    {1.45, Cue::padRelease},
    {1.50, Cue::stop},
};
// Silence after all notes off (controller 123 at 0.36 s), until the pad plays: from eight times the
// release time constant and the DC blocker's (200 samples) on.
double quietFrom(double sampleRate)
{
    return 0.36 + 8 * (release + 200 / sampleRate);
}
constexpr double quietUntil = 1.20;
// After the stop the run goes on past the first echo's return, to show that nothing comes back.
constexpr double afterStop = 0.6;

// Every output sample of a performance, both sides, and the sample where the stop took effect.
struct Recording
{
    std::vector<float> left, right;
    size_t stopAt = 0;
};

bool isSubnormal(float x)
{
    return std::fpclassify(x) == FP_SUBNORMAL;
}

// Plays the performance in blocks of blockSize; block size 0 stands for zero-sample blocks between blocks
// of 64 samples, the pad and the stop reaching the zero-sample ones first. A cue of the pad or the stop
// waits for the start of a block that no earlier MIDI cue falls into, and the cues after it wait with it,
// so everything keeps its order.
Recording play(ZoltaProcessor& p, double seconds, int blockSize)
{
    const auto sampleOf = [&](double t) { return (size_t)std::llround(t * seconds); };
    const int audioBlock = blockSize > 0 ? blockSize : 64;
    juce::AudioBuffer<float> buffer(2, audioBlock);
    juce::MidiBuffer midi, none;
    juce::Random random(5);
    Recording r;
    size_t next = 0; // the next cue
    size_t end = std::numeric_limits<size_t>::max();

    for (size_t start = 0; start < end; start += (size_t)audioBlock)
    {
        for (; next < performance.size(); ++next)
        {
            const auto& cue = performance[next];
            const size_t at = sampleOf(cue.at);
            if (cue.kind == Cue::midi)
            {
                if (at >= start + (size_t)audioBlock)
                    break;
                midi.addEvent(cue.message, at > start ? (int)(at - start) : 0);
                continue;
            }
            if (at > start || !midi.isEmpty())
                break;
            if (cue.kind == Cue::padPress)
            {
                p.padNote.exchange(40.0f + 50.0f * random.nextFloat());
                p.padVowel.exchange(random.nextFloat());
                p.padActive.exchange(true);
            }
            else if (cue.kind == Cue::padRelease)
                p.padActive.exchange(false);
            else
            {
                p.stopRequested.exchange(true);
                r.stopAt = start;
                end = start + sampleOf(afterStop);
            }
        }
        if (blockSize == 0)
        {
            buffer.setSize(2, 0, false, false, true);
            p.processBlock(buffer, none);
        }
        buffer.setSize(2, audioBlock, false, false, true);
        p.processBlock(buffer, midi);
        for (int i = 0; i < audioBlock; ++i)
        {
            r.left.push_back(buffer.getSample(0, i));
            r.right.push_back(buffer.getSample(1, i));
        }
    }
    return r;
}

const double rates[] = {8000, 22050, 44100, 48000, 88200, 96000, 192000, std::nan(""), INFINITY};
const int blockSizes[] = {1, 2, 17, 64, 511, 512, 4096, 0};

// Indices into rates and blockSizes.
struct Sweep : testing::TestWithParam<std::tuple<int, int>>
{
};

TEST_P(Sweep, EveryInputPlaysCleanlyAndFallsSilent)
{
    const auto [rateIndex, blockIndex] = GetParam();
    const double rate = rates[rateIndex];
    const int blockSize = blockSizes[blockIndex];
    ProcessorHarness h;
    auto& p = h.processor;
    p.setRateAndBufferSizeDetails(rate, blockSize);
    p.prepareToPlay(rate, blockSize);
    h.set("insect", (float)((rateIndex * 8 + blockIndex) % 16)); // every insect somewhere in the sweep
    h.set("release", (float)release);
    h.set("feedback", 0.85f);

    const double seconds = std::isfinite(rate) ? rate : 48000.0; // the engine's fallback
    const auto r = play(p, seconds, blockSize);
    const auto sampleOf = [&](double t) { return (size_t)std::llround(t * seconds); };

    float loudest = 0.0f;
    for (size_t i = 0; i < r.left.size(); ++i)
        for (const float x : {r.left[i], r.right[i]})
        {
            ASSERT_TRUE(std::abs(x) <= 1.0f) << x << " at sample " << i;
            ASSERT_FALSE(isSubnormal(x)) << x << " at sample " << i;
            loudest = std::max(loudest, std::abs(x));
            if (i >= sampleOf(quietFrom(seconds)) && i < sampleOf(quietUntil))
            {
                ASSERT_LT(std::abs(x), 1e-3f) << "sample " << i << " after all notes off";
            }
            if (i >= r.stopAt)
            {
                ASSERT_EQ(x, 0.0f) << "sample " << i << ", " << i - r.stopAt << " after the stop";
            }
        }
    EXPECT_GT(loudest, 0.1f) << "the performance played nothing";
    EXPECT_TRUE(std::isfinite(p.displayNote.load()));
    EXPECT_TRUE(std::isfinite(p.displayVowel.load()));
    EXPECT_TRUE(std::isfinite(p.outputPeak.load()));
}

std::string caseName(const testing::TestParamInfo<std::tuple<int, int>>& info)
{
    const double rate = rates[std::get<0>(info.param)];
    const std::string r = std::isnan(rate) ? "nan" : std::isinf(rate) ? "inf" : std::to_string((int)rate);
    return r + "Hz_" + std::to_string(blockSizes[std::get<1>(info.param)]);
}

INSTANTIATE_TEST_SUITE_P(RatesAndBlocks, Sweep,
                         testing::Combine(testing::Range(0, (int)std::size(rates)),
                                          testing::Range(0, (int)std::size(blockSizes))),
                         caseName);
} // namespace
