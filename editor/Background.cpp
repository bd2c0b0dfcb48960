#include "editor/Background.h"

#include "editor/Palette.h"

void paintBackground(juce::Graphics& g, juce::Rectangle<int> bounds, const juce::Image& grainTexture)
{
    // Zero-length gradients are undefined in the software renderer.
    if (bounds.isEmpty())
        return;
    const auto w = (float)bounds.getWidth(), h = (float)bounds.getHeight();

    // Below 820 pixels the gradient has ended and the colour stays night.
    juce::ColourGradient base(Palette::dusk, 0.0f, 0.0f, Palette::night, 0.0f, juce::jmin(h, 820.0f), false);
    base.addColour(0.34, Palette::panel);
    g.setGradientFill(base);
    g.fillRect(bounds);

    juce::Path band;
    band.startNewSubPath(0.79f * w, 0.0f);
    band.lineTo(w, 0.0f);
    band.lineTo(w, h);
    band.lineTo(0.52f * w, h);
    band.closeSubPath();
    g.setGradientFill(juce::ColourGradient(Palette::abyss.withAlpha(0.32f), 0.79f * w, 0.0f,
                                           Palette::dusk.withAlpha(0.2f), w, h, false));
    g.fillPath(band);

    g.setColour(Palette::abyss.withAlpha(0.52f));
    g.drawLine(0.79f * w, 0.0f, 0.52f * w, h, 3.0f);
    g.setColour(Palette::slate.withAlpha(0.34f));
    g.drawLine(0.79f * w - 2.0f, 0.0f, 0.52f * w - 2.0f, h, 1.0f);

    if (grainTexture.isValid())
    {
        g.setTiledImageFill(grainTexture, 0, 0, 1.0f);
        g.fillRect(bounds);
    }
}
