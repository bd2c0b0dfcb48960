/*
 * Holds the pixel and lettering helpers behind the drawing code. The blur unpacks an image into
 * interleaved floats, averages along rows and then columns three times, and packs the result back.
 * Lettering goes from a font file to a font to an outline that callers scale and fill like any
 * other shape.
 */
#include "tools/artwork/Paint.h"

#include <vector>

namespace
{
// One running-average pass over n values spaced stride apart, with the edges held.
void boxPass(float* v, int n, int stride, int radius, std::vector<float>& scratch)
{
    // Results wait here because the moving window still needs the old values behind it.
    scratch.resize((size_t)n);
    const float norm = 1.0f / (float)(2 * radius + 1);
    float sum = 0.0f;
    auto at = [&](int i) { return v[(size_t)juce::jlimit(0, n - 1, i) * (size_t)stride]; };
    for (int i = -radius; i <= radius; ++i)
        sum += at(i);
    for (int i = 0; i < n; ++i)
    {
        scratch[(size_t)i] = sum * norm;
        // Slides the window by one. With radius 1 and values 0, 3, 6 the sums run 3, 9, 15, giving
        // 1, 3, 5.
        sum += at(i + radius + 1) - at(i - radius);
    }
    for (int i = 0; i < n; ++i)
        v[(size_t)i * (size_t)stride] = scratch[(size_t)i];
}
} // namespace

void blur(juce::Image& image, int radius)
{
    if (radius <= 0)
        return;
    jassert(image.getFormat() == juce::Image::ARGB);
    const int w = image.getWidth(), h = image.getHeight();
    juce::Image::BitmapData data(image, juce::Image::BitmapData::readWrite);
    // Premultiplied channels, so transparent pixels add no dark fringe.
    std::vector<float> planes((size_t)w * (size_t)h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            auto* p = reinterpret_cast<juce::PixelARGB*>(data.getPixelPointer(x, y));
            float* q = &planes[((size_t)y * (size_t)w + (size_t)x) * 4];
            q[0] = p->getAlpha();
            q[1] = p->getRed();
            q[2] = p->getGreen();
            q[3] = p->getBlue();
        }
    std::vector<float> scratch;
    for (int pass = 0; pass < 3; ++pass)
        for (int c = 0; c < 4; ++c)
        {
            // Neighbours in a row lie 4 floats apart, those in a column w * 4.
            for (int y = 0; y < h; ++y)
                boxPass(&planes[(size_t)y * (size_t)w * 4 + (size_t)c], w, 4, radius, scratch);
            for (int x = 0; x < w; ++x)
                boxPass(&planes[(size_t)x * 4 + (size_t)c], h, w * 4, radius, scratch);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float* q = &planes[((size_t)y * (size_t)w + (size_t)x) * 4];
            auto byte = [](float f) { return (juce::uint8)juce::jlimit(0, 255, juce::roundToInt(f)); };
            const auto a = byte(q[0]);
            auto* p = reinterpret_cast<juce::PixelARGB*>(data.getPixelPointer(x, y));
            // Premultiplied colour may not exceed alpha, and separate rounding could push it one
            // over.
            p->setARGB(a, juce::jmin(a, byte(q[1])), juce::jmin(a, byte(q[2])), juce::jmin(a, byte(q[3])));
        }
}

juce::Font fontFromFile(const juce::String& path, float height)
{
    juce::MemoryBlock data;
    // Stops the program rather than drawing with some other face.
    if (!juce::File(path).loadFileAsData(data))
    {
        std::fprintf(stderr, "cannot read %s\n", path.toRawUTF8());
        std::exit(1);
    }
    return juce::Font(juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize()))
        .withHeight(height);
}

juce::Path textPath(const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    // With the baseline at 0, capitals lie at negative y until the caller moves them.
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath(path);
    return path;
}
