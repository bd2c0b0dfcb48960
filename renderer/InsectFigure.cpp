#include "renderer/InsectFigure.h"

#include "renderer/InsectAppearance.h"
#include "renderer/TriangleList.h"
#include <ZoltaResources.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace
{
class ListSink final : public FigureSink
{
public:
    explicit ListSink(TriangleList& l) : list(l) {}
    void triangle(Vec3 a, Vec3 b, Vec3 c, juce::Colour colour) override
    {
        addTriangle(list, a, b, c, colour);
    }
    void ellipsoid(Vec3 centre, Vec3 radii, juce::Colour colour, float angle, bool striped) override
    {
        addEllipsoid(list, centre, radii, colour, angle, striped);
    }
    void tube(Vec3 from, Vec3 to, float radiusFrom, float radiusTo, juce::Colour colour) override
    {
        addTube(list, from, to, radiusFrom, radiusTo, colour);
    }

private:
    TriangleList& list;
};

// The hood rim's outer outline follows the hood's edge, the inner one the face's; both run clockwise as
// the viewer sees them, from the top, and mirror about the head's midline x = 0.18.
constexpr std::array<Vec3, 16> rimOuter = {{{0.18f, 1.49f, 0.22f},
                                            {0.53f, 1.3f, 0.26f},
                                            {0.84f, 1.0f, 0.3f},
                                            {1.06f, 0.64f, 0.32f},
                                            {1.1f, 0.26f, 0.33f},
                                            {0.98f, -0.11f, 0.32f},
                                            {1.04f, -0.44f, 0.23f},
                                            {0.7f, -0.67f, 0.18f},
                                            {0.18f, -0.75f, 0.19f},
                                            {-0.34f, -0.67f, 0.18f},
                                            {-0.68f, -0.44f, 0.23f},
                                            {-0.62f, -0.11f, 0.32f},
                                            {-0.74f, 0.26f, 0.33f},
                                            {-0.7f, 0.64f, 0.32f},
                                            {-0.48f, 1.0f, 0.3f},
                                            {-0.17f, 1.3f, 0.26f}}};
constexpr std::array<Vec3, 16> rimInner = {{{0.18f, 1.05f, 0.58f},
                                            {0.44f, 1.0f, 0.61f},
                                            {0.61f, 0.84f, 0.68f},
                                            {0.73f, 0.6f, 0.72f},
                                            {0.77f, 0.29f, 0.73f},
                                            {0.68f, 0.04f, 0.73f},
                                            {0.53f, -0.17f, 0.72f},
                                            {0.39f, -0.31f, 0.66f},
                                            {0.18f, -0.4f, 0.64f},
                                            {-0.03f, -0.31f, 0.66f},
                                            {-0.17f, -0.17f, 0.72f},
                                            {-0.32f, 0.04f, 0.73f},
                                            {-0.41f, 0.29f, 0.73f},
                                            {-0.37f, 0.6f, 0.72f},
                                            {-0.25f, 0.84f, 0.68f},
                                            {-0.08f, 1.0f, 0.61f}}};

// Height of the face surface: 0.03 in front of the face ellipsoid, 0.43 outside its outline.
float faceZ(float x, float y)
{
    const float dx = (x - 0.18f) / 0.6f;
    const float dy = (y - 0.38f) / 0.67f;
    return 0.43f + 0.46f * std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
}

// A line drawn on the face, bent to the surface: five tubes of constant radius.
void addStroke(FigureSink& sink, float ux, float uy, float vx, float vy, float radius)
{
    const auto at = [&](float t)
    {
        const float x = ux + t * (vx - ux);
        const float y = uy + t * (vy - uy);
        return Vec3{x, y, faceZ(x, y)};
    };
    for (int k = 0; k < 5; ++k)
        sink.tube(at(0.2f * (float)k), at(0.2f * (float)(k + 1)), radius, radius, figureColours[3]);
}

void addWingVeinLegsAntenna(FigureSink& sink, const InsectAppearance& r, const InsectPose& pose, float side)
{
    const float wing = side * (r.wingAngle + pose.swing);
    const float reach = 1.79f * side * r.wingLength;
    const float tipX = 0.14f + reach * std::cos(wing) - 0.27f * std::sin(wing);
    const float tipY = 0.1f + reach * std::sin(wing) + 0.27f * std::cos(wing);
    sink.ellipsoid({(0.14f + tipX) * 0.5f, (0.1f + tipY) * 0.5f, -0.42f},
                   {1.09f * r.wingLength, r.wingWidth, 0.075f}, r.wingColour, wing, false);
    sink.tube({0.14f, 0.1f, -0.23f}, {tipX, tipY, -0.47f}, 0.022f, 0.008f, figureColours[9]);

    const float len = r.legLength;
    for (int i = 0; i < 3; ++i)
    {
        const float fi = (float)i;
        const float growth = 0.5f * r.legGrowth * fi;
        // The swing moves only the knee: the foot takes it off again.
        const float swing = r.motionAmount * std::sin(9.0f * pose.phase + (fi + 1.0f) * side);
        const Vec3 hip{0.16f + 0.24f * side, -0.42f - 0.07f * fi, -0.18f + 0.08f * fi};
        const Vec3 knee{hip.x + side * len * (0.53f + 0.08f * fi + 0.3f * growth),
                        hip.y - 0.25f * len + swing, hip.z + 0.12f};
        const Vec3 foot{knee.x + side * len * (0.35f + 0.28f * growth),
                        knee.y - (0.33f + 0.05f * fi) * len - swing, knee.z + 0.08f};
        sink.tube(hip, knee, 0.048f + 0.09f * growth, 0.032f + 0.045f * growth, r.legColour);
        sink.tube(knee, foot, 0.032f, 0.014f, figureColours[0]);
    }

    const float a = r.antennaLength;
    if (a > 0.0f)
    {
        const Vec3 base{0.18f + 0.41f * side, 1.06f, 0.12f};
        const Vec3 bend{base.x + 0.41f * side * a, 1.06f + 0.43f * a, 0.01f};
        const Vec3 tip{bend.x + 0.53f * side * a,
                       bend.y + 0.28f * a + 0.12f * a * std::sin(5.0f * pose.phase + side) * pose.anim,
                       -0.04f};
        sink.tube(base, bend, 0.043f, 0.027f, r.legColour);
        sink.tube(bend, tip, 0.027f, 0.012f, r.legColour);
        sink.ellipsoid(tip, {0.031f, 0.033f, 0.027f}, r.accentColour, 0.0f, false);
    }
}

void addHoodRim(FigureSink& sink)
{
    std::array<Vec3, 16> middle;
    for (size_t i = 0; i < middle.size(); ++i)
    {
        middle[i] = rimOuter[i] * 0.58f + rimInner[i] * 0.42f;
        middle[i].z += 0.06f + 0.035f * std::sin(1.4f * (float)i);
    }

    const Vec3 lift{0.0f, 0.0f, 0.014f};
    for (size_t i = 0; i < middle.size(); ++i)
    {
        const size_t j = (i + 1) % middle.size();
        const auto outerColour = i % 3 == 0 ? figureColours[2] : figureColours[1];
        const auto innerColour = i % 4 == 2 || i % 4 == 3 ? figureColours[2] : figureColours[0];
        sink.triangle(rimOuter[i], middle[i], middle[j], outerColour);
        sink.triangle(rimOuter[i], middle[j], rimOuter[j], outerColour);
        sink.triangle(middle[i], rimInner[i], rimInner[j], innerColour);
        sink.triangle(middle[i], rimInner[j], middle[j], innerColour);
        sink.tube(rimOuter[i] + lift, rimOuter[j] + lift, 0.018f, 0.018f, figureColours[4]);
        sink.tube(rimInner[i], rimInner[j], 0.033f, 0.033f, figureColours[3]);
    }
}

void addStrokesEyeCheek(FigureSink& sink, const InsectAppearance& r, const InsectPose& pose, float side)
{
    const float mid = 0.18f;
    addStroke(sink, mid, 0.88f, mid + 0.35f * side, 0.82f, 0.043f);
    addStroke(sink, mid + 0.35f * side, 0.82f, mid + 0.49f * side, 0.65f, 0.038f);
    addStroke(sink, mid, 0.72f, mid + 0.24f * side, 0.68f, 0.043f);
    addStroke(sink, mid + 0.24f * side, 0.68f, mid + 0.29f * side, 0.54f, 0.04f);
    addStroke(sink, mid + 0.51f * side, 0.32f, mid + 0.36f * side, 0.09f, 0.052f);
    addStroke(sink, mid + 0.36f * side, 0.09f, mid + 0.24f * side, -0.15f, 0.041f);

    const float x = mid + 0.277f * side;
    const float z = faceZ(x, 0.421f);
    const float pupil = (pose.vowel - 0.5f) * 0.05f;
    sink.ellipsoid({x, 0.421f, z}, {0.231f, 0.132f, 0.09f}, figureColours[3], 0.22f * side, false);
    sink.ellipsoid({x, 0.424f, z + 0.065f}, {0.201f, 0.095f, 0.049f}, r.accentColour, 0.22f * side, false);
    sink.ellipsoid({x, 0.396f, z + 0.109f}, {0.14f, 0.031f, 0.021f}, figureColours[5], 0.17f * side, false);
    sink.ellipsoid({x + pupil, 0.4f, z + 0.127f}, {0.052f, 0.037f, 0.02f}, figureColours[7], 0.0f, false);
    sink.ellipsoid({x + pupil - 0.016f, 0.414f, z + 0.127f + 0.019f}, {0.012f, 0.01f, 0.008f},
                   figureColours[5], 0.0f, false);

    const float cheekX = mid + 0.42f * side;
    sink.ellipsoid({cheekX, -0.44f, 0.64f}, {0.061f, 0.061f, 0.035f}, figureColours[5], 0.0f, false);
    sink.tube({cheekX, -0.44f, 0.669f}, {cheekX + 0.09f * side, -0.73f, 0.75f}, 0.026f, 0.017f,
              figureColours[4]);
}

void addMouthparts(FigureSink& sink, const InsectPose& pose)
{
    const float spread = 0.014f + pose.flap * (0.26f + 0.15f * pose.vowel);
    for (const float side : {-1.0f, 1.0f})
    {
        const auto at = [&](float t) {
            return Vec3{0.18f + 0.009f * side + side * spread * t, 0.3f - 0.91f * t, 0.92f + 0.32f * t};
        };
        for (int j = 0; j < 8; ++j)
        {
            const float t0 = (float)j / 8.0f, t1 = (float)(j + 1) / 8.0f;
            sink.tube(at(t0), at(t1), 0.175f - 0.153f * t0, 0.175f - 0.153f * t1,
                      j % 2 == 0 ? figureColours[3] : figureColours[5]);
        }
    }
}

// The picture at the area's size, kept in the image cache next to the decoded picture.
juce::Image scaledPark(const juce::Image& park, int width, int height)
{
    // Bit 62 keeps these keys apart from the cache's own, which are data addresses or file hashes.
    const auto key = (juce::int64(1) << 62) | (juce::int64(width) << 31) | juce::int64(height);
    auto scaled = juce::ImageCache::getFromHashCode(key);
    if (!scaled.isValid())
    {
        scaled = juce::Image(park.getFormat(), width, height, true);
        {
            juce::Graphics g(scaled);
            g.drawImage(park, scaled.getBounds().toFloat(), juce::RectanglePlacement::fillDestination);
        }
        juce::ImageCache::addImageToCache(scaled, key);
    }
    return scaled;
}

// Scaling the large picture down costs more than the whole rest of the background. A copy already scaled
// to the area looks the same when the context only translates (at the default resampling quality) and shows
// nothing outside the area, where the picture overhangs: its pixels differ from a direct drawing by at most
// one level, where a sampling position rounds the other way.
void drawPark(juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto park = juce::ImageCache::getFromMemory(ZoltaResources::park_png, ZoltaResources::park_pngSize);
    if (!park.isValid())
        return;

    auto& context = g.getInternalContext();
    if (area.isEmpty() || context.isVectorDevice() || context.getPhysicalPixelScaleFactor() != 1.0f ||
        !area.contains(g.getClipBounds()))
        g.drawImage(park, area.toFloat(), juce::RectanglePlacement::fillDestination);
    else
        g.drawImageAt(scaledPark(park, area.getWidth(), area.getHeight()), area.getX(), area.getY());
}

void drawBackground(juce::Graphics& g, juce::Rectangle<int> area)
{
    drawPark(g, area);
    const auto r = area.toFloat();
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    g.setColour(figureColours[11]);
    g.fillEllipse(x + 0.5f * w - 0.13f * w, y + 0.86f * h, 0.26f * w, 0.075f * h);
}
} // namespace

InsectPose poseInsect(float level, float vowel, float phase, bool animate, int insect)
{
    // A NaN would pass every clamp below and turn each depth into NaN.
    if (!std::isfinite(level))
        level = 0.0f;
    if (!std::isfinite(vowel))
        vowel = 0.5f;
    if (!std::isfinite(phase))
        phase = 0.0f;
    if (!animate)
    {
        vowel = 0.5f;
        phase = 0.0f;
    }

    InsectPose pose;
    pose.insect = std::clamp(insect, 0, 15);
    pose.flap = animate ? std::clamp(6.0f * level, 0.0f, 1.0f) : 0.0f;
    pose.vowel = vowel;
    pose.phase = phase;
    pose.swing =
        std::sin(insectAppearances[(size_t)pose.insect].wingbeatRate * phase) * (0.09f + 0.26f * pose.flap);
    pose.anim = animate ? 1.0f : 0.0f;
    return pose;
}

void addInsectFigure(FigureSink& sink, const InsectPose& pose)
{
    const auto& r = insectAppearances[(size_t)pose.insect];

    for (const float side : {-1.0f, 1.0f})
        addWingVeinLegsAntenna(sink, r, pose, side);

    sink.ellipsoid({0.03f, -0.77f, -0.31f}, r.bodyRadii, r.bodyColour, 0.15f, true);
    sink.ellipsoid({0.18f, 0.34f, -0.04f}, {0.87f, 0.98f, 0.51f}, figureColours[1], 0.0f, false);
    sink.ellipsoid({0.18f, 0.38f, 0.4f}, {0.6f, 0.67f, 0.46f}, figureColours[5], 0.0f, false);
    addHoodRim(sink);
    addStroke(sink, 0.18f, 1.02f, 0.18f, 0.58f, 0.045f);

    for (const float side : {-1.0f, 1.0f})
        addStrokesEyeCheek(sink, r, pose, side);

    sink.ellipsoid({0.18f, 0.06f, 0.87f}, {0.22f + 0.1f * pose.flap, 0.14f + 0.06f * pose.flap, 0.08f},
                   figureColours[10], 0.0f, false);
    addMouthparts(sink, pose);
}

void drawInsect(juce::Graphics& g, juce::Rectangle<int> area, float level, float vowel, float phase,
                bool animate, bool background, int insect)
{
    if (background)
        drawBackground(g, area);

    const auto pose = poseInsect(level, vowel, phase, animate, insect);
    TriangleList list;
    setUpCamera(list, area, pose.phase, insectAppearances[(size_t)pose.insect].motionAmount);
    ListSink sink(list);
    addInsectFigure(sink, pose);
    paintTriangles(list, g);
}
