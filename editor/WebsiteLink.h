#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The footer link to the product's web page, drawn as underlined centred text.
class WebsiteLink final : public juce::HyperlinkButton
{
public:
    WebsiteLink();
    ~WebsiteLink() override;

    // The shown text: the address without its scheme and without a final slash.
    static juce::String linkText(const juce::String& address);

    float scale = 1.0f; // interface scale, 1 or 2

protected:
    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                     bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WebsiteLink)
};
