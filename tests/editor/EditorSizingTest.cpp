#include "EditorHarness.h"
#include "WidgetPictures.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
using Box = juce::Rectangle<int>;
constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

// Holds a mouse button down, as the modifier state does while a press is being handled.
struct MouseButtonHeld
{
    MouseButtonHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier; }
    ~MouseButtonHeld() { juce::ModifierKeys::currentModifiers = {}; }
};
} // namespace

TEST(DisplayArea, WholePixelsInsideTheUserArea)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        juce::Rectangle<float> area;
        Box expected;
    };
    const Case cases[] = {
        {{0.5f, 0.0f, 100.0f, 50.0f}, {1, 0, 99, 50}},
        {{0.0f, 0.0f, 1920.0f, 1040.0f}, {0, 0, 1920, 1040}},
        {{-10.25f, 3.75f, 20.5f, 0.5f}, {-10, 4, 20, 0}}, // bottom 4.25 floors to 4
        {{0.5f, 0.5f, 0.25f, 0.25f}, {1, 1, 0, 0}},       // no whole pixel inside
        {{3e9f, 0.0f, 10.0f, 10.0f}, {intMax, 0, 0, 10}},
        {{-3e9f, -3e9f, 6e9f, 6e9f}, {intMin, intMin, intMax, intMax}},
        {{nan, 0.0f, 10.0f, 10.0f}, {intMax, 0, 0, 10}},
        {{0.0f, 0.0f, nan, 10.0f}, {0, 0, 0, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholePixelsInside(c.area), c.expected) << c.area.toString();
}

TEST(DisplayArea, WithoutADisplayIsTheDefaultArea)
{
    EXPECT_EQ(getDisplayArea(nullptr), Box(0, 0, 1020, 900));

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE(display, nullptr) << "the tests run on a virtual display";
    EXPECT_EQ(getDisplayArea(display), display->userArea);
    EXPECT_EQ(getDisplayArea(), display->userArea);
}

TEST(EditorSizing, FitsTheAreaWithinTheWidestLayoutAndTheContent)
{
    EditorHarness h;
    auto& e = *h.editor;
    struct Case
    {
        int width, height;
        int expectedWidth; // the height is checked against the content
    };
    const Case cases[] = {{0, 0, 1}, {-5, 700, 1}, {5000, 5000, 1370}, {1000, 600, 1000}, {1370, 300, 1370}};
    for (const auto& c : cases)
    {
        e.fitEditorSize(c.width, c.height);
        const int content = e.surface.getHeight();
        const auto where = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(e.getWidth(), c.expectedWidth) << where;
        EXPECT_EQ(e.getHeight(), std::min({std::max(c.height, 1), 1400, content})) << where;
        EXPECT_EQ(e.surface.getWidth(), std::max(c.expectedWidth - 14, 1)) << where;
    }
}

TEST(EditorSizing, OpensFittedToTheDisplayUnderTheMouse)
{
    EditorHarness h;
    auto& e = *h.editor;
    const auto area = getDisplayArea();
    EXPECT_EQ(e.getWidth(), std::min(area.getWidth(), 1370));
    EXPECT_EQ(e.getHeight(), std::min({area.getHeight() - 48, 1400, e.surface.getHeight()}));
}

TEST(EditorFocus, ScrollsAFocusedControlIntoView)
{
    struct Case
    {
        const char* name;
        juce::Component* (*target)(ZoltaEditor&);
        int viewTop, expectedTop;
    };
    // At 1000 x 200 the view shows 200 of the 948 pixels of the surface.
    const Case cases[] = {
        // Fader 5 spans 712 to 825: its bottom comes to 8 pixels above the view's bottom.
        {"below", [](ZoltaEditor& e) -> juce::Component* { return &e.sliders[5]; }, 0, 825 - 200 + 8},
        {"half below", [](ZoltaEditor& e) -> juce::Component* { return &e.sliders[5]; }, 520, 825 - 200 + 8},
        // The language box at 16 comes to 8 pixels below the top.
        {"above", [](ZoltaEditor& e) -> juce::Component* { return &e.languageBox; }, 300, 8},
        {"inside", [](ZoltaEditor& e) -> juce::Component* { return &e.insectBox; }, 100, 100},
        // The insect view is 225 high: with its top in view it is scrolled by its bottom (421).
        {"taller than the view", [](ZoltaEditor& e) -> juce::Component* { return &e.mosquito; }, 150,
         421 - 200 + 8},
        {"a fader's text box",
         [](ZoltaEditor& e) -> juce::Component* { return e.sliders[9].getChildComponent(0); }, 0,
         825 - 200 + 8},
        {"outside the surface",
         [](ZoltaEditor& e) -> juce::Component* { return &e.viewport.getVerticalScrollBar(); }, 300, 300},
        {"nothing", [](ZoltaEditor&) -> juce::Component* { return nullptr; }, 300, 300},
    };
    EditorHarness h;
    h.chooseLanguage(2);
    auto& e = h.at(1000, 200);
    ASSERT_EQ(e.surface.getHeight(), 948);
    for (const auto& c : cases)
    {
        e.viewport.setViewPosition(0, c.viewTop);
        e.globalFocusChanged(c.target(e));
        EXPECT_EQ(e.viewport.getViewPositionY(), c.expectedTop) << c.name;
        EXPECT_EQ(e.viewport.getViewPositionX(), 0) << c.name;
    }
}

// A press that gives a half-hidden control the focus must not move it under the held mouse.
TEST(EditorFocus, DoesNotScrollWhileAMouseButtonIsDown)
{
    EditorHarness h;
    auto& e = h.at(1000, 200);
    e.viewport.setViewPosition(0, 650);
    {
        MouseButtonHeld held;
        e.globalFocusChanged(&e.sliders[5]);
        e.globalFocusChanged(&e.pad);
        EXPECT_EQ(e.viewport.getViewPositionY(), 650);
    }
    e.globalFocusChanged(&e.pad);
    EXPECT_EQ(e.viewport.getViewPositionY(), 196 - 8);
}

// The editor listens to the desktop's focus changes from construction on.
TEST(EditorFocus, KeyboardFocusOnAHalfHiddenFaderScrollsItIntoView)
{
    EditorHarness h;
    h.chooseLanguage(2);
    auto& e = h.at(1000, 200);
    WidgetPictures::FocusStage window(e);
    e.viewport.setViewPosition(0, 520);
    ASSERT_TRUE(window.focus(e.sliders[5])) << "the display gave no focus";
    EXPECT_EQ(e.viewport.getViewPositionY(), 825 - 200 + 8);
}
