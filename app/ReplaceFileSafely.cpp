#include "app/ReplaceFileSafely.h"

bool replaceFileSafely(const juce::File& target, const juce::MemoryBlock& data)
{
    juce::TemporaryFile temporary(target);
    {
        juce::FileOutputStream out(temporary.getFile());
        if (!out.openedOk())
            return false;
        if (data.getSize() > 0 && !out.write(data.getData(), data.getSize()))
            return false;
        // flush() syncs to the disk and records an error, but it drops the result of writing out its
        // buffer, so a short write goes unnoticed here; the size check below catches it.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    if (temporary.getFile().getSize() != static_cast<juce::int64>(data.getSize()))
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}
