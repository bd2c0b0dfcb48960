/*
 * Draws sheets of sample pictures in memory and returns them as images. One sheet scales a single
 * picture into several boxes, another lays out faders in a grid by calling drawFader for each
 * cell, and a third function enlarges a finished image. Nothing is shared between calls; each
 * builds its own image and Graphics.
 */
#include "tools/artwork/Preview.h"
#include "tools/artwork/Paint.h"

namespace
{
using namespace palette;

// One vertical fader in the slider area (x, y, width, height) at value proportion v.
void drawFader(juce::Graphics& g, juce::Rectangle<float> area, float v, bool enabled,
               const juce::Image& swatter, const juce::Image& up, const juce::Image& flat,
               const juce::Image& splash)
{
    const float x = area.getX(), y = area.getY(), width = area.getWidth(), height = area.getHeight();
    const float tw = juce::jmin(width - 4.0f, 108.0f);
    // The panel is centred in the area and reaches 8 pixels past it above and below, so callers
    // must leave that room. A width of 190 gives the capped 108, a width of 40 gives 36.
    const juce::Rectangle<float> q(x + (width - tw) / 2.0f, y - 8.0f, tw, height + 16.0f);
    g.setColour(abyss);
    g.fillRoundedRectangle(q, 5.0f);
    g.setColour(slate);
    g.drawRoundedRectangle(q.reduced(0.75f), 5.0f, 1.0f);
    const float gx = q.getX() + tw - 8.0f;
    g.fillRect((float)juce::roundToInt(gx), y, 1.0f, height);
    g.setColour(enabled ? ice : mist);
    g.fillRoundedRectangle(gx - 1.0f, y + (1.0f - v) * height, 2.0f, v * height, 1.0f);
    g.fillEllipse(gx - 2.5f, y + (1.0f - v) * height - 2.5f, 5.0f, 5.0f);
    const float ix = q.getX() + 5.0f, iw = juce::jmax(juce::jmax(tw - 14.0f, 0.0f) - 5.0f, 0.0f);
    const float gy = q.getBottom() - 4.0f;
    g.setColour(slate);
    g.fillRect(ix + 1.0f, (float)juce::roundToInt(gy), iw - 1.0f, 1.0f);

    const float opacity = enabled ? 1.0f : 0.55f;
    g.setOpacity(opacity);
    // The pose changes only over the lowest quarter of the range. The flat picture gives way to
    // the upright one at d = 0.38, which is v = 0.095, while the size goes from 38 x 10 to 29 x
    // 26.
    const float d = juce::jlimit(0.0f, 1.0f, 4.0f * v);
    const float mw = 38.0f - 9.0f * d, mh = 10.0f + 16.0f * d, cx = ix + 0.33f * iw;
    g.drawImage(d < 0.38f ? flat : up, {cx - mw / 2.0f, gy - mh, mw, mh},
                juce::RectanglePlacement::stretchToFit);
    const float sh = juce::jmin(0.38f * (height + 16.0f), 30.0f), y0 = gy - sh + 1.0f;
    // At v = 0 the swatter's box ends one pixel below the ground line; at v = 1 its top is 3
    // pixels inside the panel.
    const float top = y0 + v * (q.getY() + 3.0f - y0);
    g.drawImage(swatter, {ix, top, iw, sh}, juce::RectanglePlacement::centred);
    // The splash fades out by v = 1/18: at 0.03 the factor is 0.46, at 0.07 it is already 0.
    g.setOpacity(juce::jlimit(0.0f, 1.0f, 1.0f - 18.0f * v) * (enabled ? 0.98f : 0.55f));
    g.drawImage(splash, {cx - 29.0f, gy - 17.0f, 58.0f, 22.0f}, juce::RectanglePlacement::stretchToFit);
    g.setOpacity(1.0f);
}
} // namespace

juce::Image previewScaled(const juce::Image& image, std::initializer_list<juce::Rectangle<int>> boxes,
                          juce::RectanglePlacement placement, juce::Colour backdrop)
{
    // Only the sizes of the boxes count, not their positions. Boxes of 20 x 30 and 40 x 10 give a
    // sheet of 84 x 46.
    int width = 8, height = 0;
    for (auto& b : boxes)
    {
        width += b.getWidth() + 8;
        height = juce::jmax(height, b.getHeight() + 16);
    }
    juce::Image sheet(juce::Image::ARGB, width, height, true);
    juce::Graphics g(sheet);
    g.fillAll(backdrop);
    int x = 8;
    for (auto& b : boxes)
    {
        g.saveState();
        // A placement that fills the box may draw past its edges, so each picture is clipped. The
        // clip can only shrink, hence the saved state around it.
        g.reduceClipRegion(x, 8, b.getWidth(), b.getHeight());
        g.drawImage(image, juce::Rectangle<int>(x, 8, b.getWidth(), b.getHeight()).toFloat(), placement);
        g.restoreState();
        x += b.getWidth() + 8;
    }
    return sheet;
}

juce::Image previewFaders(const juce::Image& swatter, const juce::Image& mosquitoUp,
                          const juce::Image& mosquitoFlat, const juce::Image& splash)
{
    const float values[] = {0.0f, 0.03f, 0.07f, 0.1f, 0.18f, 0.25f, 0.5f, 1.0f};
    const int widths[] = {190, 120, 40};
    juce::Image sheet(juce::Image::ARGB, 10 * 194 + 8, 3 * 110 + 8, true);
    juce::Graphics g(sheet);
    g.fillAll(panel);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 10; ++i)
        {
            const bool enabled = i < 8;
            // The last two columns are the disabled ones, at 0 and 0.5; values has no entries for
            // them.
            const float v = enabled ? values[i] : (i == 8 ? 0.0f : 0.5f);
            drawFader(g, {8.0f + (float)i * 194.0f, 20.0f + (float)row * 110.0f, (float)widths[row], 73.0f},
                      v, enabled, swatter, mosquitoUp, mosquitoFlat, splash);
        }
    return sheet;
}

juce::Image magnified(const juce::Image& image, int factor)
{
    juce::Image big(juce::Image::ARGB, image.getWidth() * factor, image.getHeight() * factor, true);
    juce::Graphics g(big);
    // Low quality takes the nearest pixel, which keeps the enlarged squares sharp instead of
    // blending neighbours.
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed(image, juce::AffineTransform::scale((float)factor));
    return big;
}
