#pragma once

#include <juce_graphics/juce_graphics.h>

// The interface font at the given height: Bahnschrift, falling back to Segoe UI.
juce::Font makeFont(float height);
