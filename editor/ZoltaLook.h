#pragma once

#include <functional>
#include <juce_audio_utils/juce_audio_utils.h>

// The program's look: palette colours for the standard widgets, bevelled text buttons, rounded combo
// boxes, flat scrollbars and the swatter-and-mosquito fader. The editor writes `scale` and `rightToLeft`.
class ZoltaLook final : public juce::LookAndFeel_V4
{
public:
    ZoltaLook();
    ~ZoltaLook() override;

    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    // Buttons that size themselves to their text (the device dialog's) leave room for the side insets.
    int getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                        bool shouldDrawButtonAsDown) override;

    // The base's label, with right-to-left text broken into lines before it is reordered.
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                          juce::Slider& slider) override;
    juce::Label* createSliderTextBox(juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override;

    float scale = 1.0f; // interface scale, 1 or 2; multiplies every font height
    bool rightToLeft = false;
    std::function<bool()> highContrast;
    juce::Image swatter, mosquitoUp, mosquitoFlat, mosquitoSplash;

private:
    float buttonFontHeight(int buttonHeight) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoltaLook)
};
