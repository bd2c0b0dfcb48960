#include "editor/WebsiteLink.h"

#include "editor/MakeFont.h"
#include "editor/Palette.h"

juce::String WebsiteLink::linkText(const juce::String& address)
{
    auto text = address.contains("://") ? address.fromFirstOccurrenceOf("://", false, false) : address;
    return text.endsWithChar('/') ? text.dropLastCharacters(1) : text;
}

WebsiteLink::WebsiteLink() : HyperlinkButton(linkText(ZOLTA_WEBSITE), juce::URL(ZOLTA_WEBSITE))
{
    setTitle(getButtonText());
}

WebsiteLink::~WebsiteLink() = default;

void WebsiteLink::paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                              bool shouldDrawButtonAsDown)
{
    const auto colour = shouldDrawButtonAsDown          ? Palette::mist
                        : shouldDrawButtonAsHighlighted ? Palette::cream
                                                        : Palette::ice;
    const auto b = getLocalBounds();
    auto linkFont = makeFont(13.0f * scale);
    linkFont.setUnderline(true);
    g.setColour(colour);
    g.setFont(linkFont);
    g.drawFittedText(
        getButtonText(),
        {b.getX() + 7, b.getY() + 3, juce::jmax(b.getWidth() - 14, 0), juce::jmax(b.getHeight() - 6, 0)},
        juce::Justification::centred, 2, 0.82f);

    if (hasKeyboardFocus(true))
        g.drawRoundedRectangle(juce::Rectangle<int>(b.getX() + 3, b.getY() + 3,
                                                    juce::jmax(b.getWidth() - 6, 0),
                                                    juce::jmax(b.getHeight() - 6, 0))
                                   .toFloat(),
                               3.0f, 1.5f);
}
