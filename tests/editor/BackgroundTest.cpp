#include "WidgetPictures.h"

#include "editor/Background.h"
#include "editor/Palette.h"
#include "editor/ZoltaEditor.h"

#include <gtest/gtest.h>

using WidgetPictures::difference;

TEST(GrainTexture, DrawsOneFaintCreamStreakPerRow)
{
    const ZoltaEditor::Surface surface;
    const auto& texture = surface.grainTexture;
    ASSERT_EQ(texture.getBounds(), juce::Rectangle<int>(128, 64));
    const struct
    {
        int x, width;
        float alpha;
    } rows[] = {{0, 18, 0.018f},  {37, 31, 0.024f}, {74, 23, 0.030f},
                {22, 36, 0.036f}, {59, 28, 0.042f}, {7, 20, 0.048f}};
    for (int i = 0; i < 6; ++i)
    {
        const auto& r = rows[i];
        for (int x = 0; x < texture.getWidth(); ++x)
        {
            // So faint a colour keeps too little precision to compare; its alpha shows the streak.
            const float expected = x >= r.x && x < r.x + r.width ? r.alpha : 0.0f;
            EXPECT_NEAR(texture.getPixelAt(x, i).getFloatAlpha(), expected, 0.5f / 255.0f)
                << "row " << i << ", x " << x;
        }
    }
}

TEST(Background, GradientEndsInNightAt820Pixels)
{
    const struct
    {
        int height, y;
        juce::Colour colour;
    } cases[] = {
        {1000, 0, Palette::dusk},   {1000, 820, Palette::night}, {1000, 999, Palette::night},
        {400, 136, Palette::panel}, {400, 399, Palette::night},
    };
    for (const auto& c : cases)
    {
        juce::Image image(juce::Image::ARGB, 100, c.height, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        paintBackground(g, image.getBounds(), {});
        // x 5 lies left of the slanted band.
        EXPECT_LE(difference(image.getPixelAt(5, c.y), c.colour), 2) << c.height << " high, y " << c.y;
    }
}

TEST(BackgroundPictures, Surface)
{
    ZoltaEditor::Surface surface;
    surface.setSize(1000, 900);
    WidgetPictures::save(WidgetPictures::render(surface), "background");
}
