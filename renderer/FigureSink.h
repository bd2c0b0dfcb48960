#pragma once

#include "renderer/Vec3.h"
#include <juce_graphics/juce_graphics.h>

// Receives the figure's primitives in their order. Drawing hands them to a TriangleList; a test can
// collect them instead, to see what the figure asks for before any face is culled.
class FigureSink
{
public:
    virtual ~FigureSink() = default;
    virtual void triangle(Vec3 a, Vec3 b, Vec3 c, juce::Colour colour) = 0;
    virtual void ellipsoid(Vec3 centre, Vec3 radii, juce::Colour colour, float angle, bool striped) = 0;
    virtual void tube(Vec3 from, Vec3 to, float radiusFrom, float radiusTo, juce::Colour colour) = 0;
};
