#include "editor/Platform.h"

#include "editor/Mosquito.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Platform
{
// Linux has no system-wide high-contrast setting that every desktop honours, so the answer is off.
bool isHighContrastOn()
{
    return false;
}

void setApplicationId(const wchar_t*) {}

void useDarkTitleBar(void*) {}

// DocumentWindow::setIcon only draws JUCE's own title bar; the window manager reads the icon from the
// window's _NET_WM_ICON property, which the window's peer sets. One large picture: the desktop scales it.
void setWindowIcons(void* nativeWindow, const wchar_t*)
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer(i); peer->getNativeHandle() == nativeWindow)
            peer->setIcon(makeInsectIcon());
}
} // namespace Platform
