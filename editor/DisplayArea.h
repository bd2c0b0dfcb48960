#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The largest whole-pixel rectangle inside `area`. Edges that fall outside the 32-bit range, or are not
// numbers, saturate: the left and top edges to the largest int, the right and bottom edges to the smallest.
juce::Rectangle<int> wholePixelsInside(juce::Rectangle<float> area);

// The usable part of a display (without the task bar), in logical pixels; (0, 0, 1020, 900) without one.
juce::Rectangle<int> getDisplayArea(const juce::Displays::Display* display);
// The same for the display under the mouse pointer.
juce::Rectangle<int> getDisplayArea();
