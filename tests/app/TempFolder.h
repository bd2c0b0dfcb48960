#pragma once

#include <juce_core/juce_core.h>
#include <unistd.h>

// An empty folder of its own for this test process: ctest runs many test processes at once, so a name
// chosen by looking for a free one could be taken by two of them.
inline juce::File makeTempFolder(const juce::String& prefix)
{
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile(prefix + juce::String(getpid()));
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}
