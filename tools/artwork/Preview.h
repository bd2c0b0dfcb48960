#pragma once

#include <juce_graphics/juce_graphics.h>

// Pictures for judging the artwork at the size the program shows it; written only when asked for.

// The picture scaled into boxes of the given sizes the way juce::Graphics::drawImage does, side by side.
juce::Image previewScaled(const juce::Image& image, std::initializer_list<juce::Rectangle<int>> boxes,
                          juce::RectanglePlacement placement, juce::Colour backdrop);

// Rows of faders, drawn as the editor's look draws them, from the minimum to the maximum value and disabled.
juce::Image previewFaders(const juce::Image& swatter, const juce::Image& mosquitoUp,
                          const juce::Image& mosquitoFlat, const juce::Image& splash);

// Each pixel made a square of factor x factor pixels, so small previews can be looked at closely.
juce::Image magnified(const juce::Image& image, int factor);
