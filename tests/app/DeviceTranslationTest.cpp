#include "app/DeviceTranslation.h"

#include <ZoltaResources.h>
#include <gtest/gtest.h>

namespace
{
juce::var parse(const char* json)
{
    return juce::JSON::parse(juce::String::fromUTF8(json));
}

juce::var embedded(const char* data, int size)
{
    return juce::JSON::parse(juce::String::fromUTF8(data, size));
}

const juce::var source = embedded(ZoltaResources::systemsource_json, ZoltaResources::systemsource_jsonSize);
const juce::var copies = embedded(ZoltaResources::systemcopy_json, ZoltaResources::systemcopy_jsonSize);

// The lines of a translation text, each of which must end with a line feed and nothing else.
juce::StringArray linesOf(const juce::String& text)
{
    EXPECT_TRUE(text.endsWithChar('\n'));
    EXPECT_FALSE(text.containsChar('\r'));
    return juce::StringArray::fromTokens(text.dropLastCharacters(1), "\n", "");
}

juce::String pair(const juce::String& english, const juce::String& translation)
{
    return "\"" + english + "\" = \"" + translation + "\"";
}

juce::String utf8(const char* text)
{
    return juce::String::fromUTF8(text);
}
} // namespace

TEST(DeviceTranslation, SpanishHasAHeaderAndOneLinePerSourceText)
{
    const auto lines = linesOf(makeDeviceTranslation("es"));
    ASSERT_EQ(lines.size(), 32);
    EXPECT_EQ(lines[0], "language: es");
    EXPECT_EQ(lines[1], pair("none", "ninguno"));
    EXPECT_EQ(lines[2], pair("Show advanced settings...", utf8("Mostrar configuraci\xc3\xb3n avanzada...")));
    // Keys "3" and "29" carry the same English text; both lines are written, in key order.
    EXPECT_TRUE(lines[4].startsWith("\"OK\" = "));
    EXPECT_TRUE(lines[30].startsWith("\"OK\" = "));
}

TEST(DeviceTranslation, EnglishMapsEveryTextToItself)
{
    const auto lines = linesOf(makeDeviceTranslation("en"));
    ASSERT_EQ(lines.size(), 32);
    EXPECT_EQ(lines[0], "language: en");
    auto* members = source.getDynamicObject();
    ASSERT_NE(members, nullptr);
    for (int i = 0; i < members->getProperties().size(); ++i)
    {
        const auto english = members->getProperties().getValueAt(i).toString();
        EXPECT_EQ(lines[i + 1], pair(english, english));
    }
}

TEST(DeviceTranslation, EmbeddedLineBreaksBecomeSpaces)
{
    struct Case
    {
        const char* route;
        const char* key;
    };
    for (const auto& c : {Case{"kn", "1"}, Case{"to", "13"}})
    {
        SCOPED_TRACE(c.route);
        const auto translation = copies[c.route][c.key].toString();
        ASSERT_TRUE(translation.containsChar('\n'));
        const auto lines = linesOf(makeDeviceTranslation(c.route));
        ASSERT_EQ(lines.size(), 32);
        const int line = juce::String(c.key).getIntValue() + 1;
        EXPECT_EQ(lines[line], pair(source[c.key].toString(), translation.replace("\n", " ")));
    }
}

// What the framework's table shows for a translation that needs care on its way through the text.
TEST(DeviceTranslation, FrameworkShowsLineBreaksAsSpacesAndKeepsQuotes)
{
    struct Case
    {
        const char* translation;
        const char* shown;
    };
    const Case cases[] = {
        {"Naunau\r\nfaka", "Naunau faka"}, // one space for CR LF, not two
        {"Naunau\rfaka", "Naunau faka"},   // the framework also ends a line at a lone CR
        {"Naunau\nfaka", "Naunau faka"},   {"a\n\nb", "a  b"}, {"say \"hi\"", "say \"hi\""}, {"\"", "\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.translation);
        juce::DynamicObject::Ptr block = new juce::DynamicObject;
        block->setProperty("13", utf8(c.translation));
        juce::DynamicObject::Ptr all = new juce::DynamicObject;
        all->setProperty("to", juce::var(block.get()));
        const auto text = makeDeviceTranslation(parse(R"({"13": "Device:"})"), juce::var(all.get()), "to");
        EXPECT_EQ(linesOf(text).size(), 2);
        EXPECT_EQ(juce::LocalisedStrings(text, false).translate("Device:"), utf8(c.shown));
    }
}

TEST(DeviceTranslation, MissingBlockOrKeyGivesEmptyQuotesAndTheFrameworkKeepsEnglish)
{
    const auto fixtureSource = parse(R"({"0": "none", "3": "OK"})");
    const auto fixtureCopies = parse(R"({"xx": {"0": "ninguno"}})");

    const auto missingKey = makeDeviceTranslation(fixtureSource, fixtureCopies, "xx");
    EXPECT_EQ(linesOf(missingKey),
              juce::StringArray("language: xx", pair("none", "ninguno"), pair("OK", "")));
    const juce::LocalisedStrings table(missingKey, false);
    EXPECT_EQ(table.translate("none"), "ninguno");
    EXPECT_EQ(table.translate("OK"), "OK");

    const auto missingBlock = linesOf(makeDeviceTranslation("qq"));
    ASSERT_EQ(missingBlock.size(), 32);
    EXPECT_EQ(missingBlock[1], pair("none", ""));
    for (int i = 1; i < missingBlock.size(); ++i)
        EXPECT_TRUE(missingBlock[i].endsWith(" = \"\"")) << missingBlock[i];

    EXPECT_EQ(linesOf(makeDeviceTranslation(fixtureSource, fixtureCopies, "")).size(), 3);
}

// The framework keeps one entry per English text: of two lines for the same text the later one shows.
TEST(DeviceTranslation, FrameworkShowsTheLaterOfTwoLinesForOneText)
{
    const auto text = makeDeviceTranslation(parse(R"({"3": "OK", "29": "OK"})"),
                                            parse(R"({"xx": {"3": "first", "29": "second"}})"), "xx");
    EXPECT_EQ(linesOf(text), juce::StringArray("language: xx", pair("OK", "first"), pair("OK", "second")));
    EXPECT_EQ(juce::LocalisedStrings(text, false).translate("OK"), "second");
}

// Every language's table, read back by the framework, gives each embedded translation.
TEST(DeviceTranslation, FrameworkReadsEveryLanguage)
{
    auto* languages = copies.getDynamicObject();
    auto* members = source.getDynamicObject();
    ASSERT_NE(languages, nullptr);
    ASSERT_NE(members, nullptr);
    for (const auto& language : languages->getProperties())
    {
        const auto route = language.name.toString();
        SCOPED_TRACE(route);
        const juce::LocalisedStrings table(makeDeviceTranslation(route), false);
        EXPECT_EQ(table.getLanguageName(), route);
        for (const auto& member : members->getProperties())
        {
            // The later "OK" line, key "29", is the one kept.
            const auto key = member.name.toString() == "3" ? juce::Identifier("29") : member.name;
            const auto expected = language.value[key].toString().replace("\n", " ");
            EXPECT_EQ(table.translate(member.value.toString()), expected) << member.name.toString();
        }
    }
}
