#pragma once

#include "renderer/FigureSink.h"
#include <juce_graphics/juce_graphics.h>

// The animation quantities one drawing derives from its arguments.
struct InsectPose
{
    int insect;  // row of insectAppearances, 0 to 15
    float flap;  // 0 to 1: wing-beat width, mouth opening, mouthpart spread
    float vowel; // 0.5 at rest
    float phase; // 0 at rest
    float swing; // radians added to the wings' rest angle
    float anim;  // 1 when animated, else 0: scales the antenna sway
};

InsectPose poseInsect(float level, float vowel, float phase, bool animate, int insect);

// The figure's ellipsoids, tubes and triangles, in drawing order.
void addInsectFigure(FigureSink& sink, const InsectPose& pose);

// Draws one of the sixteen insects into area, optionally over the park picture with a ground shadow.
// Leaves the context's colour set to the last one used; changes no other graphics state.
void drawInsect(juce::Graphics& g, juce::Rectangle<int> area, float level, float vowel, float phase,
                bool animate, bool background, int insect);
