#include "editor/BidiText.h"

#include <fribidi.h>

#include <numeric>

namespace
{
bool isRightToLeftLetter(char32_t c)
{
    const auto type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}
} // namespace

bool BidiText::hasRightToLeft(const std::u32string& text)
{
    for (auto c : text)
        if (isRightToLeftLetter(c))
            return true;
    return false;
}

bool BidiText::hasRightToLeft(const juce::String& text)
{
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        if (isRightToLeftLetter(static_cast<char32_t>(p.getAndAdvance())))
            return true;
    return false;
}

BidiText::Line BidiText::analyse(const std::u32string& line)
{
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(line.data());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiStrIndex> map(line.size());
    std::iota(map.begin(), map.end(), 0);

    Line result;
    if (length == 0)
        return result;

    fribidi_get_bidi_types(chars, length, types.data());
    fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
    FriBidiParType base = hasRightToLeft(line) ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0)
        return {std::vector<int>(line.size(), 0), std::vector<int>(map.begin(), map.end())};
    // No flags: marks stay reversed with their letters and nothing is mirrored or removed, so each
    // right-to-left run is its characters exactly reversed, as the shaper expects to give them back.
    if (fribidi_reorder_line(0, types.data(), length, 0, base, levels.data(), nullptr, map.data()) == 0)
        std::iota(map.begin(), map.end(), 0);

    result.levels.assign(levels.begin(), levels.end());
    result.visual.assign(map.begin(), map.end());
    return result;
}
