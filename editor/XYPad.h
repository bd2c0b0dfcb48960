#pragma once

#include "processor/ZoltaProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The playing surface: across chooses the note (36 to 96), up chooses the vowel (0 to 1). It writes the
// processor's pad fields and shows the pad's position while held, else what the processor is playing.
class XYPad final : public juce::Component
{
public:
    explicit XYPad(ZoltaProcessor& processor);
    ~XYPad() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    void focusLost(FocusChangeType cause) override;

    // The playing area inside the frame, below the label strip; the mouse and paint both use it.
    juce::Rectangle<float> padArea() const;
    // "C3  /  MIDI 60" for the note the cursor shows.
    juce::String readoutText() const;

    ZoltaProcessor& processor;

private:
    void playAt(juce::Point<float> position);

    // Space toggles once per press; the key's auto-repeat is ignored until it is released.
    bool spaceDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(XYPad)
};
