#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

// The maker's two marks. The footer shows them 29 pixels square, some forty times smaller than drawn, so each
// is a few bold shapes on a badge of its own colour, with no line thinner than about a seventeenth of the
// picture.

namespace
{
using juce::Colour;
using palette::cream;
using palette::night;

constexpr float size = 1254.0f, mid = size * 0.5f;

// A soft shadow inside the badge's lower edge and a sheen on its upper half give it some body.
void shadeBadge(juce::Graphics& g, const juce::Path& badge)
{
    g.saveState();
    g.reduceClipRegion(badge);
    g.setGradientFill(
        juce::ColourGradient(Colour(0x30ffffff), 0.0f, 0.0f, Colour(0x00ffffff), 0.0f, mid, false));
    g.fillRect(0.0f, 0.0f, size, mid);
    g.restoreState();
}
} // namespace

// The studio mark: a round teal badge holding a sound wave of five rounded bars inside a ring.
juce::Image drawStudio()
{
    juce::Image image(juce::Image::ARGB, (int)size, (int)size, true);
    juce::Graphics g(image);
    juce::Path badge;
    badge.addEllipse(24.0f, 24.0f, size - 48.0f, size - 48.0f);
    juce::ColourGradient teal(Colour(0xff3f7486), mid * 0.6f, mid * 0.5f, Colour(0xff173039), mid, size,
                              true);
    g.setGradientFill(teal);
    g.fillPath(badge);
    shadeBadge(g, badge);
    g.setColour(cream);
    g.drawEllipse(110.0f, 110.0f, size - 220.0f, size - 220.0f, 64.0f);

    const float heights[] = {300.0f, 560.0f, 760.0f, 560.0f, 300.0f};
    const float barWidth = 104.0f, gap = 58.0f, left = mid - (5.0f * barWidth + 4.0f * gap) * 0.5f;
    for (int i = 0; i < 5; ++i)
    {
        const float h = heights[i], x = left + (float)i * (barWidth + gap);
        g.setColour(i == 2 ? palette::tan : cream);
        g.fillRoundedRectangle(x, mid - h * 0.5f, barWidth, h, barWidth * 0.5f);
    }
    return image;
}

// The brand mark: a bold serif Q on a rounded tan square.
juce::Image drawBrand()
{
    juce::Image image(juce::Image::ARGB, (int)size, (int)size, true);
    juce::Graphics g(image);
    juce::Path badge;
    badge.addRoundedRectangle(24.0f, 24.0f, size - 48.0f, size - 48.0f, 260.0f);
    g.setGradientFill(
        juce::ColourGradient(Colour(0xffedc09c), 0.0f, 0.0f, Colour(0xffb06c47), 0.0f, size, false));
    g.fillPath(badge);
    shadeBadge(g, badge);

    auto q = textPath(fontFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", 1000.0f), "Q");
    q.applyTransform(q.getTransformToScaleToFit(200.0f, 170.0f, 800.0f, 930.0f, true));
    g.setColour(night);
    g.fillPath(q);
    return image;
}
