#include "editor/JuceCompat.h"

#include <map>
#include <mutex>

namespace JuceCompat
{
juce::String firstInstalledFamily(const juce::String& family, const juce::StringArray& fallbacks,
                                  const juce::StringArray& installed)
{
    juce::StringArray wanted(family);
    wanted.addArray(fallbacks);
    for (const auto& name : wanted)
        if (installed.contains(name, true))
            return name;
    return juce::Font::getDefaultSansSerifFontName();
}

juce::Font fontWithFallbacks(const juce::String& family, const juce::StringArray& fallbacks, float height)
{
    static std::mutex mutex;
    static std::map<juce::String, juce::String> resolved;

    juce::String chosen;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto key = family + "\n" + fallbacks.joinIntoString("\n");
        auto found = resolved.find(key);
        if (found == resolved.end())
            found =
                resolved
                    .emplace(key, firstInstalledFamily(family, fallbacks, juce::Font::findAllTypefaceNames()))
                    .first;
        chosen = found->second;
    }
    return juce::Font(chosen, height, juce::Font::plain);
}

juce::Font fontFromTypeface(const juce::Typeface::Ptr& typeface, float height)
{
    return juce::Font(typeface).withHeight(height);
}
} // namespace JuceCompat
