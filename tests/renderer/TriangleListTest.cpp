/*
 * Checks triangle lists from camera set-up through projection, culling and shading to painting.
 * The geometry tests add faces, ellipsoids or tubes to a list and read back the projected
 * triangles it kept; the painting tests mostly fill the list by hand, paint it through a
 * RecordingContext and read the recorded fills. Expected values follow an eye at z = 5.2 on the
 * view axis, with y up in the model but down in pixels.
 */
#include "renderer/TriangleList.h"
#include "renderer/InsectAppearance.h"
#include "tests/renderer/RecordingContext.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// No yaw, no bob; a model unit at z' = 0 spans 100 pixels around (100, 100).
TriangleList straightCamera()
{
    TriangleList list;
    list.centre = {100.0f, 100.0f};
    // A point lands at centre + (x, -y) * scale / (5.2 - z), so at z = 0 one unit is 520 / 5.2 =
    // 100 pixels. Yaw and bob keep the list's defaults.
    list.scale = 520.0f;
    return list;
}

Vec3 normalised(Vec3 v)
{
    return v / length(v);
}

// A small face at p whose normal (b - a) x (c - a) is n.
void addFaceWithNormal(TriangleList& list, Vec3 p, Vec3 n, juce::Colour colour)
{
    // The helper must not be nearly parallel to n, or the cross product is close to zero and can't
    // be normalised. The 0.9 limit assumes that n has unit length.
    const Vec3 helper = std::abs(n.x) < 0.9f ? Vec3{1.0f, 0.0f, 0.0f} : Vec3{0.0f, 1.0f, 0.0f};
    const Vec3 t1 = normalised(cross(n, helper));
    const Vec3 t2 = cross(n, t1);
    // t1 x t2 = t1 x (n x t1) = n, since t1 is a unit vector at right angles to n. For n = (0, 0,
    // 1), t1 is (0, 1, 0) and t2 is (-1, 0, 0).
    addTriangle(list, p, p + t1 * 0.1f, p + t2 * 0.1f, colour);
}

void expectNear(juce::Point<float> actual, juce::Point<float> expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

std::vector<RecordingContext::Fill> paint(TriangleList& list)
{
    RecordingContext context({0, 0, 400, 400});
    juce::Graphics g(context);
    paintTriangles(list, g);
    return context.fills;
}
} // namespace

TEST(TriangleList, CameraFitsTheAreaAndSwaysWithThePhase)
{
    const float pi = juce::MathConstants<float>::pi;
    struct Case
    {
        juce::Rectangle<int> area;
        float phase, motion;
        juce::Point<float> centre;
        float scale, yaw, bob;
    };
    // The scales fit the smaller of (width - 12) * 1.07 and (height - 12) * 1.67: 348 * 1.07 =
    // 372.36 in the first row, 213 * 1.67 = 355.71 in the second. A side of 12 leaves 0. The yaws
    // fit -0.15 + 0.2 * sin(2 * phase), and the bobs follow sin(3 * phase).
    const Case cases[] = {
        {{-52, -43, 360, 342}, 0.0f, 0.0f, {128.0f, 128.0f}, 372.36f, -0.15f, 0.0f},
        {{0, 0, 716, 225}, 0.0f, 0.27f, {358.0f, 112.5f}, 355.71f, -0.15f, 0.0f}, // height limits
        {{0, 0, 12, 100}, 0.0f, 0.0f, {6.0f, 50.0f}, 0.0f, -0.15f, 0.0f},         // no width left
        {{5, 5, 200, 12}, 0.0f, 0.0f, {105.0f, 11.0f}, 0.0f, -0.15f, 0.0f},       // no height left
        {{0, 0, 100, 100}, pi / 4.0f, 0.13f, {50.0f, 50.0f}, 94.16f, 0.05f, 0.1255f * std::sqrt(0.5f)},
        {{0, 0, 100, 100}, pi / 2.0f, 0.13f, {50.0f, 50.0f}, 94.16f, -0.15f, -0.1255f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.area.toString() + " phase " + juce::String(c.phase));
        TriangleList list;
        // Left-over triangles show whether setUpCamera empties the list; it must also reserve room
        // for at least 1800.
        list.triangles.resize(5);
        setUpCamera(list, c.area, c.phase, c.motion);
        expectNear(list.centre, c.centre, 1e-4f);
        EXPECT_NEAR(list.scale, c.scale, 1e-3f);
        EXPECT_NEAR(list.yawCos, std::cos(c.yaw), 1e-6f);
        EXPECT_NEAR(list.yawSin, std::sin(c.yaw), 1e-6f);
        EXPECT_NEAR(list.bob, c.bob, 1e-6f);
        EXPECT_TRUE(list.triangles.empty());
        EXPECT_GE(list.triangles.capacity(), 1800u);
    }
}

TEST(TriangleList, ProjectsTurnedAndLiftedPointsInPerspective)
{
    const float pi = juce::MathConstants<float>::pi;
    struct Case
    {
        const char* name;
        float yaw, bob;
        Vec3 a, b, c;
        juce::Point<float> expected; // where a lands
    };
    // Only a is under test; b and c give the face a front turned to the eye so that it is kept. At
    // z = 2.6 one unit is 520 / 2.6 = 200 pixels, so (0.5, -0.5) lands 100 right of the centre and
    // 100 below it.
    const Case cases[] = {
        {"unit point at depth 0", 0.0f, 0.0f, {1, 1, 0}, {1.1f, 1, 0}, {1, 1.1f, 0}, {200.0f, 0.0f}},
        {"halfway to the eye doubles",
         0.0f,
         0.0f,
         {0.5f, -0.5f, 2.6f},
         {0.6f, -0.5f, 2.6f},
         {0.5f, -0.4f, 2.6f},
         {200.0f, 200.0f}},
        {"bob lifts", 0.0f, 0.5f, {0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {100.0f, 50.0f}},
        // A positive yaw turns the front toward +x: (0, 0, 1) comes to (1, 0, 0).
        {"yaw turns front to +x", pi / 2.0f, 0.0f, {0, 0, 1}, {0, 0, 1.1f}, {0, 0.1f, 1}, {200.0f, 100.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto list = straightCamera();
        list.yawCos = std::cos(c.yaw);
        list.yawSin = std::sin(c.yaw);
        list.bob = c.bob;
        addTriangle(list, c.a, c.b, c.c, juce::Colours::red);
        ASSERT_EQ(list.triangles.size(), 1u);
        expectNear(list.triangles[0].a, c.expected, 1e-3f);
    }
}

TEST(TriangleList, KeepsOnlyFacesTurnedToTheEyeAndInFrontOfIt)
{
    struct Case
    {
        const char* name;
        Vec3 a, b, c;
        bool kept;
    };
    // A face is kept if its normal has a positive dot product with the vector from the face to the
    // eye: seen only in perspective, (1, 0, 0) . (1, 0, 5.2) = 1. The cases with a vertex on or
    // behind the eye plane pass that test too, so they need the separate depth check, without
    // which the projection would divide by zero or a negative number. Comparisons with NaN are
    // false, so keeping a face must depend on a comparison being true.
    const Case cases[] = {
        {"facing the eye", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, true},
        {"turned away", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, false},
        {"two equal vertices", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, false},
        {"edge-on to the eye", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, false},
        {"edge-on, other winding", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, false},
        // Its normal is at right angles to the view axis, but the eye point sees its front.
        {"seen only in perspective", {-1, 0, 0}, {-1, 1, 0}, {-1, 0, 1}, true},
        {"just in front of the eye plane", {0, 0, 0}, {1, 0, 0}, {0, 1, 5.1f}, true},
        {"vertex on the eye plane", {0, 0, 0}, {1, 0, 0}, {0, 1, 5.2f}, false},
        {"vertex behind the eye", {0, 0, 0}, {1, 0, 0}, {0, 1, 6}, false},
        {"wholly behind the eye, facing it", {0, 0, 6}, {0, 1, 6}, {1, 0, 6}, false},
        {"not a number", {notANumber, 0, 0}, {1, 0, 0}, {0, 1, 0}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto list = straightCamera();
        addTriangle(list, c.a, c.b, c.c, juce::Colours::red);
        ASSERT_EQ(list.triangles.size(), c.kept ? 1u : 0u);
        if (c.kept)
        {
            const auto& t = list.triangles[0];
            for (auto p : {t.a, t.b, t.c})
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_FLOAT_EQ(t.depth, (c.a.z + c.b.z + c.c.z) / 3.0f);
        }
    }
}

TEST(TriangleList, ShadesByTheFixedLight)
{
    const Vec3 light{-0.4f, 0.57f, 0.71f};
    const auto base = juce::Colour(0x80806040); // half brightness, so no amount here reaches the cap
    struct Case
    {
        const char* name;
        Vec3 position, normal;
        float amount;
    };
    // The amount is 0.59 plus 0.55 times normal . light, with a negative product counted as 0. The
    // brightest case gives about 0.994 * 0.55 + 0.59 = 1.137, taking the base from 0.50 to 0.57.
    // The last two faces are moved off the origin because there the eye would not see their fronts
    // and they would be culled.
    const Case cases[] = {
        {"facing the viewer", {0, 0, 0}, {0, 0, 1}, 0.71f * 0.55f + 0.59f},
        {"along the light", {0, 0, 0}, normalised(light), length(light) * 0.55f + 0.59f},
        {"against the light", {-10, 10, 0}, normalised(light * -1.0f), 0.59f},
        {"facing down", {0, 1, 0}, {0, -1, 0}, 0.59f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto list = straightCamera();
        addFaceWithNormal(list, c.position, c.normal, base);
        ASSERT_EQ(list.triangles.size(), 1u);
        EXPECT_EQ(list.triangles[0].colour, base.withMultipliedBrightness(c.amount));
        EXPECT_EQ(list.triangles[0].colour.getAlpha(), 0x80);
    }
}

TEST(TriangleList, EllipsoidStripesBands147FromTheBottom)
{
    const auto red = juce::Colour(0xFFC04040);
    for (const bool striped : {false, true})
    {
        SCOPED_TRACE(striped ? "striped" : "plain");
        // Far away and unturned, a pixel is about one model unit and y = -pixel y.
        TriangleList list;
        list.scale = 105.2f;
        addEllipsoid(list, {0.0f, 0.0f, -100.0f}, {1.0f, 1.0f, 1.0f}, red, 0.0f, striped);

        std::set<int> bands, stripedBands;
        for (const auto& t : list.triangles)
        {
            const float y = -(t.a.y + t.b.y + t.c.y) / 3.0f;
            const float latitude = std::asin(juce::jlimit(-1.0f, 1.0f, y));
            // Splits -pi/2..pi/2 into ten equal bands: y = -0.5 is latitude -pi/6, and (-1/6 +
            // 0.5) * 10 = 3.33 falls in band 3.
            const int band = (int)std::floor((latitude / juce::MathConstants<float>::pi + 0.5f) * 10.0f);
            bands.insert(band);
            // The stripe colour is a dark blue; the given colour is red. Shading keeps which is which.
            if (t.colour.getBlue() > t.colour.getRed())
                stripedBands.insert(band);
        }
        EXPECT_EQ(bands, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(stripedBands, striped ? std::set<int>({1, 4, 7}) : std::set<int>());
    }
}

TEST(TriangleList, EllipsoidAngleTurnsXTowardY)
{
    auto list = straightCamera();
    // The long axis ends near (cos 0.3, sin 0.3) = (0.96, 0.30), about 30 pixels above the centre.
    // Turned the other way, it would end as far below.
    addEllipsoid(list, {0, 0, 0}, {1.0f, 0.1f, 0.1f}, juce::Colours::red, 0.3f, false);
    ASSERT_FALSE(list.triangles.empty());
    juce::Point<float> rightmost{-1e9f, 0.0f};
    for (const auto& t : list.triangles)
        for (auto p : {t.a, t.b, t.c})
            if (p.x > rightmost.x)
                rightmost = p;
    EXPECT_LT(rightmost.y, list.centre.y - 20.0f); // pixel y is down: the +x end has risen
}

TEST(TriangleList, TubeShowsItsNearCapAndNothingWhenDegenerate)
{
    struct Case
    {
        const char* name;
        Vec3 from, to;
        float radiusFrom, radiusTo;
        size_t faces;
    };
    // Zero length leaves no axis and zero radii no area, so neither may add a face. In the last
    // two cases the near cap is at z = 1, once at the to end and once at the from end, so both
    // caps must face outward.
    const Case cases[] = {
        {"zero length", {0.2f, 0.1f, 0}, {0.2f, 0.1f, 0}, 0.1f, 0.1f, 0},
        {"zero radii", {-1, 0, 0}, {1, 0.3f, 0.2f}, 0.0f, 0.0f, 0},
        {"zero length and radii", {0, 0, 0}, {0, 0, 0}, 0.0f, 0.0f, 0},
        // Pointing at the eye, its sides are edge-on or turned away and its far cap is hidden.
        {"toward the eye", {0, 0, 0}, {0, 0, 1}, 0.3f, 0.3f, 8},
        {"away from the eye", {0, 0, 1}, {0, 0, 0}, 0.3f, 0.3f, 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto list = straightCamera();
        addTube(list, c.from, c.to, c.radiusFrom, c.radiusTo, juce::Colours::red);
        ASSERT_EQ(list.triangles.size(), c.faces);
        // One unit at z = 1 is 520 / 4.2 = 123.8 pixels, which puts the rim about 37.1 pixels from
        // the hub.
        const float rim = 0.3f * list.scale / 4.2f; // the cap's radius in pixels at z = 1
        for (const auto& t : list.triangles)
        {
            EXPECT_FLOAT_EQ(t.depth, 1.0f);
            EXPECT_NEAR(t.a.getDistanceFrom(list.centre), 0.0f, 1e-3f); // the fan's hub
            EXPECT_NEAR(t.b.getDistanceFrom(list.centre), rim, 1e-3f);
            EXPECT_NEAR(t.c.getDistanceFrom(list.centre), rim, 1e-3f);
        }
    }
}

TEST(TriangleList, PaintsFarthestFirstInEachFaceColour)
{
    TriangleList list;
    const juce::Colour a(0xFF0000AA), b(0xFF00BB00), c(0xFFCC0000);
    // The corners are the same, so depth alone decides: the smallest is farthest from the eye,
    // giving c, a, b.
    list.triangles = {{{0, 0}, {10, 0}, {0, 10}, a, -0.3f},
                      {{0, 0}, {10, 0}, {0, 10}, b, 0.2f},
                      {{0, 0}, {10, 0}, {0, 10}, c, -0.5f}};
    const auto fills = paint(list);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].colour, c);
    EXPECT_EQ(fills[1].colour, a);
    EXPECT_EQ(fills[2].colour, b);
}

TEST(TriangleList, SortStaysOrderedWhenSomeDepthsAreNotNumbers)
{
    // The colour carries the face's depth (0..199) or 255 for NaN; a comparison of NaN that is not a strict
    // order leaves std::sort free to scramble the rest, or to run past the end.
    TriangleList list;
    for (int i = 0; i < 600; ++i)
    {
        const bool isNan = i % 3 == 0;
        // 37 and 200 share no factor, so 200 steps in a row give every depth once. Of i, i + 200
        // and i + 400, which share a depth, exactly one is a multiple of 3, so each depth is left
        // twice and equal neighbours are valid.
        const int depth = (i * 37) % 200;
        list.triangles.push_back({{0, 0},
                                  {10, 0},
                                  {0, 10},
                                  juce::Colour::fromRGB((juce::uint8)(isNan ? 255 : depth), 0, 0),
                                  isNan ? notANumber : (float)depth});
    }
    const auto fills = paint(list);
    ASSERT_EQ(fills.size(), list.triangles.size());
    int previous = -1;
    for (const auto& f : fills)
    {
        const int depth = f.colour.getRed();
        // The place of the NaN faces is left open; only the numbers around them must not fall.
        if (depth == 255)
            continue;
        EXPECT_LE(previous, depth);
        previous = depth;
    }
}

TEST(TriangleList, PaintPushesVerticesOutByOpacity)
{
    struct Case
    {
        const char* name;
        juce::uint8 alpha;
        juce::Point<float> a, b, c;
        juce::Point<float> expectedA, expectedB, expectedC;
    };
    // The centroid of the large face is (10, 10). Its first corner lies at (-10, -10) from there
    // and moves by 0.42 / sqrt(2) on both axes; the second lies at (20, -10), of length sqrt(500),
    // which gives t and u.
    const float s = 0.42f / std::sqrt(2.0f), t = 0.42f * 20.0f / std::sqrt(500.0f),
                u = 0.42f * 10.0f / std::sqrt(500.0f);
    const float h = 128.0f / 255.0f; // alpha 0x80 as a float
    // In the tiny face (0.6, 0) lies at (0.4, -0.2) from the centroid, a distance of 0.447. Below
    // 1 the offset is not normalised, so x becomes 0.2 + 0.4 * 1.42 = 0.768.
    const Case cases[] = {
        {"clear moves nothing", 0, {0, 0}, {30, 0}, {0, 30}, {0, 0}, {30, 0}, {0, 30}},
        {"opaque moves 0.42 outward", 255, {0, 0}, {30, 0}, {0, 30}, {-s, -s}, {30 + t, -u}, {-u, 30 + t}},
        {"half opaque moves half as far",
         128,
         {0, 0},
         {30, 0},
         {0, 30},
         {-s * h, -s * h},
         {30 + t * h, -u * h},
         {-u * h, 30 + t * h}},
        // Under a pixel from the centroid (0.2, 0.2), a vertex moves 0.42 of its distance.
        {"tiny face grows by 1.42",
         255,
         {0, 0},
         {0.6f, 0},
         {0, 0.6f},
         {-0.084f, -0.084f},
         {0.768f, -0.084f},
         {-0.084f, 0.768f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TriangleList list;
        list.triangles = {
            {c.a, c.b, c.c, juce::Colour((juce::uint8)10, (juce::uint8)20, (juce::uint8)30, c.alpha), 0.0f}};
        const auto fills = paint(list);
        // Even the fully clear face is filled.
        ASSERT_EQ(fills.size(), 1u);
        const auto corners = RecordingContext::corners(fills[0].path);
        ASSERT_EQ(corners.size(), 3u);
        expectNear(corners[0], c.expectedA, 1e-4f);
        expectNear(corners[1], c.expectedB, 1e-4f);
        expectNear(corners[2], c.expectedC, 1e-4f);
    }
}

TEST(TriangleList, EmptyListPaintsNothingAndKeepsTheColour)
{
    TriangleList list;
    // The helper paint() returns only the fills, and this test also needs the count of colour
    // changes.
    RecordingContext context({0, 0, 100, 100});
    juce::Graphics g(context);
    paintTriangles(list, g);
    EXPECT_TRUE(context.fills.empty());
    EXPECT_EQ(context.colourChanges, 0);
}
