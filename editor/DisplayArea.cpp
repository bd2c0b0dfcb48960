#include "editor/DisplayArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using Limits = std::numeric_limits<int32_t>;

int32_t saturated(double v)
{
    if (v >= (double)Limits::max())
        return Limits::max();
    if (v <= (double)Limits::min())
        return Limits::min();
    return (int32_t)v;
}

int32_t ceilSaturated(float v)
{
    return std::isnan(v) ? Limits::max() : saturated(std::ceil((double)v));
}

int32_t floorSaturated(float v)
{
    return std::isnan(v) ? Limits::min() : saturated(std::floor((double)v));
}
} // namespace

juce::Rectangle<int> wholePixelsInside(juce::Rectangle<float> area)
{
    const auto left = ceilSaturated(area.getX());
    const auto top = ceilSaturated(area.getY());
    const auto right = floorSaturated(area.getX() + area.getWidth());
    const auto bottom = floorSaturated(area.getY() + area.getHeight());
    // The differences can exceed the 32-bit range when the edges saturate in opposite directions.
    const auto extent = [](int32_t from, int32_t to) { return saturated(std::max(0.0, (double)to - from)); };
    return {left, top, extent(left, right), extent(top, bottom)};
}

juce::Rectangle<int> getDisplayArea(const juce::Displays::Display* display)
{
    if (display == nullptr)
        return {0, 0, 1020, 900};
    return wholePixelsInside(display->userArea.toFloat());
}

juce::Rectangle<int> getDisplayArea()
{
    const auto& desktop = juce::Desktop::getInstance();
    return getDisplayArea(desktop.getDisplays().getDisplayForPoint(juce::Desktop::getMousePosition(), false));
}
