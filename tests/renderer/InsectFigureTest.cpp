#include "renderer/InsectFigure.h"
#include "renderer/InsectAppearance.h"
#include "tests/renderer/PrimitiveRecorder.h"
#include "tests/renderer/RecordingContext.h"
#include <ZoltaResources.h>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace
{
using Kind = PrimitiveRecorder::Kind;
using Primitive = PrimitiveRecorder::Primitive;

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

std::vector<Primitive> figure(float level, float vowel, float phase, bool animate, int insect)
{
    PrimitiveRecorder recorder;
    addInsectFigure(recorder, poseInsect(level, vowel, phase, animate, insect));
    return recorder.primitives;
}

std::vector<Primitive> withColour(const std::vector<Primitive>& all, Kind kind, juce::Colour colour)
{
    std::vector<Primitive> found;
    for (const auto& p : all)
        if (p.kind == kind && p.colour == colour)
            found.push_back(p);
    return found;
}

// The vowel moves the pupils (radii x 0.052) and the glints (0.012); the eyes sit at 0.18 -/+ 0.277.
float pupilShift(const std::vector<Primitive>& all, float radiusX, int side)
{
    std::vector<Primitive> found;
    for (const auto& p : all)
        if (p.kind == Kind::ellipsoid && p.p1.x == radiusX)
            found.push_back(p);
    EXPECT_EQ(found.size(), 2u);
    if (found.size() != 2)
        return std::numeric_limits<float>::quiet_NaN();
    const float glintOffset = radiusX == 0.012f ? -0.016f : 0.0f;
    return found[side < 0 ? 0 : 1].p0.x - (0.18f + 0.277f * (float)side + glintOffset);
}

// The prongs are the last sixteen tubes, eight a side; the end of each prong lies at spread from its root.
float mouthpartSpread(const std::vector<Primitive>& all)
{
    const auto& lastRight = all.back();
    const auto& lastLeft = all[all.size() - 9];
    EXPECT_EQ(lastRight.kind, Kind::tube);
    return 0.5f * (lastRight.p1.x - lastLeft.p1.x) - 0.009f;
}

struct Drawing
{
    std::vector<RecordingContext::Fill> fills;
    size_t images;
    juce::Colour finalColour;
};

Drawing record(juce::Rectangle<int> area, float level, float vowel, float phase, bool animate,
               bool background, int insect)
{
    RecordingContext context(area);
    juce::Graphics g(context);
    drawInsect(g, area, level, vowel, phase, animate, background, insect);
    EXPECT_EQ(context.otherDrawing, 0);
    return {context.fills, context.images.size(), context.colour};
}
} // namespace

TEST(InsectFigure, OffersItsPrimitivesForEveryRow)
{
    for (int insect = 0; insect < 16; ++insect)
    {
        SCOPED_TRACE(insect);
        PrimitiveRecorder recorder;
        addInsectFigure(recorder, poseInsect(0.3f, 0.5f, 1.0f, true, insect));
        const bool antennae = insectAppearances[(size_t)insect].antennaLength > 0.0f;
        const int ellipsoids = recorder.count(Kind::ellipsoid), tubes = recorder.count(Kind::tube);
        const int triangles = recorder.count(Kind::triangle);
        EXPECT_EQ(ellipsoids, antennae ? 20 : 18);
        EXPECT_EQ(tubes, antennae ? 133 : 129);
        EXPECT_EQ(triangles, 64);
        EXPECT_EQ(ellipsoids * 320 + tubes * 32 + triangles, antennae ? 10720 : 9952);
    }
}

TEST(InsectFigure, ClampsTheInsectIndex)
{
    const std::pair<int, int> cases[] = {{INT_MIN, 0}, {-1, 0},  {0, 0},     {7, 7},
                                         {15, 15},     {16, 15}, {1000, 15}, {INT_MAX, 15}};
    for (const auto& [insect, row] : cases)
    {
        SCOPED_TRACE(insect);
        EXPECT_EQ(poseInsect(0.0f, 0.5f, 0.0f, false, insect).insect, row);
        EXPECT_EQ(figure(0.0f, 0.5f, 0.0f, false, insect), figure(0.0f, 0.5f, 0.0f, false, row));
    }
}

TEST(InsectFigure, AtRestIgnoresLevelVowelAndPhase)
{
    const float cases[][3] = {{1.0f, 0.0f, 2.0f},
                              {0.5f, 1.0f, -7.0f},
                              {notANumber, notANumber, notANumber},
                              {infinity, -infinity, infinity}};
    for (const int insect : {0, 5, 13})
    {
        const auto rest = figure(0.0f, 0.5f, 0.0f, false, insect);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(juce::String(insect) + ": " + juce::String(c[0]) + " " + juce::String(c[1]) + " " +
                         juce::String(c[2]));
            const auto pose = poseInsect(c[0], c[1], c[2], false, insect);
            EXPECT_EQ(pose.phase, 0.0f); // so the camera is at phase 0 too
            EXPECT_EQ(figure(c[0], c[1], c[2], false, insect), rest);
        }
    }
}

TEST(InsectFigure, RestPose)
{
    for (int insect = 0; insect < 16; ++insect)
    {
        SCOPED_TRACE(insect);
        const auto& row = insectAppearances[(size_t)insect];
        const auto all = figure(0.0f, 0.5f, 0.0f, false, insect);

        const auto wings = withColour(all, Kind::ellipsoid, row.wingColour);
        ASSERT_EQ(wings.size(), 2u);
        EXPECT_FLOAT_EQ(wings[0].angle, -row.wingAngle);
        EXPECT_FLOAT_EQ(wings[1].angle, row.wingAngle);

        const auto mouth = withColour(all, Kind::ellipsoid, figureColours[10]);
        ASSERT_EQ(mouth.size(), 1u);
        EXPECT_FLOAT_EQ(mouth[0].p1.x, 0.22f);
        EXPECT_FLOAT_EQ(mouth[0].p1.y, 0.14f);
        EXPECT_FLOAT_EQ(mouth[0].p1.z, 0.08f);

        EXPECT_NEAR(mouthpartSpread(all), 0.014f, 1e-6f);
        for (const int side : {-1, 1})
        {
            EXPECT_NEAR(pupilShift(all, 0.052f, side), 0.0f, 1e-6f);
            EXPECT_NEAR(pupilShift(all, 0.012f, side), 0.0f, 1e-6f);
        }
    }
}

TEST(InsectFigure, NonFiniteInputsDrawAsSilenceNeutralVowelAndPhaseZero)
{
    struct Case
    {
        float level, vowel, phase;
        float saneLevel, saneVowel, sanePhase;
    };
    const Case cases[] = {
        {notANumber, 0.3f, 1.0f, 0.0f, 0.3f, 1.0f}, {infinity, 0.3f, 1.0f, 0.0f, 0.3f, 1.0f},
        {-infinity, 0.3f, 1.0f, 0.0f, 0.3f, 1.0f},  {1.0f, notANumber, 1.0f, 1.0f, 0.5f, 1.0f},
        {1.0f, infinity, 1.0f, 1.0f, 0.5f, 1.0f},   {1.0f, 0.3f, notANumber, 1.0f, 0.3f, 0.0f},
        {1.0f, 0.3f, -infinity, 1.0f, 0.3f, 0.0f},  {notANumber, notANumber, notANumber, 0.0f, 0.5f, 0.0f},
    };
    const juce::Rectangle<int> area(0, 0, 300, 200);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.level) + " " + juce::String(c.vowel) + " " + juce::String(c.phase));
        EXPECT_EQ(figure(c.level, c.vowel, c.phase, true, 9),
                  figure(c.saneLevel, c.saneVowel, c.sanePhase, true, 9));

        const auto drawn = record(area, c.level, c.vowel, c.phase, true, false, 9);
        const auto sane = record(area, c.saneLevel, c.saneVowel, c.sanePhase, true, false, 9);
        ASSERT_EQ(drawn.fills.size(), sane.fills.size());
        for (size_t i = 0; i < drawn.fills.size(); ++i)
            ASSERT_EQ(RecordingContext::corners(drawn.fills[i].path),
                      RecordingContext::corners(sane.fills[i].path));
    }
}

TEST(InsectFigure, LevelActsOnlyUpToOneSixth)
{
    const auto full = figure(1.0f / 6.0f, 0.7f, 1.3f, true, 4);
    const auto silent = figure(0.0f, 0.7f, 1.3f, true, 4);
    EXPECT_NE(full, silent);
    EXPECT_EQ(figure(0.5f, 0.7f, 1.3f, true, 4), full);
    EXPECT_EQ(figure(2.0f, 0.7f, 1.3f, true, 4), full);
    EXPECT_EQ(figure(-1.0f, 0.7f, 1.3f, true, 4), silent);
}

TEST(InsectFigure, AnimatedSilenceAtPhaseZeroDiffersFromRestOnlyInTheAntennaTips)
{
    for (const int insect : {0, 4, 13})
    {
        SCOPED_TRACE(insect);
        const float a = insectAppearances[(size_t)insect].antennaLength;
        const auto rest = figure(0.0f, 0.5f, 0.0f, false, insect);
        const auto moving = figure(0.0f, 0.5f, 0.0f, true, insect);
        ASSERT_EQ(rest.size(), moving.size());
        std::vector<size_t> differ;
        for (size_t i = 0; i < rest.size(); ++i)
            if (!(rest[i] == moving[i]))
                differ.push_back(i);
        if (a <= 0.0f)
        {
            EXPECT_TRUE(differ.empty());
            continue;
        }
        // Per side: the outer antenna segment (its tip) and the club on the tip.
        ASSERT_EQ(differ.size(), 4u);
        for (size_t k = 0; k < 4; ++k)
        {
            const auto& r = rest[differ[k]];
            const auto& m = moving[differ[k]];
            const float sway = 0.12f * a * std::sin(k < 2 ? -1.0f : 1.0f);
            const Vec3 restTip = r.kind == Kind::tube ? r.p1 : r.p0;
            const Vec3 movingTip = m.kind == Kind::tube ? m.p1 : m.p0;
            EXPECT_EQ(r.kind, k % 2 == 0 ? Kind::tube : Kind::ellipsoid);
            EXPECT_NEAR(movingTip.y - restTip.y, sway, 1e-6f);
            EXPECT_EQ(movingTip.x, restTip.x);
        }
    }
}

TEST(InsectFigure, VowelMovesPupilsAndSpreadsMouthpartsWithTheLevel)
{
    struct Case
    {
        float vowel, level, shift, spread;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0.025f, 0.014f}, {0.0f, 0.0f, -0.025f, 0.014f}, {0.5f, 1.0f, 0.0f, 0.349f},
        {1.0f, 1.0f, 0.025f, 0.424f}, {0.0f, 1.0f, -0.025f, 0.274f}, {1.0f, 0.1f, 0.025f, 0.26f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.vowel) + " " + juce::String(c.level));
        const auto all = figure(c.level, c.vowel, 0.0f, true, 6);
        for (const int side : {-1, 1})
        {
            EXPECT_NEAR(pupilShift(all, 0.052f, side), c.shift, 1e-6f);
            EXPECT_NEAR(pupilShift(all, 0.012f, side), c.shift, 1e-6f);
        }
        EXPECT_NEAR(mouthpartSpread(all), c.spread, 1e-5f);
    }
}

TEST(InsectFigure, WingsBeatWiderWithTheLevel)
{
    struct Case
    {
        int insect;
        float level, phase, swing;
    };
    const Case cases[] = {
        {0, 0.0f, 0.3f, std::sin(20.0f * 0.3f) * 0.09f},
        {0, 1.0f, 0.3f, std::sin(20.0f * 0.3f) * 0.35f},
        {12, 0.5f, 2.0f, std::sin(7.0f * 2.0f) * 0.35f},
        {12, 0.1f, 2.0f, std::sin(7.0f * 2.0f) * (0.09f + 0.26f * 0.6f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.insect);
        const auto& row = insectAppearances[(size_t)c.insect];
        const auto wings =
            withColour(figure(c.level, 0.5f, c.phase, true, c.insect), Kind::ellipsoid, row.wingColour);
        ASSERT_EQ(wings.size(), 2u);
        EXPECT_NEAR(wings[0].angle, -(row.wingAngle + c.swing), 1e-5f);
        EXPECT_NEAR(wings[1].angle, row.wingAngle + c.swing, 1e-5f);
        // Each wing's tip, where its vein ends, mirrors the other's about x = 0.14.
        const auto veins =
            withColour(figure(c.level, 0.5f, c.phase, true, c.insect), Kind::tube, figureColours[9]);
        ASSERT_EQ(veins.size(), 2u);
        EXPECT_NEAR(veins[0].p1.x - 0.14f, 0.14f - veins[1].p1.x, 1e-5f);
        EXPECT_NEAR(veins[0].p1.y, veins[1].p1.y, 1e-5f);
    }
}

TEST(InsectFigure, OnlyTheBodyIsStriped)
{
    for (int insect = 0; insect < 16; ++insect)
    {
        const auto& row = insectAppearances[(size_t)insect];
        int striped = 0;
        for (const auto& p : figure(0.0f, 0.5f, 0.0f, false, insect))
            if (p.striped)
            {
                ++striped;
                EXPECT_EQ(p.colour, row.bodyColour);
                EXPECT_EQ(p.p1.x, row.bodyRadii.x);
            }
        EXPECT_EQ(striped, 1) << insect;
    }
}

TEST(InsectFigure, HoodRimAlternatesItsColours)
{
    const auto all = figure(0.0f, 0.5f, 0.0f, false, 0);
    std::vector<Primitive> rim;
    for (const auto& p : all)
        if (p.kind == Kind::triangle)
            rim.push_back(p);
    ASSERT_EQ(rim.size(), 64u);
    const std::set<int> outerLight = {0, 3, 6, 9, 12, 15}, innerLight = {2, 3, 6, 7, 10, 11, 14, 15};
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE(i);
        const auto outer = outerLight.count(i) ? figureColours[2] : figureColours[1];
        const auto inner = innerLight.count(i) ? figureColours[2] : figureColours[0];
        EXPECT_EQ(rim[(size_t)i * 4].colour, outer);
        EXPECT_EQ(rim[(size_t)i * 4 + 1].colour, outer);
        EXPECT_EQ(rim[(size_t)i * 4 + 2].colour, inner);
        EXPECT_EQ(rim[(size_t)i * 4 + 3].colour, inner);
    }
}

TEST(InsectFigure, BackgroundIsThePictureThenTheShadow)
{
    const juce::Rectangle<int> area(10, 20, 300, 200);
    for (const bool background : {true, false})
    {
        SCOPED_TRACE(background ? "with background" : "without");
        const auto drawn = record(area, 0.2f, 0.5f, 1.0f, true, background, 3);
        ASSERT_FALSE(drawn.fills.empty());
        EXPECT_EQ(drawn.images, background ? 1u : 0u);
        size_t shadows = 0;
        for (const auto& f : drawn.fills)
            shadows += f.colour == figureColours[11] ? 1 : 0;
        EXPECT_EQ(shadows, background ? 1u : 0u);
        if (background)
        {
            EXPECT_EQ(drawn.fills[0].colour, figureColours[11]);
            const auto bounds = drawn.fills[0].path.getBounds();
            EXPECT_NEAR(bounds.getX(), 121.0f, 1e-3f);
            EXPECT_NEAR(bounds.getY(), 192.0f, 1e-3f);
            EXPECT_NEAR(bounds.getWidth(), 78.0f, 1e-3f);
            EXPECT_NEAR(bounds.getHeight(), 15.0f, 1e-3f);
        }
        EXPECT_EQ(drawn.finalColour, drawn.fills.back().colour);
    }
}

TEST(InsectFigure, NoRoomLeftDrawsNothingVisible)
{
    juce::Image image(juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g(image);
        drawInsect(g, {0, 0, 12, 40}, 1.0f, 0.5f, 1.0f, true, false, 7);
        drawInsect(g, {0, 20, 40, 12}, 1.0f, 0.5f, 1.0f, true, false, 7);
    }
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ(image.getPixelAt(x, y).getAlpha(), 0) << x << ", " << y;
}

// The picture is drawn from a copy already scaled to the area where that cannot be told apart, and from the
// picture itself where the context scales or shows what overhangs the area.
TEST(InsectFigure, BackgroundPixelsMatchThePictureDrawnDirectly)
{
    const auto park = juce::ImageCache::getFromMemory(ZoltaResources::park_png, ZoltaResources::park_pngSize);
    ASSERT_EQ(park.getWidth(), 1881);
    ASSERT_EQ(park.getHeight(), 836);

    struct Case
    {
        juce::Rectangle<int> image, area;
        bool clipToArea;
        float scale;
    };
    const Case cases[] = {
        {{0, 0, 512, 225}, {0, 0, 512, 225}, true, 1.0f},
        {{0, 0, 716, 225}, {0, 0, 716, 225}, true, 1.0f},
        {{0, 0, 1320, 146}, {0, 0, 1320, 146}, true, 1.0f},
        {{0, 0, 340, 260}, {17, 9, 300, 240}, true, 1.0f},   // offset, taller than the picture
        {{0, 0, 340, 260}, {17, 30, 300, 200}, false, 1.0f}, // the overhang shows outside the area
        {{0, 0, 700, 480}, {10, 20, 300, 200}, true, 2.0f},  // interface scale 2
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.area.toString() + " scale " + juce::String(c.scale));
        const auto render = [&](bool direct)
        {
            juce::Image image(juce::Image::RGB, c.image.getWidth(), c.image.getHeight(), true);
            image.clear(image.getBounds(), juce::Colour(0xFF406080));
            juce::Graphics g(image);
            g.addTransform(juce::AffineTransform::scale(c.scale));
            if (c.clipToArea)
                g.reduceClipRegion(c.area);
            if (direct)
            {
                g.drawImage(park, c.area.toFloat(), juce::RectanglePlacement::fillDestination);
                const auto r = c.area.toFloat();
                g.setColour(figureColours[11]);
                g.fillEllipse(r.getX() + 0.5f * r.getWidth() - 0.13f * r.getWidth(),
                              r.getY() + 0.86f * r.getHeight(), 0.26f * r.getWidth(), 0.075f * r.getHeight());
            }
            drawInsect(g, c.area, 1.0f, 0.5f, 0.4f, true, !direct, 11);
            return image;
        };
        // Twice: the first call makes the scaled copy, the second takes it from the cache.
        for (int pass = 0; pass < 2; ++pass)
        {
            SCOPED_TRACE(pass);
            const auto cached = render(false), direct = render(true);
            int largest = 0;
            for (int y = 0; y < cached.getHeight(); ++y)
                for (int x = 0; x < cached.getWidth(); ++x)
                {
                    const auto p = cached.getPixelAt(x, y), q = direct.getPixelAt(x, y);
                    largest = std::max({largest, std::abs(p.getRed() - q.getRed()),
                                        std::abs(p.getGreen() - q.getGreen()),
                                        std::abs(p.getBlue() - q.getBlue())});
                }
            EXPECT_LE(largest, 1); // a sampling position that rounds the other way
        }
    }
}
