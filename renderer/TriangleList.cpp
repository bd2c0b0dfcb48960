#include "renderer/TriangleList.h"

#include "renderer/InsectAppearance.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float eyeZ = 5.2f;
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Not normalised: its length is a little under 1, so lit faces may exceed full brightness before the cap.
constexpr Vec3 light{-0.4f, 0.57f, 0.71f};

// NaN sorts first, so the order stays strict whatever the depths hold.
float sortKey(float depth)
{
    return std::isnan(depth) ? -std::numeric_limits<float>::infinity() : depth;
}
} // namespace

void setUpCamera(TriangleList& list, juce::Rectangle<int> area, float phase, float motionAmount)
{
    const auto r = area.toFloat();
    const float w = std::max(r.getWidth() - 12.0f, 0.0f);
    const float h = std::max(r.getHeight() - 12.0f, 0.0f);
    list.centre = {r.getX() + 6.0f + 0.5f * w, r.getY() + 6.0f + 0.5f * h};
    list.scale = std::min(1.67f * h, 1.07f * w);
    const float yaw = (motionAmount + 0.07f) * std::sin(2.0f * phase) - 0.15f;
    list.yawCos = std::cos(yaw);
    list.yawSin = std::sin(yaw);
    list.bob = (0.35f * motionAmount + 0.08f) * std::sin(3.0f * phase);
    list.triangles.clear();
    list.triangles.reserve(1800);
}

void addTriangle(TriangleList& list, Vec3 a, Vec3 b, Vec3 c, juce::Colour colour)
{
    // A positive yaw turns the front (+z) toward +x.
    const auto turn = [&list](Vec3 p) -> Vec3 {
        return {p.x * list.yawCos + p.z * list.yawSin, p.y + list.bob, p.z * list.yawCos - p.x * list.yawSin};
    };
    a = turn(a);
    b = turn(b);
    c = turn(c);

    // A vertex at or behind the eye plane would project through infinity or mirrored; the comparison
    // is written so that NaN is dropped too.
    if (!(a.z < eyeZ && b.z < eyeZ && c.z < eyeZ))
        return;

    const Vec3 centroid = (a + b + c) * (1.0f / 3.0f);
    Vec3 n = cross(b - a, c - a);
    n = n / std::max(length(n), 1e-5f);

    // Against the eye point, not a fixed view direction: perspective shows faces a parallel view would hide.
    if (!(dot(n, Vec3{0.0f, 0.0f, eyeZ} - centroid) > 0.0f))
        return;

    const float amount = std::max(dot(n, light), 0.0f) * 0.55f + 0.59f;
    const auto project = [&list](Vec3 p) -> juce::Point<float>
    {
        const float k = list.scale / (eyeZ - p.z);
        return {list.centre.x + k * p.x, list.centre.y - k * p.y};
    };
    list.triangles.push_back(
        {project(a), project(b), project(c), colour.withMultipliedBrightness(amount), centroid.z});
}

void addEllipsoid(TriangleList& list, Vec3 centre, Vec3 radii, juce::Colour colour, float angle, bool striped)
{
    constexpr int rows = 11, columns = 16;
    const float ca = std::cos(angle), sa = std::sin(angle);

    float cosLon[columns], sinLon[columns];
    for (int l = 0; l < columns; ++l)
    {
        const float lon = (float)l * twoPi / (float)columns;
        cosLon[l] = std::cos(lon);
        sinLon[l] = std::sin(lon);
    }

    // Row 0 is the lowest point, row 10 the highest; longitude 0 lies on +x, longitude 4 on +z.
    Vec3 v[rows][columns];
    for (int k = 0; k < rows; ++k)
    {
        const float lat = ((float)k / 10.0f - 0.5f) * pi;
        const float cosLat = std::cos(lat), sinLat = std::sin(lat);
        for (int l = 0; l < columns; ++l)
        {
            const float x = radii.x * cosLat * cosLon[l];
            const float y = radii.y * sinLat;
            const float z = radii.z * cosLat * sinLon[l];
            v[k][l] = {centre.x + x * ca - y * sa, centre.y + x * sa + y * ca, centre.z + z};
        }
    }

    for (int k = 0; k < rows - 1; ++k)
    {
        const auto bandColour = striped && k % 3 == 1 ? figureColours[3] : colour;
        for (int l = 0; l < columns; ++l)
        {
            const int next = (l + 1) % columns;
            addTriangle(list, v[k][l], v[k + 1][l], v[k + 1][next], bandColour);
            addTriangle(list, v[k][l], v[k + 1][next], v[k][next], bandColour);
        }
    }
}

void addTube(TriangleList& list, Vec3 from, Vec3 to, float radiusFrom, float radiusTo, juce::Colour colour)
{
    const Vec3 d = to - from;
    const Vec3 axis = d / std::max(length(d), 1e-5f);
    // The reference (0, 0.12, 1) only fixes the direction of u, so it needs no normalising.
    Vec3 u = cross(axis, Vec3{0.0f, 0.12f, 1.0f});
    u = u / std::max(length(u), 1e-5f);
    const Vec3 v = cross(axis, u);

    constexpr int sectors = 8;
    for (int s = 0; s < sectors; ++s)
    {
        const float theta0 = (float)s * twoPi / (float)sectors;
        const float theta1 = (float)(s + 1) * twoPi / (float)sectors;
        const Vec3 dir0 = u * std::cos(theta0) + v * std::sin(theta0);
        const Vec3 dir1 = u * std::cos(theta1) + v * std::sin(theta1);
        const Vec3 f0 = from + dir0 * radiusFrom, f1 = from + dir1 * radiusFrom;
        const Vec3 t0 = to + dir0 * radiusTo, t1 = to + dir1 * radiusTo;
        addTriangle(list, f0, f1, t1, colour);
        addTriangle(list, f0, t1, t0, colour);
        addTriangle(list, from, f1, f0, colour);
        addTriangle(list, to, t0, t1, colour);
    }
}

void paintTriangles(TriangleList& list, juce::Graphics& g)
{
    std::sort(list.triangles.begin(), list.triangles.end(),
              [](const ProjectedTriangle& l, const ProjectedTriangle& r)
              { return sortKey(l.depth) < sortKey(r.depth); });

    juce::Path path;
    path.preallocateSpace(12);
    for (const auto& t : list.triangles)
    {
        // Pushing the vertices out by up to 0.42 pixels (scaled by opacity) closes the hairline seams that
        // antialiased neighbours would otherwise leave; translucent faces overlap less.
        const auto q = (t.a + t.b + t.c) / 3.0f;
        const float push = 0.42f * t.colour.getFloatAlpha();
        const auto out = [q, push](juce::Point<float> p)
        {
            const auto d = p - q;
            return p + d * (push / std::max(d.getDistanceFromOrigin(), 1.0f));
        };
        path.clear();
        path.startNewSubPath(out(t.a));
        path.lineTo(out(t.b));
        path.lineTo(out(t.c));
        path.closeSubPath();
        g.setColour(t.colour);
        g.fillPath(path);
    }
}
