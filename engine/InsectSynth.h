#pragma once

#include "engine/SynthParams.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

// One monophonic insect voice followed by a crossed stereo echo. Not thread-safe: every call comes from
// the processor, and nothing but prepare() allocates.
//
// The state is public because the processor reads currentFrequency, vowelOverride and params.vowel for
// its display, and the tests inspect the rest.
class InsectSynth final
{
public:
    void prepare(double sampleRate);
    void reset();
    // Sanitises p in place, so the caller sees the values in use.
    void setParameters(SynthParams& p);
    void noteOn(int note, float velocity);
    void noteOff(int note);
    void controller(int number, int value);
    void pitchWheel(int value);
    void setPad(float note, float vowel, bool active);
    // One stereo sample, each side within -1..1; silence until prepare().
    std::pair<float, float> renderSample();

    SynthParams params;
    SynthParams lastParams;
    double sampleRate = 48000.0;
    double currentFrequency = middleC; // Hz, before vibrato
    double targetFrequency = middleC;
    double fundamentalPhase = 0.0; // phases in cycles
    double buzzPhase = 0.0;
    double chirpPhase = 0.0;
    double vibratoPhase = 0.0;
    double envelope = 0.0;
    double formantLow[2] = {0.0, 0.0}; // [0] lower formant, [1] upper formant
    double formantBand[2] = {0.0, 0.0};
    double dcLastInput = 0.0;
    double dcLastOutput = 0.0;
    float gate = 0.0f; // the envelope's target
    // An override is in force while it is 0 or more; negative or NaN means the parameter's value is used.
    float vowelOverride = -1.0f;
    float vibratoOverride = -1.0f;
    float glideOverride = -1.0f;
    float volumeOverride = -1.0f;
    float delayOverride = -1.0f;
    float voiceOverride = -1.0f;
    bool sustain = false;
    // 0 = not held; +s = held, s being the order of its last note-on; -s = released under the pedal.
    int32_t noteStamps[128] = {};
    float noteVelocities[128] = {};
    int32_t stampCounter = 0;
    std::vector<float> echoLeft; // empty until prepare()
    std::vector<float> echoRight;
    uint64_t echoWriteIndex = 0;
    uint32_t noiseState = 0x2468ace1u;

    static constexpr double middleC = 261.6255653005986; // MIDI note 60, Hz

private:
    void selectNote();
    void clearNotes();
    void renumberStamps();
    double timeConstantCoefficient(float seconds, float& key, double& coefficient);
    void updateFormantCoefficients(float vowel, float voice);

    // Coefficients that change only with a parameter, computed again when it changes; prepare() clears
    // the keys (NaN never compares equal). They hold exactly what the per-sample formulas would give.
    float glideKey = nanKey;
    float attackKey = nanKey;
    float releaseKey = nanKey;
    float vowelKey = nanKey;
    float voiceKey = nanKey;
    double glideCoefficient = 1.0;
    double attackCoefficient = 1.0;
    double releaseCoefficient = 1.0;
    double lowFormantCoefficient = 0.0;
    double highFormantCoefficient = 0.0;
    static constexpr float nanKey = std::numeric_limits<float>::quiet_NaN();
};
