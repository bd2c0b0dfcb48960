#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's background: a dark vertical gradient, a slanted translucent band with two edge lines and
// the grain texture tiled from the origin. Shared by the editor and its scrolled surface so both layers
// look the same.
void paintBackground(juce::Graphics& g, juce::Rectangle<int> bounds, const juce::Image& grainTexture);
