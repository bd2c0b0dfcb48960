#pragma once

// The few system queries the editor makes that JUCE does not wrap.
namespace Platform
{
// Whether the system's high-contrast mode is on. Asked anew at every call, so a change shows at the next
// repaint.
bool isHighContrastOn();
} // namespace Platform
