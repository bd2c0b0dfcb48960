#include "renderer/InsectFigure.h"
#include <benchmark/benchmark.h>

namespace
{
// The editor's insect component at its layout sizes: the park picture, the shadow and a figure that moves
// on every call, cycling through all sixteen insects at full level.
void drawAnimatedInsect(benchmark::State& state)
{
    juce::Image image(juce::Image::RGB, (int)state.range(0), (int)state.range(1), true);
    const bool background = state.range(2) != 0;
    float phase = 0.0f;
    int insect = 0;
    for (auto _ : state)
    {
        juce::Graphics g(image);
        drawInsect(g, image.getBounds(), 1.0f, 0.5f, phase, true, background, insect);
        phase += 0.046f; // one 30 Hz tick at full level
        insect = (insect + 1) % 16;
        benchmark::ClobberMemory();
    }
    // The share of one core that repainting at 30 Hz takes (shown with a seconds suffix: CPU seconds a
    // second).
    state.counters["core_share_30Hz"] = benchmark::Counter(
        (double)state.iterations() / 30.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(drawAnimatedInsect)
    ->ArgNames({"w", "h", "background"})
    ->Args({512, 225, 1})
    ->Args({716, 225, 1})
    ->Args({1320, 146, 1})
    ->Args({716, 225, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
