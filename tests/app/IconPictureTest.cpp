// The Windows icon resource is built from a committed picture; it must stay the window icon the program
// draws.
#include "editor/Mosquito.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

TEST(IconPicture, CommittedPictureIsTheDrawnWindowIcon)
{
    const auto drawn = makeInsectIcon();
    const juce::File committed(ZOLTA_ICON_PICTURE);
    const auto stored = juce::ImageFileFormat::loadFrom(committed);

    // On a mismatch the drawn icon is written next to the build, to be committed in place of the old one.
    const auto fresh = juce::File(ZOLTA_BUILD_DIR).getChildFile(committed.getFileName());
    const auto keepFresh = [&]
    {
        fresh.deleteFile();
        juce::FileOutputStream out(fresh);
        juce::PNGImageFormat().writeImageToStream(drawn, out);
    };
    ASSERT_TRUE(stored.isValid() && stored.getWidth() == 256 && stored.getHeight() == 256)
        << (keepFresh(), "copy " + fresh.getFullPathName() + " to " + committed.getFullPathName());

    int worst = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
        {
            const auto a = drawn.getPixelAt(x, y);
            const auto b = stored.getPixelAt(x, y);
            worst = std::max({worst, std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                              std::abs(a.getBlue() - b.getBlue()), std::abs(a.getAlpha() - b.getAlpha())});
        }
    // A few levels of rounding are no change of picture.
    EXPECT_LE(worst, 4) << (keepFresh(), "the icon changed: copy " + fresh.getFullPathName() + " to " +
                                             committed.getFullPathName());
}
