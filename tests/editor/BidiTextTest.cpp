#include "editor/BidiText.h"

#include <gtest/gtest.h>

namespace
{
struct Case
{
    const char* name;
    const char* logical; // UTF-8, in reading order
    const char* visual;  // UTF-8, as drawn from left to right
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

std::u32string utf32(const char* utf8)
{
    std::u32string s;
    const auto text = juce::String::fromUTF8(utf8);
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        s.push_back((char32_t)p.getAndAdvance());
    return s;
}

class VisualOrder : public testing::TestWithParam<Case>
{
};
} // namespace

TEST_P(VisualOrder, MatchesTheExpectedCodePoints)
{
    const auto logical = utf32(GetParam().logical);
    const auto line = BidiText::analyse(logical);
    ASSERT_EQ(line.visual.size(), logical.size());
    ASSERT_EQ(line.levels.size(), logical.size());

    std::u32string visual;
    for (auto index : line.visual)
        visual.push_back(logical[(size_t)index]);
    EXPECT_EQ(visual, utf32(GetParam().visual));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, VisualOrder,
    testing::Values(
        Case{"ArabicWord", "سلام", "مالس"},
        // Digits keep their order inside right-to-left text.
        Case{"HebrewSentenceWithANumber", "יש לי 12 חתולים", "םילותח 12 יל שי"},
        // The controller number reads left to right; the colon and the full stop follow the Arabic side.
        Case{"ControllerInsideArabic", "الاستدامة: CC64.", ".CC64 :ةمادتسالا"},
        Case{"LatinAtTheEndOfArabic", "الصوت وMIDI", "MIDIو توصلا"},
        // A right-to-left text that begins with a Latin word still reads right to left.
        Case{"LatinAtTheStartOfArabic", "MIDI و الصوت", "توصلا و MIDI"},
        Case{"LeftToRightUnchanged", "Delay time (CC12)", "Delay time (CC12)"}, Case{"Empty", "", ""}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

TEST(BidiText, FindsRightToLeftLetters)
{
    EXPECT_TRUE(BidiText::hasRightToLeft(juce::String::fromUTF8("Audio עברית")));
    EXPECT_TRUE(BidiText::hasRightToLeft(juce::String::fromUTF8("ملايو ﴿جاوي﴾")));
    // Arabic-Indic digits alone do not make a text right to left.
    EXPECT_FALSE(BidiText::hasRightToLeft(juce::String::fromUTF8("٣٤ CC64")));
    EXPECT_FALSE(BidiText::hasRightToLeft(juce::String::fromUTF8("日本語 हिन्दी")));
}
