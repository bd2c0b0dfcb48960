#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <ZoltaResources.h>

namespace
{
// Looks a resource up by the file name it was embedded from.
juce::MemoryBlock resource(const char* fileName)
{
    for (int i = 0; i < ZoltaResources::namedResourceListSize; ++i)
        if (juce::String(ZoltaResources::originalFilenames[i]) == fileName)
        {
            int size = 0;
            const char* data = ZoltaResources::getNamedResource(ZoltaResources::namedResourceList[i], size);
            return {data, (size_t)size};
        }
    return {};
}

enum class Ground
{
    opaque,      // every pixel fully covered
    transparent, // drawn over other things: clear corners
};

struct Picture
{
    const char* file;
    int width, height;
    Ground ground;
};

void PrintTo(const Picture& p, std::ostream* os)
{
    *os << p.file;
}

class EmbeddedPicture : public testing::TestWithParam<Picture>
{
};

TEST_P(EmbeddedPicture, DecodesAtItsSizeWithItsBackground)
{
    const auto& p = GetParam();
    const auto data = resource(p.file);
    ASSERT_GT(data.getSize(), 0u) << "not embedded";
    const auto image = juce::ImageFileFormat::loadFrom(data.getData(), data.getSize());
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.getWidth(), p.width);
    EXPECT_EQ(image.getHeight(), p.height);

    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    int opaquePixels = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            opaquePixels += pixels.getPixelColour(x, y).getAlpha() == 255;
    if (p.ground == Ground::opaque)
        EXPECT_EQ(opaquePixels, image.getWidth() * image.getHeight());
    else
    {
        EXPECT_GT(opaquePixels, 0) << "nothing drawn";
        const int right = image.getWidth() - 1, bottom = image.getHeight() - 1;
        for (auto corner : {juce::Point<int>(0, 0), {right, 0}, {0, bottom}, {right, bottom}})
            EXPECT_EQ(pixels.getPixelColour(corner.x, corner.y).getAlpha(), 0)
                << "corner " << corner.toString();
    }
}

const Picture pictures[] = {
    {"park.png", 1881, 836, Ground::opaque},
    {"swatter.png", 320, 140, Ground::transparent},
    {"mosquito-up.png", 236, 230, Ground::transparent},
    {"mosquito-flat.png", 320, 132, Ground::transparent},
    {"mosquito-splash.png", 320, 167, Ground::transparent},
    {"studio.png", 1254, 1254, Ground::transparent},
    {"brand.png", 1254, 1254, Ground::transparent},
    {"approved.png", 237, 84, Ground::transparent},
    {"wordmark.png", 2110, 545, Ground::transparent},
};

INSTANTIATE_TEST_SUITE_P(Resources, EmbeddedPicture, testing::ValuesIn(pictures));

TEST(EmbeddedFont, LoadsAsTheCondensedBoldTypeface)
{
    const auto data = resource("RobotoCondensed-Bold.ttf");
    ASSERT_GT(data.getSize(), 0u) << "not embedded";
    auto typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(typeface->getName(), "Roboto Condensed");
    EXPECT_EQ(typeface->getStyle(), "Bold");
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions("8", glyphs, offsets);
    ASSERT_EQ(glyphs.size(), 1);
    juce::Path outline;
    EXPECT_TRUE(typeface->getOutlineForGlyph(glyphs[0], outline));
    EXPECT_FALSE(outline.isEmpty());
}
} // namespace
