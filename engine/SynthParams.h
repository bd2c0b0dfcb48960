#pragma once

#include <cstdint>

// The engine's parameter record, in parameter order. The initial values are the parameters' defaults.
// Times are in seconds.
struct SynthParams
{
    int32_t insect = 0; // row of the insect model table, 0..15
    float vowel = 0.45f;
    float voice = 0.5f; // 0.5 leaves the formants in place
    float glide = 0.08f;
    float vibrato = 0.08f;
    float delay = 0.25f; // echo level
    float time = 0.32f;  // echo time
    float feedback = 0.35f;
    float attack = 0.012f;
    float release = 0.12f;
    float volume = 0.65f;
};
