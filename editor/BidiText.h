#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// The Unicode bidirectional algorithm (FriBidi) for one line of text. Lines must be broken first:
// reordering a paragraph and breaking it afterwards would start a right-to-left text with its end.
class BidiText final
{
public:
    struct Line
    {
        std::vector<int>
            levels; // embedding level of each character, in reading order; odd reads right to left
        std::vector<int> visual; // visual[i]: index of the character drawn i-th from the left
    };

    // True when the text holds a right-to-left letter (Hebrew, Arabic script and the like).
    static bool hasRightToLeft(const std::u32string& text);
    static bool hasRightToLeft(const juce::String& text);

    // Levels and visual order of one line. The line reads right to left as a whole when it holds any
    // right-to-left letter: translated texts often begin with a Latin name ("MIDI ..."), which the
    // algorithm's first-letter rule would take for a left-to-right paragraph.
    static Line analyse(const std::u32string& line);
};
