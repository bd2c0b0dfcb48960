/*
 * Records paths with the colour in force when they are filled, and images with their placement,
 * both mapped through the accumulated transform to device coordinates. Setting a fill decides the
 * colour of the paths after it, so call order matters as in real drawing. Clipping, opacity,
 * layers and saved states leave no trace in the record, and the clip bounds stay as constructed.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// A graphics context that keeps what is filled and drawn instead of making pixels, so a test can see
// the order, the shapes and the colours of a drawing.
class RecordingContext final : public juce::LowLevelGraphicsContext
{
public:
    struct Fill
    {
        juce::Path path; // in device coordinates
        juce::Colour colour;
    };
    struct ImageDraw
    {
        juce::Image image;
        juce::AffineTransform transform;
    };

    explicit RecordingContext(juce::Rectangle<int> clipBounds) : clip(clipBounds) {}

    std::vector<Fill> fills;
    std::vector<ImageDraw> images;
    int colourChanges = 0;
    int otherDrawing = 0; // rectangles, lines and glyphs, which the renderer never draws
    juce::Colour colour;

    bool isVectorDevice() const override { return false; }
    void setOrigin(juce::Point<int> o) override { transform = transform.translated(o); }
    // The new transform applies first and those already set after it, so nested calls compose from
    // the inside out.
    void addTransform(const juce::AffineTransform& t) override { transform = t.followedBy(transform); }
    // The determinant is the area scale and its root the length scale: doubling both axes gives 4
    // and returns 2.
    float getPhysicalPixelScaleFactor() override { return std::sqrt(std::abs(transform.getDeterminant())); }
    bool clipToRectangle(const juce::Rectangle<int>&) override { return true; }
    bool clipToRectangleList(const juce::RectangleList<int>&) override { return true; }
    void excludeClipRectangle(const juce::Rectangle<int>&) override {}
    void clipToPath(const juce::Path&, const juce::AffineTransform&) override {}
    void clipToImageAlpha(const juce::Image&, const juce::AffineTransform&) override {}
    bool clipRegionIntersects(const juce::Rectangle<int>&) override { return true; }
    juce::Rectangle<int> getClipBounds() const override { return clip; }
    bool isClipEmpty() const override { return clip.isEmpty(); }
    void saveState() override {}
    void restoreState() override {}
    void beginTransparencyLayer(float) override {}
    void endTransparencyLayer() override {}
    // A call counts even when the colour stays the same.
    void setFill(const juce::FillType& fill) override
    {
        colour = fill.colour;
        ++colourChanges;
    }
    void setOpacity(float) override {}
    void setInterpolationQuality(juce::Graphics::ResamplingQuality) override {}
    void fillRect(const juce::Rectangle<int>&, bool) override { ++otherDrawing; }
    void fillRect(const juce::Rectangle<float>&) override { ++otherDrawing; }
    void fillRectList(const juce::RectangleList<float>&) override { ++otherDrawing; }
    void fillPath(const juce::Path& path, const juce::AffineTransform& t) override
    {
        // The given path is const, so a copy is mapped, first by t and then by the context's own
        // transform.
        juce::Path p(path);
        p.applyTransform(t.followedBy(transform));
        fills.push_back({p, colour});
    }
    void drawImage(const juce::Image& image, const juce::AffineTransform& t) override
    {
        // juce::Image shares its pixels by reference, so later drawing into the same image shows
        // here too.
        images.push_back({image, t.followedBy(transform)});
    }
    void drawLine(const juce::Line<float>&) override { ++otherDrawing; }
    void setFont(const juce::Font& f) override { font = f; }
    const juce::Font& getFont() override { return font; }
    void drawGlyph(int, const juce::AffineTransform&) override { ++otherDrawing; }

    // The corners of a filled triangle, in path order.
    static std::vector<juce::Point<float>> corners(const juce::Path& path)
    {
        std::vector<juce::Point<float>> points;
        // Both element types hold their point in x1, y1. Closing adds no point, so a start, two
        // lines and a close give three corners.
        for (juce::Path::Iterator i(path); i.next();)
            if (i.elementType == juce::Path::Iterator::startNewSubPath ||
                i.elementType == juce::Path::Iterator::lineTo)
                points.push_back({i.x1, i.y1});
        return points;
    }

private:
    juce::Rectangle<int> clip;
    juce::AffineTransform transform;
    juce::Font font;
};
