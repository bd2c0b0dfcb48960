#pragma once

#include <juce_graphics/juce_graphics.h>

// One face ready to paint.
struct ProjectedTriangle
{
    juce::Point<float> a, b, c; // pixels, in the painted context's coordinates
    juce::Colour colour;        // shaded; the primitive's alpha
    float depth;                // mean turned z; larger is nearer the eye
};
