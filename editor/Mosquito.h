#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The animated insect over the park. The editor's timer writes the fields; paint hands them to the renderer.
class Mosquito final : public juce::Component
{
public:
    Mosquito();
    ~Mosquito() override;

    void paint(juce::Graphics& g) override;

    float level = 0.0f;  // output peak: wing beat, mouth and mouthpart spread
    float vowel = 0.5f;  // 0..1: mouthparts and pupils
    float phase = 0.0f;  // animation phase, 0 to 100 pi
    int insectIndex = 0; // 0..15
    bool animate = true; // off draws the insect at rest

private:
    // The image cache forgets a picture nobody else holds after a few seconds; without this reference the
    // first repaint after a quiet spell would decode the large park picture again on the message thread.
    juce::Image park;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Mosquito)
};

// The standalone window's icon: the first insect at rest on the darkest palette colour, 256 x 256.
juce::Image makeInsectIcon();
