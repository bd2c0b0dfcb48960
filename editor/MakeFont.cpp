#include "editor/MakeFont.h"

#include "editor/JuceCompat.h"

juce::Font makeFont(float height)
{
    return JuceCompat::fontWithFallbacks("Bahnschrift", {"Segoe UI"}, height);
}
