#include "tools/artwork/Artwork.h"
#include "tools/artwork/Paint.h"

namespace
{
using juce::Colour;
using palette::cream;

const juce::String fonts = "/usr/share/fonts/truetype/";
} // namespace

// A rubber stamp: the word in condensed capitals inside a double frame, tilted, the ink worn in places.
juce::Image drawApproved()
{
    juce::Image image(juce::Image::ARGB, 237, 84, true);
    juce::Graphics g(image);
    const Colour ink(0xffe0574c);

    juce::Path stamp;
    stamp.addRoundedRectangle(14.0f, 10.0f, 209.0f, 64.0f, 9.0f);
    juce::PathStrokeType(5.0f).createStrokedPath(stamp, stamp);
    juce::Path inner;
    inner.addRoundedRectangle(22.0f, 18.0f, 193.0f, 48.0f, 5.0f);
    juce::PathStrokeType(2.0f).createStrokedPath(inner, inner);
    stamp.addPath(inner);
    auto word = textPath(fontFromFile(fonts + "roboto/unhinted/RobotoCondensed-Bold.ttf", 44.0f), "APPROVED");
    word.applyTransform(word.getTransformToScaleToFit(32.0f, 23.0f, 173.0f, 38.0f, true));
    stamp.addPath(word);
    stamp.applyTransform(juce::AffineTransform::rotation(-0.05f, 118.5f, 42.0f));
    g.setColour(ink);
    g.fillPath(stamp);

    // Worn ink: small specks where the stamp did not print.
    juce::Random rnd(41);
    g.saveState();
    juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    for (int i = 0; i < 260; ++i)
    {
        const int x = rnd.nextInt(237), y = rnd.nextInt(84);
        const float keep = 0.25f + 0.5f * rnd.nextFloat();
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                if (x + dx < 237 && y + dy < 84)
                    reinterpret_cast<juce::PixelARGB*>(pixels.getPixelPointer(x + dx, y + dy))
                        ->multiplyAlpha(keep);
    }
    g.restoreState();
    return image;
}

// The product's lettering: "Brumex" in a bold serif in cream, "Zolta" in the italic of the same face in tan.
juce::Image drawWordmark()
{
    juce::Image image(juce::Image::ARGB, 2110, 545, true);
    juce::Graphics g(image);
    auto first =
        textPath(fontFromFile(fonts + "dejavu/DejaVuSerif-Bold.ttf", 400.0f).withExtraKerningFactor(-0.038f),
                 "Brumex");
    auto second = textPath(fontFromFile(fonts + "dejavu/DejaVuSerif-Italic.ttf", 400.0f), "Zolta");
    second.applyTransform(juce::AffineTransform::translation(first.getBounds().getRight() + 60.0f, 0.0f));
    auto bounds = first.getBounds().getUnion(second.getBounds());
    const auto fit = juce::RectanglePlacement(juce::RectanglePlacement::centred)
                         .getTransformToFit(bounds, juce::Rectangle<float>(30.0f, 30.0f, 2050.0f, 485.0f));
    first.applyTransform(fit);
    second.applyTransform(fit);

    // A soft shadow under both words so they lift off any background.
    drawSoft(g, image.getWidth(), image.getHeight(), 8,
             [&](juce::Graphics& lg)
             {
                 lg.setColour(Colour(0x90000000));
                 lg.fillPath(first, juce::AffineTransform::translation(8.0f, 12.0f));
                 lg.fillPath(second, juce::AffineTransform::translation(8.0f, 12.0f));
             });
    g.setColour(cream);
    g.fillPath(first);
    g.setColour(palette::tan);
    g.fillPath(second);
    return image;
}
