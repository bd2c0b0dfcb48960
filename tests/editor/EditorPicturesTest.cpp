#include "EditorHarness.h"
#include "WidgetPictures.h"

#include <gtest/gtest.h>

namespace
{
struct View
{
    int width, height;
    float scale;
    int language;
    bool help;
    const char* name;
};

// clang-format off
const View views[] = {
    {1000, 820, 1.0f, 0, false, "editor-1000x820-100"},
    {1000, 820, 2.0f, 0, false, "editor-1000x820-200"},
    {600, 820, 1.0f, 0, false, "editor-600x820-100"},
    {600, 820, 2.0f, 0, false, "editor-600x820-200"},
    {1000, 820, 1.0f, 27, false, "editor-1000x820-100-ar"},
    {600, 820, 2.0f, 27, true, "editor-600x820-200-ar-help"},
    {1000, 820, 1.0f, 2, true, "editor-1000x820-100-en-help"},
    {400, 820, 2.0f, 0, true, "editor-400x820-200-help"},
};
// clang-format on
} // namespace

// Every control lies inside the surface and none covers another, in every form and both directions.
// The pictures (the window and the whole scrolled surface) are saved for a person to look at.
TEST(EditorPictures, ControlsNeitherOverlapNorLeaveTheSurface)
{
    for (const auto& v : views)
    {
        EditorHarness h;
        h.chooseLanguage(v.language);
        auto& e = h.at(v.width, v.height, v.scale);
        if (v.help)
            e.helpButton.onClick();
        const auto surface = e.surface.getLocalBounds();
        const auto& children = e.surface.getChildren();
        for (int i = 0; i < children.size(); ++i)
        {
            const auto* a = children[i];
            if (!a->isVisible())
                continue;
            EXPECT_TRUE(surface.contains(a->getBounds()))
                << v.name << ": child " << i << " leaves the surface";
            EXPECT_FALSE(a->getBounds().isEmpty()) << v.name << ": child " << i << " is empty";
            for (int j = i + 1; j < children.size(); ++j)
            {
                if (!children[j]->isVisible())
                    continue;
                EXPECT_FALSE(a->getBounds().intersects(children[j]->getBounds()))
                    << v.name << ": children " << i << " and " << j << " overlap";
            }
        }
        WidgetPictures::save(WidgetPictures::render(e), v.name);
        WidgetPictures::save(WidgetPictures::render(e.surface), juce::String(v.name) + "-surface");
    }
}
