#include "engine/InsectSynth.h"

void InsectSynth::prepare(double) {}
