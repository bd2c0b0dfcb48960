// processBlock at 48 kHz in 512-sample blocks, with a held note and MIDI events in every block.
#include "processor/ZoltaProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void processBlock(benchmark::State& state)
{
    ZoltaProcessor processor;
    processor.setRateAndBufferSizeDetails(sampleRate, blockSize);
    processor.prepareToPlay(sampleRate, blockSize);
    auto* insect = processor.parameters.getParameter("insect");
    insect->setValueNotifyingHost(insect->convertTo0to1((float)state.range(0)));

    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi, events, noteChange;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100), 0);
    processor.processBlock(buffer, midi);
    events.addEvent(juce::MidiMessage::controllerEvent(1, 1, 40), 64);
    events.addEvent(juce::MidiMessage::pitchWheel(1, 9000), 200);
    events.addEvent(juce::MidiMessage::controllerEvent(1, 12, 90), 300);
    noteChange.addEvent(juce::MidiMessage::noteOn(1, 67, (juce::uint8)90), 100);
    noteChange.addEvent(juce::MidiMessage::noteOff(1, 67), 400);

    int block = 0;
    for (auto _ : state)
    {
        midi.addEvents(events, 0, -1, 0);
        if (++block % 8 == 0)
            midi.addEvents(noteChange, 0, -1, 0);
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0)[blockSize - 1]);
    }
    // Per cent of the block's real-time duration (512 / 48000 s) that processing it takes (shown with a
    // stray "s", the unit of an inverted rate).
    state.counters["realtime_percent"] =
        benchmark::Counter((double)state.iterations() * blockSize / sampleRate / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// A buzzing insect with all twelve harmonics, a heavy buzzer, and two chirping insects.
BENCHMARK(processBlock)->Arg(0)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);
} // namespace
