#pragma once

// Placeholder until the engine lands.
class InsectSynth
{
public:
    void prepare(double sampleRate);
};
