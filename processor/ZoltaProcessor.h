#pragma once

#include "engine/InsectSynth.h"

#include <atomic>
#include <juce_audio_processors/juce_audio_processors.h>

// The instrument's audio processor. The seven atomic fields are the only channel between the audio thread
// and the editor; everything else on the audio thread belongs to processBlock.
class ZoltaProcessor final : public juce::AudioProcessor
{
public:
    ZoltaProcessor();
    ~ZoltaProcessor() override = default;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    const juce::String getName() const override { return "Brumex Zolta"; }
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    // The default only clears the buffer, so note-offs and stop requests sent while bypassed would be lost.
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override { return 90.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock& destination) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState parameters;

private:
    InsectSynth synth;

public:
    juce::MidiKeyboardState keyboardState;

    std::atomic<float> outputPeak{0.0f};
    std::atomic<float> displayNote{60.0f};
    std::atomic<float> displayVowel{0.45f};
    std::atomic<float> padVowel{0.45f};
    std::atomic<float> padNote{60.0f};
    std::atomic<bool> padActive{false};
    std::atomic<bool> stopRequested{false};

private:
    void dispatch(const juce::MidiMessage& message);

    // Audio thread only: the pad state last passed to the engine.
    bool lastPadActive = false;
    float lastPadNote = -1.0f;
    float lastPadVowel = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoltaProcessor)
};
