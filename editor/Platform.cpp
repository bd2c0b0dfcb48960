#include "editor/Platform.h"

namespace Platform
{
// Linux has no system-wide high-contrast setting that every desktop honours, so the answer is off.
bool isHighContrastOn()
{
    return false;
}
} // namespace Platform
