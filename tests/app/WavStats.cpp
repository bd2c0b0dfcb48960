// Prints what a recording holds: "frames=N channels=C peak=P nonfinite=K". Usage: zolta_wav_stats FILE.wav
#include <cmath>
#include <cstdio>
#include <juce_audio_formats/juce_audio_formats.h>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FILE.wav\n", argv[0]);
        return 2;
    }
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(new juce::FileInputStream(juce::File(juce::CharPointer_UTF8(argv[1]))), true));
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->numChannels == 0)
    {
        std::fprintf(stderr, "not a readable recording: %s\n", argv[1]);
        return 1;
    }
    const auto frames = static_cast<int>(reader->lengthInSamples);
    const auto channels = static_cast<int>(reader->numChannels);
    juce::AudioBuffer<float> buffer(channels, frames);
    reader->read(&buffer, 0, frames, 0, true, true);

    float peak = 0.0f;
    long nonFinite = 0;
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
        {
            const float x = buffer.getSample(c, i);
            if (!std::isfinite(x))
                ++nonFinite;
            else
                peak = std::max(peak, std::abs(x));
        }
    std::printf("frames=%d channels=%d peak=%.6f nonfinite=%ld\n", frames, channels,
                static_cast<double>(peak), nonFinite);
    return 0;
}
