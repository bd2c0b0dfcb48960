#pragma once

#include "renderer/ProjectedTriangle.h"
#include "renderer/Vec3.h"
#include <juce_graphics/juce_graphics.h>
#include <vector>

// The display list of one drawing: a camera, then the faces that look toward the eye.
// The eye sits on the z axis at z = 5.2; a model unit at turned depth z' spans scale / (5.2 - z') pixels.
struct TriangleList
{
    juce::Point<float> centre;
    float scale = 0.0f;
    float yawCos = 1.0f;
    float yawSin = 0.0f;
    float bob = 0.0f; // model units added to every y
    std::vector<ProjectedTriangle> triangles;
};

// Fits the figure into area (with a 6 pixel margin) and sets the sway and bob for the phase.
void setUpCamera(TriangleList& list, juce::Rectangle<int> area, float phase, float motionAmount);

// Keeps the face only when its normal (b - a) x (c - a) points toward the eye.
void addTriangle(TriangleList& list, Vec3 a, Vec3 b, Vec3 c, juce::Colour colour);

// 320 faces; angle turns it about z. Striped bands 1, 4 and 7 take the dark stripe colour.
void addEllipsoid(TriangleList& list, Vec3 centre, Vec3 radii, juce::Colour colour, float angle,
                  bool striped);

// 32 faces: eight sides from the circle around from to the circle around to, and two end fans.
void addTube(TriangleList& list, Vec3 from, Vec3 to, float radiusFrom, float radiusTo, juce::Colour colour);

// Fills the faces from the farthest to the nearest (no depth buffer).
void paintTriangles(TriangleList& list, juce::Graphics& g);
