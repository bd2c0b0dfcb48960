#include "editor/ZoltaKeyboard.h"

#include "editor/Palette.h"

namespace
{
constexpr int lowestNote = 36;
constexpr int highestNote = 96;
} // namespace

ZoltaKeyboard::ZoltaKeyboard(juce::MidiKeyboardState& keyboardState)
    : MidiKeyboardComponent(keyboardState, horizontalKeyboard)
{
    setAvailableRange(lowestNote, highestNote);
    setLowestVisibleKey(lowestNote);
    // Note 60 is C3, as on the pad's labels.
    setOctaveForMiddleC(3);
}

ZoltaKeyboard::~ZoltaKeyboard() = default;

void ZoltaKeyboard::paintOverChildren(juce::Graphics& g)
{
    // The framework leaves whatever lies right of the last key in its own colour; keep it dark.
    const auto width = (float)getWidth();
    const float e = juce::jmin(getRectangleForKey(highestNote).getRight(), width);
    g.setColour(Palette::abyss);
    g.fillRect(juce::Rectangle<float>(e, 0.0f, juce::jmax(width - e, 0.0f), (float)getHeight()));
}
