#pragma once

#include <juce_core/juce_core.h>

// Replaces `target` with `data` only once all of it has reached a temporary file beside it; on any
// failure (the file cannot be created, the disk is full, a quota or a size limit cuts the write short)
// `target` stays as it was and the temporary file is removed. Returns whether `target` now holds `data`.
bool replaceFileSafely(const juce::File& target, const juce::MemoryBlock& data);
