#pragma once

#include "renderer/FigureSink.h"
#include <vector>

// Collects the figure's primitives as they are offered, before any face is culled.
class PrimitiveRecorder final : public FigureSink
{
public:
    enum class Kind
    {
        triangle,
        ellipsoid,
        tube
    };

    // Triangle: p0, p1, p2 are its corners. Ellipsoid: p0 centre, p1 radii. Tube: p0 from, p1 to, r0 and r1.
    struct Primitive
    {
        Kind kind;
        Vec3 p0, p1, p2;
        float r0, r1, angle;
        bool striped;
        juce::Colour colour;

        bool operator==(const Primitive& o) const
        {
            const auto same = [](Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
            return kind == o.kind && same(p0, o.p0) && same(p1, o.p1) && same(p2, o.p2) && r0 == o.r0 &&
                   r1 == o.r1 && angle == o.angle && striped == o.striped && colour == o.colour;
        }
    };

    std::vector<Primitive> primitives;

    void triangle(Vec3 a, Vec3 b, Vec3 c, juce::Colour colour) override
    {
        primitives.push_back({Kind::triangle, a, b, c, 0.0f, 0.0f, 0.0f, false, colour});
    }
    void ellipsoid(Vec3 centre, Vec3 radii, juce::Colour colour, float angle, bool striped) override
    {
        primitives.push_back({Kind::ellipsoid, centre, radii, {}, 0.0f, 0.0f, angle, striped, colour});
    }
    void tube(Vec3 from, Vec3 to, float radiusFrom, float radiusTo, juce::Colour colour) override
    {
        primitives.push_back({Kind::tube, from, to, {}, radiusFrom, radiusTo, 0.0f, false, colour});
    }

    int count(Kind kind) const
    {
        int n = 0;
        for (const auto& p : primitives)
            n += p.kind == kind ? 1 : 0;
        return n;
    }
};
