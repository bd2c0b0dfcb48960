#pragma once

#include "renderer/Vec3.h"
#include <array>
#include <juce_graphics/juce_graphics.h>

// Proportions, motion and colours of one insect's figure.
struct InsectAppearance
{
    Vec3 bodyRadii;
    float wingLength;
    float wingWidth;
    float wingAngle; // radians; negative lowers the wings
    float wingbeatRate;
    float legLength;
    float legGrowth;     // extra thickness and length per further leg of a side
    float antennaLength; // 0 or less: no antennae
    float motionAmount;  // sway, bob and leg swing
    juce::Colour bodyColour;
    juce::Colour wingColour;
    juce::Colour legColour;
    juce::Colour accentColour;
};

// Indexed by the insect index, from the common mosquito (0) to the cockchafer beetle (15).
extern const std::array<InsectAppearance, 16> insectAppearances;

// Colours every insect shares: hood, face, rim, eyes, mouth, veins, shadow and body stripes.
extern const std::array<juce::Colour, 12> figureColours;
