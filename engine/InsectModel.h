#pragma once

// One insect's sound. Harmonic k of the buzz series has amplitude rolloff^(k-1) / k.
struct InsectModel
{
    double ratio;     // first buzz harmonic as a multiple of the played pitch
    double rolloff;   // amplitude ratio between successive harmonics
    double noise;     // white noise in the source
    double chirpRate; // Hz, plus 0.008 x the pitch
    double chirpDuty; // part of each chirp cycle at full level (chirping insects only)
    double drive;     // saturation drive
};

// Rows 0..9 buzz, rows 10..15 chirp. The row order is the insect index used throughout the program.
inline constexpr int firstChirpingInsect = 10;
inline constexpr InsectModel insectModels[16] = {
    {1.0, 0.8, 0.04, 0, 0.5, 0.15},    // common mosquito
    {1.17, 0.65, 0.07, 0, 0.5, 0.21},  // tiger mosquito
    {0.67, 0.9, 0.14, 0, 0.5, 0.35},   // housefly
    {0.52, 0.78, 0.2, 0, 0.5, 0.45},   // bluebottle fly
    {0.46, 0.65, 0.08, 0, 0.5, 0.18},  // honey bee
    {0.33, 0.88, 0.12, 0, 0.5, 0.31},  // bumblebee
    {0.73, 0.55, 0.1, 0, 0.5, 0.27},   // wasp
    {0.38, 0.7, 0.16, 0, 0.5, 0.39},   // hornet
    {0.9, 0.42, 0.07, 0, 0.5, 0.19},   // hoverfly
    {0.57, 0.6, 0.28, 0, 0.5, 0.52},   // horsefly
    {5.8, 0.12, 0.04, 34, 0.32, 0.12}, // cricket
    {4.7, 0.24, 0.45, 72, 0.7, 0.4},   // cicada
    {3.6, 0.18, 0.55, 18, 0.25, 0.48}, // grasshopper
    {6.7, 0.08, 0.36, 9, 0.2, 0.36},   // katydid
    {3.2, 0.3, 0.08, 48, 0.55, 0.22},  // mole cricket
    {0.28, 0.8, 0.32, 12, 0.72, 0.6},  // cockchafer beetle
};
