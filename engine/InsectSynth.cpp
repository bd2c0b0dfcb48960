#include "engine/InsectSynth.h"

#include "engine/InsectModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;

double notePitch(double note)
{
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

float clampFinite(float value, float fallback, float lo, float hi)
{
    return std::clamp(std::isfinite(value) ? value : fallback, lo, hi);
}

float clampParam(float value, float lo, float hi)
{
    return clampFinite(value, lo, lo, hi);
}

float resolved(float override, float value)
{
    return override >= 0.0f ? override : value; // false for NaN too
}

// Phases never go below 0, where truncation is floor and much cheaper than the call.
double frac(double x)
{
    return x - static_cast<double>(static_cast<int64_t>(x));
}

// tanh through one exp: within 4e-16 of std::tanh, at two thirds of its cost here. exp's overflow to
// infinity gives exactly 1, its underflow exactly -1.
double tanhByExp(double x)
{
    return 1.0 - 2.0 / (std::exp(2.0 * x) + 1.0);
}

void cancelIfChanged(float now, float before, float& override)
{
    if (now != before)
        override = -1.0f;
}
} // namespace

void InsectSynth::prepare(double rate)
{
    if (!std::isfinite(rate))
        rate = 48000.0;
    // Hosts offer 352.8 and 384 kHz; a lower cap would play an octave low with halved times there.
    sampleRate = std::clamp(rate, 8000.0, 768000.0);
    glideKey = attackKey = releaseKey = vowelKey = voiceKey = nanKey;
    // Two seconds covers the longest right lag, 1.5 s x 1.13.
    echoLeft.assign(static_cast<size_t>(std::floor(2.0 * sampleRate)) + 2, 0.0f);
    echoRight = echoLeft;
    reset();
}

void InsectSynth::reset()
{
    clearNotes();
    fundamentalPhase = buzzPhase = chirpPhase = vibratoPhase = 0.0;
    envelope = 0.0;
    formantLow[0] = formantLow[1] = formantBand[0] = formantBand[1] = 0.0;
    dcLastInput = dcLastOutput = 0.0;
    currentFrequency = targetFrequency = middleC;
    echoWriteIndex = 0;
    noiseState = 0x2468ace1u;
    std::fill(echoLeft.begin(), echoLeft.end(), 0.0f);
    std::fill(echoRight.begin(), echoRight.end(), 0.0f);
    vowelOverride = vibratoOverride = glideOverride = volumeOverride = delayOverride = voiceOverride = -1.0f;
}

void InsectSynth::clearNotes()
{
    std::fill(std::begin(noteStamps), std::end(noteStamps), 0);
    std::fill(std::begin(noteVelocities), std::end(noteVelocities), 0.0f);
    stampCounter = 0;
    gate = 0.0f;
    sustain = false;
}

void InsectSynth::setParameters(SynthParams& p)
{
    p.insect = std::clamp(p.insect, 0, 15);
    p.vowel = clampParam(p.vowel, 0.0f, 1.0f);
    p.voice = clampParam(p.voice, 0.0f, 1.0f);
    p.glide = clampParam(p.glide, 0.0f, 2.0f);
    p.vibrato = clampParam(p.vibrato, 0.0f, 1.0f);
    p.delay = clampParam(p.delay, 0.0f, 1.0f);
    p.time = clampParam(p.time, 0.02f, 1.5f);
    p.feedback = clampParam(p.feedback, 0.0f, 0.85f);
    p.attack = clampParam(p.attack, 0.002f, 1.0f);
    p.release = clampParam(p.release, 0.005f, 3.0f);
    p.volume = clampParam(p.volume, 0.0f, 1.0f);

    // A performance override lasts until its parameter really moves; a resent equal value keeps it.
    cancelIfChanged(p.vowel, lastParams.vowel, vowelOverride);
    cancelIfChanged(p.vibrato, lastParams.vibrato, vibratoOverride);
    cancelIfChanged(p.glide, lastParams.glide, glideOverride);
    cancelIfChanged(p.volume, lastParams.volume, volumeOverride);
    cancelIfChanged(p.delay, lastParams.delay, delayOverride);
    cancelIfChanged(p.voice, lastParams.voice, voiceOverride);

    params = p;
    lastParams = p;
}

void InsectSynth::noteOn(int note, float velocity)
{
    note = std::clamp(note, 0, 127);
    if (stampCounter == std::numeric_limits<int32_t>::max())
        renumberStamps();
    noteStamps[note] = ++stampCounter;
    noteVelocities[note] = clampFinite(velocity, 0.0f, 0.0f, 1.0f);
    selectNote();
}

void InsectSynth::noteOff(int note)
{
    note = std::clamp(note, 0, 127);
    noteStamps[note] = sustain ? -std::abs(noteStamps[note]) : 0;
    selectNote();
}

void InsectSynth::controller(int number, int value)
{
    const float v = std::clamp(static_cast<float>(value) / 127.0f, 0.0f, 1.0f);
    switch (number)
    {
    case 1:
        vibratoOverride = v;
        break;
    case 5:
        glideOverride = 2.0f * v;
        break;
    case 7:
        volumeOverride = v;
        break;
    case 12:
        delayOverride = v;
        break;
    case 13:
        voiceOverride = v;
        break;
    case 64:
        sustain = value >= 64;
        if (!sustain)
        {
            for (int32_t& stamp : noteStamps)
                if (stamp < 0)
                    stamp = 0;
            selectNote();
        }
        break;
    case 120: // all sound off: the voice and its echoes stop at the next sample
        clearNotes();
        envelope = 0.0;
        // Otherwise the blocker's memory of the voice goes on sounding as a decaying offset, up to -16 dBFS,
        // and the echo repeats it for seconds.
        dcLastInput = dcLastOutput = 0.0;
        std::fill(echoLeft.begin(), echoLeft.end(), 0.0f);
        std::fill(echoRight.begin(), echoRight.end(), 0.0f);
        break;
    case 123: // all notes off: the release and the echoes run out
        clearNotes();
        break;
    default:
        break;
    }
}

void InsectSynth::pitchWheel(int value)
{
    vowelOverride = std::clamp(static_cast<float>(value) / 16383.0f, 0.0f, 1.0f);
}

void InsectSynth::setPad(float note, float vowel, bool active)
{
    // The vowel stays where the pad left it, also after release.
    vowelOverride = clampFinite(vowel, 0.0f, 0.0f, 1.0f);
    if (active)
    {
        targetFrequency = notePitch(clampFinite(note, 36.0f, 36.0f, 96.0f));
        gate = 0.85f;
    }
    else
    {
        selectNote();
    }
}

// Last-note priority: the largest stamp magnitude wins, held and sustained notes alike; the lowest note
// wins a tie. With no note left the pitch stays where it is while the sound releases.
void InsectSynth::selectNote()
{
    int32_t best = 0;
    int chosen = -1;
    for (int n = 0; n < 128; ++n)
    {
        const int32_t magnitude = std::abs(noteStamps[n]);
        if (magnitude > best)
        {
            best = magnitude;
            chosen = n;
        }
    }
    if (chosen >= 0)
    {
        targetFrequency = notePitch(chosen);
        gate = noteVelocities[chosen];
    }
    else
    {
        gate = 0.0f;
    }
}

// The counter is exhausted: the stamps in use become their ranks 1..k, signs kept, and counting goes on
// from k, so note priority is unchanged. Stamp magnitudes are distinct, so the ranks are too.
void InsectSynth::renumberStamps()
{
    int32_t ranked[128];
    int32_t used = 0;
    for (int n = 0; n < 128; ++n)
    {
        ranked[n] = 0;
        const int32_t magnitude = std::abs(noteStamps[n]);
        if (magnitude == 0)
            continue;
        int32_t rank = 1;
        for (const int32_t other : noteStamps)
            if (other != 0 && std::abs(other) < magnitude)
                ++rank;
        ranked[n] = noteStamps[n] < 0 ? -rank : rank;
        ++used;
    }
    std::copy(std::begin(ranked), std::end(ranked), std::begin(noteStamps));
    stampCounter = used;
}

double InsectSynth::timeConstantCoefficient(float seconds, float& key, double& coefficient)
{
    if (seconds != key)
    {
        key = seconds;
        coefficient = 1.0 - std::exp(-1.0 / (seconds * sampleRate));
    }
    return coefficient;
}

void InsectSynth::updateFormantCoefficients(float vowel, float voice)
{
    if (vowel == vowelKey && voice == voiceKey)
        return;
    vowelKey = vowel;
    voiceKey = voice;
    // The voice shifts both formants by up to 0.75 octave either way.
    const double shift = std::exp2((voice - 0.5) * 1.5);
    const float lowBase = 300.0f + 1000.0f * vowel;
    const float highBase = 2400.0f - 1300.0f * vowel;
    const double lowF = std::min(shift * lowBase, 0.16 * sampleRate);
    const double highF = std::min(shift * highBase, 0.18 * sampleRate);
    lowFormantCoefficient = 2.0 * std::sin(pi * lowF / sampleRate);
    highFormantCoefficient = 2.0 * std::sin(pi * highF / sampleRate);
}

std::pair<float, float> InsectSynth::renderSample()
{
    if (echoLeft.empty())
        return {0.0f, 0.0f};
    const double sr = sampleRate;

    const float glide = resolved(glideOverride, params.glide);
    const double glideStep = glide > 0.0f ? timeConstantCoefficient(glide, glideKey, glideCoefficient) : 1.0;
    // A step of 1 must land on the target exactly, which the interpolation misses by an ulp.
    if (glideStep == 1.0)
        currentFrequency = targetFrequency;
    else
        currentFrequency = currentFrequency + (targetFrequency - currentFrequency) * glideStep;

    const double envelopeStep = gate > envelope
                                    ? timeConstantCoefficient(params.attack, attackKey, attackCoefficient)
                                    : timeConstantCoefficient(params.release, releaseKey, releaseCoefficient);
    envelope = envelope + (gate - envelope) * envelopeStep;

    const InsectModel& m = insectModels[params.insect];

    vibratoPhase = frac(vibratoPhase + 5.4 / sr);
    const double vibrato = resolved(vibratoOverride, params.vibrato);
    const double f0 =
        std::min(currentFrequency * std::exp2(std::sin(twoPi * vibratoPhase) * vibrato * 0.12), 0.43 * sr);

    const double fb = m.ratio * f0;
    fundamentalPhase = frac(fundamentalPhase + f0 / sr);
    buzzPhase = frac(buzzPhase + fb / sr);
    chirpPhase = frac(chirpPhase + (0.008 * f0 + m.chirpRate) / sr);

    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    const double noise = noiseState * 0x1p-31 - 1.0;

    const double chirp = params.insect >= firstChirpingInsect
                             ? 0.88 / (std::exp(45.0 * (chirpPhase - m.chirpDuty)) + 1.0) + 0.12
                             : 1.0;

    // Harmonics below 0.44 x sr only. sin(k theta) by the Chebyshev recurrence and rolloff^(k-1) by
    // repeated products: a few ulps from calling sin and pow for each, at a fraction of the cost.
    const double theta = twoPi * buzzPhase;
    const double twoCos = 2.0 * std::cos(theta);
    double sinPrevious = 0.0;
    double sinK = std::sin(theta);
    double weight = 1.0;
    double buzz = 0.0;
    for (int k = 1; k <= 12 && k * fb < 0.44 * sr; ++k)
    {
        buzz += weight * sinK / k;
        const double sinNext = twoCos * sinK - sinPrevious;
        sinPrevious = sinK;
        sinK = sinNext;
        weight *= m.rolloff;
    }

    const double x =
        chirp * (0.18 * std::sin(twoPi * fundamentalPhase) + (0.58 * buzz + 0.45 * (m.noise * noise)));

    updateFormantCoefficients(resolved(vowelOverride, params.vowel), resolved(voiceOverride, params.voice));
    // Chamberlin state-variable filters; only the low and band states are kept.
    const double coefficient[2] = {lowFormantCoefficient, highFormantCoefficient};
    const double damping[2] = {0.65, 0.7};
    for (int i = 0; i < 2; ++i)
    {
        formantLow[i] = formantLow[i] + coefficient[i] * formantBand[i];
        const double high = x - formantLow[i] - damping[i] * formantBand[i];
        formantBand[i] = formantBand[i] + coefficient[i] * high;
    }

    const double y = envelope * (0.42 * tanhByExp((0.55 * x + 0.45 * formantBand[0] + 0.32 * formantBand[1]) *
                                                  (1.0 + 2.0 * m.drive)));

    const double d = 0.995 * dcLastOutput + (y - dcLastInput);
    dcLastInput = y;
    dcLastOutput = d;

    // Both lags are below the line length, so one wrap is enough.
    const double lag = sr * params.time;
    const uint64_t length = echoLeft.size();
    const uint64_t i = echoWriteIndex;
    const auto wrap = [length](uint64_t index) { return index >= length ? index - length : index; };
    const float readLeft = echoLeft[wrap(i + length - static_cast<uint64_t>(lag))];
    const float readRight = echoRight[wrap(i + length - static_cast<uint64_t>(lag * 1.13))];
    // Crossed feedback: each line carries the other's repeats, so they alternate between the sides.
    echoLeft[i] = static_cast<float>(d + params.feedback * readRight);
    echoRight[i] = static_cast<float>(d + params.feedback * readLeft);
    echoWriteIndex = wrap(i + 1);

    const float delay = resolved(delayOverride, params.delay);
    const double volume = resolved(volumeOverride, params.volume);
    return {static_cast<float>(tanhByExp((d + delay * readLeft) * volume)),
            static_cast<float>(tanhByExp((d + delay * readRight) * volume))};
}
