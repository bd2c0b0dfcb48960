#include "editor/FontChain.h"
#include "editor/MakeFont.h"

#include <ZoltaResources.h>
#include <gtest/gtest.h>

namespace
{
juce::var parse(const char* data, int size)
{
    return juce::JSON::parse(juce::String::fromUTF8(data, size));
}

juce::String describe(const juce::String& characters)
{
    juce::StringArray codes;
    for (auto p = characters.getCharPointer(); !p.isEmpty();)
        codes.add("U+" + juce::String::toHexString((int)p.getAndAdvance()).toUpperCase().paddedLeft('0', 4));
    return characters + " (" + codes.joinIntoString(" ") + ")";
}
} // namespace

// Every text a language shows (its native name in the language box, its interface texts and its
// device-dialog texts) has a glyph for each character in some face of the interface font's chain.
TEST(LanguageGlyphs, NoLanguageDrawsAMissingGlyph)
{
    auto* chain = dynamic_cast<FontChain*>(makeFont(15.0f).getTypefacePtr().get());
    ASSERT_NE(chain, nullptr);

    const auto options =
        parse(ZoltaResources::languageoptions_json, ZoltaResources::languageoptions_jsonSize);
    const auto copy = parse(ZoltaResources::copy_json, ZoltaResources::copy_jsonSize);
    const auto system = parse(ZoltaResources::systemcopy_json, ZoltaResources::systemcopy_jsonSize);
    ASSERT_TRUE(options.isArray());
    ASSERT_FALSE(options.getArray()->isEmpty());

    juce::StringArray failures;
    for (const auto& entry : *options.getArray())
    {
        const auto route = entry["route"].toString();
        juce::StringArray texts(entry["native"].toString());
        for (const auto* table : {&copy, &system})
            if (auto* block = (*table)[juce::Identifier(route)].getDynamicObject())
                for (const auto& property : block->getProperties())
                    texts.add(property.value.toString());

        juce::String missing;
        for (const auto& text : texts)
            for (auto p = chain->findMissingCharacters(text).getCharPointer(); !p.isEmpty();)
            {
                const auto c = p.getAndAdvance();
                if (!missing.containsChar(c))
                    missing += juce::String::charToString(c);
            }
        if (missing.isNotEmpty())
            failures.add(route + ": " + describe(missing));
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.joinIntoString("\n")
                                    << "\nfaces: " << chain->getFaceFiles().joinIntoString(", ");
}
