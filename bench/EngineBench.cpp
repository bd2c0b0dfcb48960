#include "engine/InsectSynth.h"

#include <benchmark/benchmark.h>

// One renderSample per iteration while MIDI note 57 sounds, vibrato and echo at their defaults.
// "rtf" is seconds of audio rendered per second of CPU.
static void renderSample(benchmark::State& state)
{
    const double sampleRate = static_cast<double>(state.range(1));
    InsectSynth synth;
    synth.prepare(sampleRate);
    SynthParams params;
    params.insect = static_cast<int32_t>(state.range(0));
    synth.setParameters(params);
    synth.noteOn(57, 1.0f);
    for (int i = 0; i < 48000; ++i)
        synth.renderSample();

    for (auto _ : state)
        benchmark::DoNotOptimize(synth.renderSample());

    state.counters["rtf"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / sampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(renderSample)
    ->ArgNames({"insect", "rate"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 15, 1), {48000}});
// A chirper (one more exp per sample) with all twelve harmonics in band costs the most: the cicada.
BENCHMARK(renderSample)->ArgNames({"insect", "rate"})->Args({11, 192000});

BENCHMARK_MAIN();
