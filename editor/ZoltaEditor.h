#pragma once

#include "processor/ZoltaProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's editor window.
class ZoltaEditor final : public juce::AudioProcessorEditor
{
public:
    explicit ZoltaEditor(ZoltaProcessor& p);
    ~ZoltaEditor() override;

    // The scrolled content component that carries every control and paints the background behind them.
    class Surface final : public juce::Component
    {
    public:
        Surface();
        ~Surface() override;

        void paint(juce::Graphics& g) override;

        // Faint horizontal streaks tiled over the background; built once, read by both background layers.
        juce::Image grainTexture;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Surface)
    };

private:
    ZoltaProcessor& processorRef;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoltaEditor)
};
