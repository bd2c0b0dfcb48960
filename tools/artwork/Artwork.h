#pragma once

#include <juce_graphics/juce_graphics.h>

// The program's pictures, each drawn from nothing at its final pixel size.
juce::Image drawPark();
juce::Image drawSwatter();
juce::Image drawMosquitoUp();
juce::Image drawMosquitoFlat();
juce::Image drawSplash();
juce::Image drawStudio();
juce::Image drawBrand();
juce::Image drawApproved();
juce::Image drawWordmark();
