#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

// The on-screen keyboard: notes 36 to 96 played into the processor's keyboard state.
class ZoltaKeyboard final : public juce::MidiKeyboardComponent
{
public:
    explicit ZoltaKeyboard(juce::MidiKeyboardState& keyboardState);
    ~ZoltaKeyboard() override;

    void paintOverChildren(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoltaKeyboard)
};
