/*
 * Tests the processor through its public surface: bus layouts and parameters first, then whole
 * blocks run through a ProcessorHarness. Where the exact sound matters, a Reference owns a second
 * InsectSynth and receives by hand the calls the processor should make, and expectSameOutput
 * compares both outputs with exact equality. This works only while both engines start alike, hold
 * the same parameters and advance by the same number of samples, so a run of n samples needs a
 * render of n samples. The other tests read the processor's atomics (peak, displayed note and
 * vowel, pad and stop flags) between blocks to see what a block did with them.
 */
#include "tests/processor/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
using Set = juce::AudioChannelSet;

// One MIDI event for the processor and the call the engine must receive for it (none for ignored ones).
struct Event
{
    // Sample offset from the start of the block; it may lie at or past the end to describe an
    // event that must be dropped.
    int position;
    juce::MidiMessage message;
    // Left empty for an ignored event. Reference::render tests it first, because calling an empty
    // std::function throws.
    std::function<void(InsectSynth&)> call;
};

// Samples are compared exactly, so the velocity must be the same float the processor computes.
// Multiplying by the rounded reciprocal can differ in the last bit from byte / 127.0f, so the two
// forms are not interchangeable here.
float velocity(int byte)
{
    return (float)byte * (1.0f / 127.0f);
}

// Drives a reference engine with the calls the processor should make, sample by sample.
struct Reference
{
    // Copies the parameters, so build the reference after the harness's set calls; later changes
    // to the tree do not reach it.
    explicit Reference(const SynthParams& p) : params(p) { synth.prepare(ProcessorHarness::sampleRate); }

    // Stands for one block: parameters are set once, then each sample first takes its events and
    // is then rendered, so an event at 37 can already shape sample 37. Positions count from the
    // start of this call, and the engine's state carries over to the next one. Events at or past
    // numSamples match no i and are dropped.
    std::vector<std::pair<float, float>> render(int numSamples, const std::vector<Event>& events = {})
    {
        synth.setParameters(params);
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < numSamples; ++i)
        {
            // The whole list is scanned for each sample, so events that share a position are
            // called in list order.
            for (const auto& e : events)
                if (e.position == i && e.call)
                    e.call(synth);
            out.push_back(synth.renderSample());
        }
        return out;
    }

    SynthParams params;
    InsectSynth synth;
};

// Channel 0 must hold the left side, channel 1 the right, and further channels exact zeros. With
// one channel the right side goes unchecked, and with none only the length is compared. A failed
// ASSERT leaves this helper, not the test that called it.
void expectSameOutput(const juce::AudioBuffer<float>& buffer,
                      const std::vector<std::pair<float, float>>& expected)
{
    // Must come first and stop on failure, since the loops index expected by the buffer's length.
    ASSERT_EQ(buffer.getNumSamples(), (int)expected.size());
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float want = ch == 0   ? expected[(size_t)i].first
                               : ch == 1 ? expected[(size_t)i].second
                                         : 0.0f;
            ASSERT_EQ(buffer.getSample(ch, i), want) << "channel " << ch << " sample " << i;
        }
}

// Takes both sides whatever the buffer's channel count, and gives 0 for an empty block.
float peakOf(const std::vector<std::pair<float, float>>& samples)
{
    float peak = 0.0f;
    for (const auto& [l, r] : samples)
        peak = std::max({peak, std::abs(l), std::abs(r)});
    return peak;
}

TEST(ZoltaProcessorIdentity, OneStereoOutputMidiInAndOneNamelessProgram)
{
    ZoltaProcessor p;
    EXPECT_EQ(p.getName(), "Brumex Zolta");
    EXPECT_EQ(p.getBusCount(true), 0);
    ASSERT_EQ(p.getBusCount(false), 1);
    EXPECT_EQ(p.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(p.getBus(false, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_TRUE(p.getBus(false, 0)->isEnabled());
    EXPECT_TRUE(p.acceptsMidi());
    EXPECT_FALSE(p.producesMidi());
    EXPECT_EQ(p.getTailLengthSeconds(), 90.0);
    EXPECT_EQ(p.getLatencySamples(), 0);
    EXPECT_FALSE(p.supportsDoublePrecisionProcessing());
    EXPECT_EQ(p.getNumPrograms(), 1);
    // Index 3 lies outside the single program, so the current one must stay 0.
    p.setCurrentProgram(3);
    EXPECT_EQ(p.getCurrentProgram(), 0);
    for (int i : {-1, 0, 1, 7})
        EXPECT_TRUE(p.getProgramName(i).isEmpty()) << i;
}

TEST(ZoltaProcessorIdentity, AcceptsOnlyAStereoOutputWithoutInputChannels)
{
    struct Case
    {
        const char* name;
        juce::Array<Set> inputs, outputs;
        bool supported;
    };
    // An empty list means no bus at all, while disabled() is a bus with zero channels. Both are
    // fine as inputs, and neither will do as the output.
    const Case cases[] = {
        {"stereo out, no input bus", {}, {Set::stereo()}, true},
        {"stereo out, disabled input", {Set::disabled()}, {Set::stereo()}, true},
        {"mono out", {}, {Set::mono()}, false},
        {"5.1 out", {}, {Set::create5point1()}, false},
        {"disabled output", {}, {Set::disabled()}, false},
        {"no output bus", {}, {}, false},
        {"mono input", {Set::mono()}, {Set::stereo()}, false},
        {"stereo input", {Set::stereo()}, {Set::stereo()}, false},
    };
    ZoltaProcessor p;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ(p.isBusesLayoutSupported(layout), c.supported) << c.name;
    }
}

TEST(ZoltaProcessorParameters, ElevenParametersInLayoutOrder)
{
    struct Case
    {
        const char* id;
        const char* name;
        float minimum, maximum, defaultValue;
    };
    const Case cases[] = {
        {"insect", "Insect", 0, 15, 0},          {"vowel", "vowel", 0, 1, 0.45f},
        {"voice", "voice", 0, 1, 0.5f},          {"glide", "glide", 0, 2, 0.08f},
        {"vibrato", "vibrato", 0, 1, 0.08f},     {"delay", "delay", 0, 1, 0.25f},
        {"time", "time", 0.02f, 1.5f, 0.32f},    {"feedback", "feedback", 0, 0.85f, 0.35f},
        {"attack", "attack", 0.002f, 1, 0.012f}, {"release", "release", 0.005f, 3, 0.12f},
        {"volume", "volume", 0, 1, 0.65f},
    };
    ZoltaProcessor p;
    const auto& all = p.getParameters();
    // Stops the test on a wrong count, because the loop below indexes all eleven.
    ASSERT_EQ(all.size(), 11);
    for (int i = 0; i < 11; ++i)
    {
        const auto& c = cases[i];
        auto* param = dynamic_cast<juce::RangedAudioParameter*>(all[i]);
        ASSERT_NE(param, nullptr) << c.id;
        EXPECT_EQ(param->getParameterID(), c.id);
        EXPECT_EQ(param->getVersionHint(), 1) << c.id;
        // The argument is a maximum length, large enough here that no name is cut.
        EXPECT_EQ(param->getName(100), c.name);
        EXPECT_TRUE(param->getLabel().isEmpty()) << c.id;
        EXPECT_TRUE(param->isAutomatable()) << c.id;
        EXPECT_FALSE(param->isMetaParameter()) << c.id;
        const auto& range = param->getNormalisableRange();
        EXPECT_EQ(range.start, c.minimum) << c.id;
        EXPECT_EQ(range.end, c.maximum) << c.id;
        EXPECT_EQ(range.skew, 1.0f) << c.id;
        // getDefaultValue is normalised to 0..1, so it is converted back to the parameter's own
        // units before comparing. The next check reads the same default through the tree's raw
        // value, which is already in those units.
        EXPECT_FLOAT_EQ(param->convertFrom0to1(param->getDefaultValue()), c.defaultValue) << c.id;
        EXPECT_FLOAT_EQ(p.parameters.getRawParameterValue(c.id)->load(), c.defaultValue) << c.id;
        if (i == 0)
            EXPECT_NE(dynamic_cast<juce::AudioParameterInt*>(param), nullptr);
        else
            EXPECT_FLOAT_EQ(range.interval, 0.001f) << c.id;
    }

    // The defaults are the engine's own starting values.
    ProcessorHarness h;
    const SynthParams engine;
    const SynthParams tree = h.record();
    EXPECT_EQ(tree.insect, engine.insect);
    // Pointers to members let one loop cover the float fields; insect is an integer and is
    // compared on its own above.
    for (auto field : {&SynthParams::vowel, &SynthParams::voice, &SynthParams::glide, &SynthParams::vibrato,
                       &SynthParams::delay, &SynthParams::time, &SynthParams::feedback, &SynthParams::attack,
                       &SynthParams::release, &SynthParams::volume})
        EXPECT_FLOAT_EQ(tree.*field, engine.*field);
}

// Every event reaches the engine at its own sample, in buffer order, whatever its channel; the rest is
// ignored, and events at or past the block's end are dropped. Buffers of any channel count get the left
// output in channel 0 and the right in channel 1, and the peak follows both sides.
TEST(ZoltaProcessorBlock, DispatchesEventsAtTheirSampleIntoAnyChannelCount)
{
    using M = juce::MidiMessage;
    const int n = 512;
    // Samples 0 and 511 are the block's first and last. At 37 three ignored messages precede two
    // notes, so order within one sample counts too. The note-on with velocity 0 at 150 must arrive
    // as a note-off, and the note-off at 301 falls while the pedal is down. The last two entries
    // lie past the end and have no call.
    const std::vector<Event> events = {
        {0, M::noteOn(1, 60, (juce::uint8)100), [](InsectSynth& s) { s.noteOn(60, velocity(100)); }},
        {0, M::controllerEvent(2, 5, 0), [](InsectSynth& s) { s.controller(5, 0); }},
        {37, M::aftertouchChange(1, 60, 90), {}},
        {37, M::channelPressureChange(1, 90), {}},
        {37, M::programChange(1, 9), {}},
        {37, M::noteOn(3, 64, (juce::uint8)127), [](InsectSynth& s) { s.noteOn(64, velocity(127)); }},
        {37, M::noteOn(16, 67, (juce::uint8)50), [](InsectSynth& s) { s.noteOn(67, velocity(50)); }},
        {100, M::pitchWheel(1, 0), [](InsectSynth& s) { s.pitchWheel(0); }},
        {150, M::noteOn(1, 67, (juce::uint8)0), [](InsectSynth& s) { s.noteOff(67); }},
        {200, M::noteOff(1, 64), [](InsectSynth& s) { s.noteOff(64); }},
        {250, M::controllerEvent(1, 1, 127), [](InsectSynth& s) { s.controller(1, 127); }},
        {300, M::controllerEvent(1, 64, 127), [](InsectSynth& s) { s.controller(64, 127); }},
        {301, M::noteOff(1, 60), [](InsectSynth& s) { s.noteOff(60); }},
        {302, M::controllerEvent(1, 64, 0), [](InsectSynth& s) { s.controller(64, 0); }},
        {400, M::noteOn(1, 72, (juce::uint8)90), [](InsectSynth& s) { s.noteOn(72, velocity(90)); }},
        {511, M::pitchWheel(1, 12000), [](InsectSynth& s) { s.pitchWheel(12000); }},
        {n, M::noteOn(1, 48, (juce::uint8)127), {}},
        {n + 90, M::controllerEvent(1, 120, 0), {}},
    };

    for (int channels : {0, 1, 2, 4})
    {
        SCOPED_TRACE(channels);
        ProcessorHarness h;
        h.set("time", 0.02f); // echoes, which differ between the sides, return within the test
        Reference ref(h.record());
        for (const auto& e : events)
            h.midi.addEvent(e.message, e.position);
        // Kept in a variable because it is needed twice: a second render would advance the
        // reference and return the next block instead.
        const auto expected = ref.render(n, events);
        expectSameOutput(h.run(n, channels), expected);
        // Holds for 0 and 1 channels as well, so the peak has to come from the engine's two sides
        // and not from the buffer.
        EXPECT_EQ(h.processor.outputPeak.load(), peakOf(expected));
        // The harness reuses its MIDI buffer, so events left in it would play again in the next
        // block.
        EXPECT_TRUE(h.midi.isEmpty());

        // Four more blocks without events compare the state the events left behind. An echo time
        // of 0.02 s is 960 samples at 48 kHz, so the first echo falls into the first of these
        // blocks, samples 512 to 1023.
        for (int block = 0; block < 4; ++block)
            expectSameOutput(h.run(n, channels), ref.render(n));
    }
}

TEST(ZoltaProcessorBlock, PeakDecaysByAQuarterPerBlockAlsoWithNoSamples)
{
    ProcessorHarness h;
    h.processor.outputPeak = 1.0f;
    float expected = 1.0f;
    // No note sounds, so decay alone moves the peak: 1, 0.75, 0.5625, 0.421875, 0.31640625,
    // 0.2373046875. Each value is a fraction over a power of two that a float holds exactly, which
    // is why equality is safe to ask for.
    for (int numSamples : {512, 0, 64, 0, 1})
    {
        h.run(numSamples);
        expected *= 0.75f;
        EXPECT_EQ(h.processor.outputPeak.load(), expected) << numSamples;
    }
    EXPECT_EQ(expected, 0.2373046875f);
}

TEST(ZoltaProcessorBlock, DisplaysTheGlidedNoteAndTheVowelInUse)
{
    ProcessorHarness h;
    h.run(512);
    EXPECT_FLOAT_EQ(h.processor.displayNote.load(), 60.0f);
    EXPECT_FLOAT_EQ(h.processor.displayVowel.load(), h.get("vowel"));

    // Without glide the displayed note must arrive at 69 within this one block. The wheel at its
    // lowest position sets the vowel to 0 and leaves the displayed note alone.
    h.set("glide", 0.0f);
    h.midi.addEvent(juce::MidiMessage::noteOn(1, 69, 1.0f), 0);
    h.midi.addEvent(juce::MidiMessage::pitchWheel(1, 0), 0);
    h.run(512);
    EXPECT_NEAR(h.processor.displayNote.load(), 69.0f, 1e-4f);
    EXPECT_EQ(h.processor.displayVowel.load(), 0.0f);

    h.run(512);
    EXPECT_EQ(h.processor.displayVowel.load(), 0.0f) << "the wheel's vowel holds until the parameter moves";
    h.set("vowel", 0.7f);
    h.run(512);
    EXPECT_FLOAT_EQ(h.processor.displayVowel.load(), 0.7f);
}

// The pad's vowel shows whether setPad was called: the pitch wheel moves the vowel elsewhere, and only a
// new setPad call brings it back to the pad's.
TEST(ZoltaProcessorPad, PassesThePadOnlyWhenItChanges)
{
    ProcessorHarness h;
    auto& p = h.processor;
    // Moves the vowel to 1, a value the pad does not use in this test, so a later return to the
    // pad's vowel can only come from a new setPad call.
    const auto wheelUp = [&]
    {
        h.midi.addEvent(juce::MidiMessage::pitchWheel(1, 16383), 0);
        h.run(256);
        ASSERT_EQ(p.displayVowel.load(), 1.0f);
    };

    p.padNote = 72.0f;
    p.padVowel = 0.2f;
    p.padActive = true;
    h.run(256);
    EXPECT_FLOAT_EQ(p.displayVowel.load(), 0.2f);
    EXPECT_GT(h.peak(), 0.0f);

    wheelUp();
    for (int i = 0; i < 5; ++i)
        h.run(256);
    EXPECT_EQ(p.displayVowel.load(), 1.0f) << "a held, unmoved pad is passed once";

    // Only the note changes, yet the vowel returns to 0.2 as well, because setPad passes both.
    p.padNote = 73.5f;
    h.run(256);
    EXPECT_FLOAT_EQ(p.displayVowel.load(), 0.2f) << "a drag is passed";

    wheelUp();
    p.padActive = false;
    h.run(256);
    EXPECT_FLOAT_EQ(p.displayVowel.load(), 0.2f) << "the release is passed";

    wheelUp();
    p.padVowel = 0.6f;
    p.padNote = 40.0f;
    h.run(256);
    EXPECT_EQ(p.displayVowel.load(), 1.0f) << "a released pad is not passed";

    p.padVowel = 0.3f;
    p.padActive = true;
    h.run(256);
    EXPECT_FLOAT_EQ(p.displayVowel.load(), 0.3f);
    // The pad has not moved since the last block, so prepareToPlay itself must make the processor
    // pass it again.
    p.prepareToPlay(ProcessorHarness::sampleRate, 512); // the engine forgets the pad
    h.run(256);
    EXPECT_FLOAT_EQ(p.displayVowel.load(), 0.3f) << "a held pad is passed again after prepare";
}

TEST(ZoltaProcessorStop, SilencesAtOnceAndReleasesPadAndKeys)
{
    ProcessorHarness h;
    auto& p = h.processor;
    p.padNote = 70.0f;
    p.padVowel = 0.5f;
    p.padActive = true;
    p.keyboardState.noteOn(1, 60, 1.0f);
    for (int i = 0; i < 4; ++i)
        h.run(512);
    // Proves that there is sound to cut off; otherwise the silence checked below would mean
    // nothing.
    ASSERT_GT(h.peak(), 0.1f);

    p.stopRequested = true;
    // This one block must both consume the request and already be silent from its first sample.
    h.run(512);
    EXPECT_FALSE(p.stopRequested.load());
    EXPECT_FALSE(p.padActive.load());
    // The mask 0xffff covers all sixteen MIDI channels.
    EXPECT_FALSE(p.keyboardState.isNoteOnForChannels(0xffff, 60));
    EXPECT_EQ(h.peak(), 0.0f);
    // 40 blocks of 512 are 20480 samples, while the default echo time of 0.32 s is 15360 at 48
    // kHz.
    for (int i = 0; i < 40; ++i) // past the first echo
    {
        h.run(512);
        ASSERT_EQ(h.peak(), 0.0f) << "block " << i;
    }

    // The engine was told the pad let go, so pressing it again where it was sounds again.
    p.padActive = true;
    h.run(512);
    EXPECT_GT(h.peak(), 0.01f);
}

TEST(ZoltaProcessorLifecycle, ReleaseForgetsNotesKeysAndPeak)
{
    ProcessorHarness h;
    auto& p = h.processor;
    h.midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    h.run(512);
    ASSERT_GT(p.outputPeak.load(), 0.0f);
    p.keyboardState.noteOn(1, 64, 1.0f); // pending, not yet merged into a block

    p.releaseResources();
    // The peak drops to 0 at once, without the gradual decay of ordinary blocks.
    EXPECT_EQ(p.outputPeak.load(), 0.0f);
    EXPECT_FALSE(p.keyboardState.isNoteOnForChannels(0xffff, 64));

    p.prepareToPlay(44100.0, 256);
    // A held note 60 or a pending key 64 that survived the release would sound in these blocks.
    for (int i = 0; i < 4; ++i)
    {
        h.run(256);
        ASSERT_EQ(h.peak(), 0.0f) << "block " << i;
    }
}

TEST(ZoltaProcessorLifecycle, FiniteOutputWithinRangeAtEveryRateAndBlockSize)
{
    struct Case
    {
        double rate;
        int blockSize;
    };
    for (const Case c : {Case{8000.0, 1}, Case{44100.0, 100}, Case{96000.0, 512}, Case{192000.0, 4096}})
    {
        ProcessorHarness h;
        h.processor.prepareToPlay(c.rate, c.blockSize);
        h.set("feedback", 0.85f);
        for (int insect = 0; insect < 16; ++insect)
        {
            h.set("insect", (float)insect);
            // Queued once per insect and consumed by the first block of the loop below. Notes run
            // from 36 to 96 in steps of 4.
            h.midi.addEvent(juce::MidiMessage::noteOn(1, 36 + insect * 4, 1.0f), 0);
            // Runs whole blocks until at least 2048 samples are done: 21 blocks at size 100, one
            // at size 4096.
            for (int done = 0; done < 2048; done += c.blockSize)
            {
                const auto& buffer = h.run(c.blockSize);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < c.blockSize; ++i)
                    {
                        const float x = buffer.getSample(ch, i);
                        ASSERT_TRUE(std::isfinite(x) && std::abs(x) <= 1.0f)
                            << c.rate << " Hz, insect " << insect << ": " << x;
                    }
            }
            ASSERT_GT(h.processor.outputPeak.load(), 0.0f) << c.rate << " Hz, insect " << insect;
            ASSERT_TRUE(std::isfinite(h.processor.displayNote.load()));
        }
    }
}

// With no samples the host's events still reach the engine in order, while the on-screen keyboard's
// pending events wait for the next block instead of being lost.
TEST(ZoltaProcessorBlock, ZeroSampleBlockDispatchesHostEventsAndKeepsKeyboardEvents)
{
    ProcessorHarness h;
    auto& p = h.processor;
    Reference ref(h.record());

    p.keyboardState.noteOn(1, 60, 1.0f);
    expectSameOutput(h.run(512),
                     ref.render(512, {{0, {}, [](InsectSynth& s) { s.noteOn(60, velocity(127)); }}}));

    // Stays pending in the keyboard state through the zero-sample block that follows.
    p.keyboardState.noteOff(1, 60, 0.0f);
    h.midi.addEvent(juce::MidiMessage::noteOn(1, 64, (juce::uint8)80), 0);
    // Positions 3 and 9 lie past the end of an empty block, yet these events must still be
    // dispatched, unlike late events in a block that has samples.
    h.midi.addEvent(juce::MidiMessage::noteOn(1, 67, (juce::uint8)70), 3);
    h.midi.addEvent(juce::MidiMessage::noteOff(1, 67), 9);
    h.run(0);
    EXPECT_TRUE(h.midi.isEmpty());
    // Called directly because a render of 0 samples would not enter its loop and so would dispatch
    // nothing.
    ref.synth.noteOn(64, velocity(80));
    ref.synth.noteOn(67, velocity(70));
    ref.synth.noteOff(67);

    // The keyboard's note-off now lands on sample 0, after the host's three events.
    expectSameOutput(h.run(512), ref.render(512, {{0, {}, [](InsectSynth& s) { s.noteOff(60); }}}));
    EXPECT_FALSE(p.keyboardState.isNoteOnForChannels(0xffff, 60));
}

// Bypassed blocks are silent but still carry note-offs and stop requests to the engine, so nothing hangs
// when the bypass ends.
TEST(ZoltaProcessorBlock, BypassedBlocksAreSilentButKeepTheEngineInStep)
{
    ProcessorHarness h;
    auto& p = h.processor;
    Reference ref(h.record());
    const auto noteOn = [](InsectSynth& s) { s.noteOn(60, velocity(127)); };
    const auto noteOff = [](InsectSynth& s) { s.noteOff(60); };

    h.midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    expectSameOutput(h.run(512), ref.render(512, {{0, {}, noteOn}}));

    h.midi.addEvent(juce::MidiMessage::noteOff(1, 60), 10);
    p.padActive = true;
    p.stopRequested = true;
    h.buffer.setSize(2, 512);
    h.buffer.applyGain(0.0f);
    // A non-zero sample gives the bypassed block something to clear, so the silence check below
    // cannot pass by itself.
    h.buffer.setSample(0, 0, 0.5f);
    p.processBlockBypassed(h.buffer, h.midi);
    EXPECT_EQ(h.buffer.getMagnitude(0, 512), 0.0f);
    EXPECT_TRUE(h.midi.isEmpty());
    EXPECT_FALSE(p.padActive.load());
    EXPECT_FALSE(p.stopRequested.load());
    // The stop acts at the start of the block like controller 120, ahead of the note-off at sample
    // 10.
    ref.synth.controller(120, 0);
    // The result is discarded, but the reference still has to advance 512 samples to stay in step
    // with the processor's engine, which keeps running under bypass.
    ref.render(512, {{10, {}, noteOff}});

    expectSameOutput(h.run(512), ref.render(512));
}
} // namespace
