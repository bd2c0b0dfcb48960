#pragma once

#include "processor/ZoltaProcessor.h"

// Sets a parameter to a value in its own range, as a host would.
inline void setParameter(ZoltaProcessor& p, const char* id, float value)
{
    auto* parameter = p.parameters.getParameter(id);
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

inline float parameterValue(const ZoltaProcessor& p, const char* id)
{
    return p.parameters.getRawParameterValue(id)->load();
}

// A processor prepared at 48 kHz, with a buffer and a MIDI buffer to run blocks through it.
struct ProcessorHarness
{
    static constexpr double sampleRate = 48000.0;

    ProcessorHarness()
    {
        processor.setRateAndBufferSizeDetails(sampleRate, 512);
        processor.prepareToPlay(sampleRate, 512);
    }

    void set(const char* id, float value) { setParameter(processor, id, value); }
    float get(const char* id) const { return parameterValue(processor, id); }

    // The record a block passes to the engine: the values the tree holds, which sit on the parameters'
    // grid and may differ from the literals by an ulp or two.
    SynthParams record() const
    {
        SynthParams p;
        p.insect = (int32_t)get("insect");
        p.vowel = get("vowel");
        p.voice = get("voice");
        p.glide = get("glide");
        p.vibrato = get("vibrato");
        p.delay = get("delay");
        p.time = get("time");
        p.feedback = get("feedback");
        p.attack = get("attack");
        p.release = get("release");
        p.volume = get("volume");
        return p;
    }

    juce::AudioBuffer<float>& run(int numSamples, int numChannels = 2)
    {
        buffer.setSize(numChannels, numSamples, false, false, true);
        processor.processBlock(buffer, midi);
        return buffer;
    }

    float peak() const
    {
        return buffer.getNumSamples() > 0 ? buffer.getMagnitude(0, buffer.getNumSamples()) : 0.0f;
    }

    ZoltaProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};
