// One thread plays blocks while the message thread does what the editor and a host do meanwhile. Its own
// executable, so that tools/sanitize.sh can build it alone under ThreadSanitizer, where any race fails it.
#include "tests/processor/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <iterator>
#include <thread>

namespace juce
{
// JUCE's Linux message loop step, which its own plug-in wrapper uses; not in a public header.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// The audio side: blocks of varying length with a little host MIDI, until told to stop. Gtest's checks
// belong to the main thread, so findings are kept in atomics.
struct AudioThread
{
    explicit AudioThread(ZoltaProcessor& p) : processor(p)
    {
        thread = std::thread([this] { run(); });
    }
    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    void run()
    {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        midi.ensureSize(1024);
        juce::Random random(3);
        const int sizes[] = {1, 17, 64, 256, 511, 512, 0};
        while (running)
        {
            const int n = sizes[random.nextInt(7)];
            // Host notes come and go within one block, so the stop at the end leaves nothing held.
            if (hostMidi && n > 1)
            {
                const int note = 36 + random.nextInt(61);
                midi.addEvent(juce::MidiMessage::noteOn(1 + random.nextInt(16), note, random.nextFloat()), 0);
                midi.addEvent(
                    juce::MidiMessage::controllerEvent(1, random.nextBool() ? 1 : 12, random.nextInt(128)),
                    n / 3);
                midi.addEvent(juce::MidiMessage::pitchWheel(1, random.nextInt(16384)), n / 2);
                midi.addEvent(juce::MidiMessage::noteOff(1, note), n - 1);
            }
            buffer.setSize(2, n, false, false, true);
            processor.processBlock(buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                {
                    const float x = buffer.getSample(ch, i);
                    if (!(std::abs(x) <= 1.0f))
                        badSamples++;
                }
            if (n > 0)
                blocks++;
        }
    }

    // Blocks with samples: only those take in the on-screen keyboard's pending notes.
    void waitForBlocks(int count)
    {
        const int until = blocks.load() + count;
        while (blocks.load() < until)
            std::this_thread::yield();
    }

    ZoltaProcessor& processor;
    std::atomic<bool> running{true};
    std::atomic<bool> hostMidi{true};
    std::atomic<int> blocks{0};
    std::atomic<int> badSamples{0};
    std::thread thread;
};

// What the message thread does, one action at a time. The pad and stop writes stand in for the editor's
// own (the X/Y pad's mouse handlers and keys, the stop button, the editor's destructor): when the editor
// exists, add actions that call those handlers on a real editor next to these.
struct MessageThreadActions
{
    explicit MessageThreadActions(ZoltaProcessor& p) : processor(p) {}

    void pressOrDrag()
    {
        processor.padNote.exchange(36.0f + 60.0f * random.nextFloat());
        processor.padVowel.exchange(random.nextFloat());
        processor.padActive.exchange(true);
    }
    void release() { processor.padActive.exchange(false); }
    void toggleWithSpace() { processor.padActive.exchange(!processor.padActive.load()); }
    void nudgeWithArrows()
    {
        processor.padNote.exchange(juce::jlimit(36.0f, 96.0f, processor.padNote.load() + 1.0f));
        processor.padVowel.exchange(juce::jlimit(0.0f, 1.0f, processor.padVowel.load() - 0.05f));
    }
    void stop() { processor.stopRequested.exchange(true); }
    void playKey()
    {
        const int note = 36 + random.nextInt(61);
        if (processor.keyboardState.isNoteOn(1, note))
            processor.keyboardState.noteOff(1, note, 0.0f);
        else
            processor.keyboardState.noteOn(1, note, random.nextFloat());
    }
    // As an attachment or a host does it; volume stays audible so the final checks mean something.
    void moveParameter()
    {
        auto* parameter = processor.getParameters()[random.nextInt(10)];
        parameter->setValueNotifyingHost(random.nextFloat());
    }
    void saveAndRestore()
    {
        juce::MemoryBlock blob;
        processor.getStateInformation(blob);
        processor.setStateInformation(blob.getData(), (int)blob.getSize());
    }
    void readDisplay() // the editor's timer and the pad's paint
    {
        displaySum += processor.outputPeak.load() + processor.displayNote.load() +
                      processor.displayVowel.load() + processor.padNote.load() + processor.padVowel.load() +
                      processor.parameters.getRawParameterValue("insect")->load();
    }
    // Lets the parameter tree's timer and posted callbacks run on this thread, as they do in a host.
    void dispatchMessages()
    {
        while (juce::dispatchNextMessageOnSystemQueue(true))
        {
        }
    }

    void any()
    {
        using Action = void (MessageThreadActions::*)();
        static constexpr Action actions[] = {
            &MessageThreadActions::pressOrDrag,     &MessageThreadActions::pressOrDrag,
            &MessageThreadActions::release,         &MessageThreadActions::toggleWithSpace,
            &MessageThreadActions::nudgeWithArrows, &MessageThreadActions::stop,
            &MessageThreadActions::playKey,         &MessageThreadActions::playKey,
            &MessageThreadActions::moveParameter,   &MessageThreadActions::saveAndRestore,
            &MessageThreadActions::readDisplay,     &MessageThreadActions::dispatchMessages,
        };
        (this->*actions[random.nextInt((int)std::size(actions))])();
    }

    ZoltaProcessor& processor;
    juce::Random random{11};
    double displaySum = 0.0;
};

TEST(ZoltaCrossThread, EditorAndHostCallsDuringPlaybackEndInSilenceAfterReleaseAndStop)
{
    ProcessorHarness h;
    auto& p = h.processor;
    MessageThreadActions editor(p);
    AudioThread audio(p);

    for (int i = 0; i < 20000; ++i)
    {
        editor.any();
        std::this_thread::yield();
    }

    // The last release: host MIDI over, pad and keys up; once all that has reached the engine, a stop.
    audio.hostMidi = false;
    for (int note = 0; note < 128; ++note)
        if (p.keyboardState.isNoteOn(1, note))
            p.keyboardState.noteOff(1, note, 0.0f);
    editor.release();
    audio.waitForBlocks(2);
    editor.stop();
    audio.waitForBlocks(2);
    audio.stop();

    EXPECT_FALSE(p.stopRequested.load()) << "the stop was not carried out";
    EXPECT_GT(audio.blocks.load(), 100) << "the threads hardly overlapped";
    EXPECT_EQ(audio.badSamples.load(), 0) << "samples outside -1..1 or not finite";
    EXPECT_TRUE(std::isfinite(editor.displaySum));
    EXPECT_FALSE(p.padActive.load());

    // Consistent afterwards: silent, echoes included, and a new key plays.
    for (int i = 0; i < 170; ++i) // past the longest echo, 1.7 s
    {
        h.run(512);
        ASSERT_EQ(h.peak(), 0.0f) << "block " << i << " after the stop";
    }
    h.set("attack", 0.002f);
    p.keyboardState.noteOn(1, 60, 1.0f);
    h.run(512);
    h.run(512);
    EXPECT_GT(h.peak(), 0.05f);
}
} // namespace
