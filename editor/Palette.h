#pragma once

#include <juce_graphics/juce_graphics.h>

// Every colour the interface draws with. All opaque; constructed at load time, before any component.
namespace Palette
{
inline const juce::Colour night{0xff212933};
inline const juce::Colour dusk{0xff353d47};
inline const juce::Colour panel{0xff252e37};
inline const juce::Colour control{0xff39444e};
inline const juce::Colour cream{0xfff3eee4};
inline const juce::Colour mist{0xffbdc9cd};
inline const juce::Colour slate{0xff65747e};
inline const juce::Colour ice{0xffb6d7df};
inline const juce::Colour abyss{0xff182128};
inline const juce::Colour steel{0xff81919c};
inline const juce::Colour tan{0xffdfac8e};
inline const juce::Colour navy{0xff111c30};
inline const juce::Colour teal{0xff284655};
inline const juce::Colour sea{0xff7095a4};
} // namespace Palette
