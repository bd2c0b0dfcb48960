#pragma once

// The few system calls the program makes that JUCE does not wrap.
namespace Platform
{
// Whether the system's high-contrast mode is on. Asked anew at every call, so a change shows at the next
// repaint.
bool isHighContrastOn();

// The standalone program's identity on Windows, so the taskbar groups its windows under it; elsewhere
// these do nothing. Failures are ignored: the program works without them.
void setApplicationId(const wchar_t* id);
// nativeWindow is a window's native handle (juce::Component::getWindowHandle).
void useDarkTitleBar(void* nativeWindow);
// The big and small window icons, at the system's sizes, from the program's icon resource of that name.
void setWindowIcons(void* nativeWindow, const wchar_t* iconName);
} // namespace Platform
