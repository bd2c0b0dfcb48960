#pragma once

#include <juce_graphics/juce_graphics.h>

// Colours of the editor the pictures sit in, so they match it.
namespace palette
{
const juce::Colour night(0xff212933), panel(0xff252e37), cream(0xfff3eee4), mist(0xffbdc9cd),
    slate(0xff65747e), ice(0xffb6d7df), abyss(0xff182128), tan(0xffdfac8e);
}

// Blurs an ARGB image in place: three box passes each way, close to a Gaussian.
void blur(juce::Image& image, int radius);

// Draws into a transparent layer as large as the target, blurs it and composites it over the target.
// scale < 1 draws the layer smaller and stretches it back, for very soft things such as clouds.
template <typename Draw>
void drawSoft(juce::Graphics& g, int width, int height, int radius, Draw&& draw, float scale = 1.0f)
{
    const int lw = juce::roundToInt((float)width * scale), lh = juce::roundToInt((float)height * scale);
    juce::Image layer(juce::Image::ARGB, lw, lh, true);
    {
        juce::Graphics lg(layer);
        lg.addTransform(juce::AffineTransform::scale(scale));
        draw(lg);
    }
    blur(layer, radius);
    g.setOpacity(1.0f);
    g.drawImage(layer, juce::Rectangle<float>(0.0f, 0.0f, (float)width, (float)height),
                juce::RectanglePlacement::stretchToFit);
}

// A face read from a font file installed on this machine (fonts-roboto-unhinted, fonts-dejavu-core), so the
// lettering does not depend on which fonts the system's font matching would pick.
juce::Font fontFromFile(const juce::String& path, float height);

// Lays out one line of text at the origin (baseline y 0) and returns its outline.
juce::Path textPath(const juce::Font& font, const juce::String& text);
