#include "EditorHarness.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace
{
using Box = juce::Rectangle<int>;

struct Placed
{
    juce::String name;
    juce::Component* component;
    Box leftToRight;
    Box rightToLeft;
};

// The editor at 1000 x 820, 100 %, guide hidden, with the credit in one line.
std::vector<Placed> workedExample(ZoltaEditor& e)
{
    std::vector<Placed> rows = {
        {"wordmark", &e.wordmark, {18, 16, 712, 96}, {256, 16, 712, 96}},
        {"languageBox", &e.languageBox, {744, 16, 224, 40}, {18, 16, 224, 40}},
        {"insectLabel", &e.insectLabel, {18, 120, 512, 24}, {}},
        {"insectBox", &e.insectBox, {18, 146, 512, 40}, {}},
        {"mosquito", &e.mosquito, {18, 196, 512, 225}, {}},
        {"pad", &e.pad, {548, 196, 420, 176}, {}},
        {"padLabel", &e.padLabel, {548, 375, 420, 46}, {}},
        {"keyboard", &e.keyboard, {18, 437, 716, 80}, {}},
        {"stopButton", &e.stopButton, {748, 455, 220, 44}, {}},
        {"motionButton", &e.motionButton, {18, 835, 231, 44}, {}},
        {"helpButton", &e.helpButton, {257, 835, 231, 44}, {}},
        {"audioButton", &e.audioButton, {496, 835, 231, 44}, {}},
        {"scaleButton", &e.scaleButton, {735, 835, 231, 44}, {}},
        {"guide", &e.guide, {18, 897, 950, 180}, {}},
        {"creditLabel", &e.creditLabel, {18, 897, 535, 43}, {}},
        {"studioImage", &e.studioImage, {565, 904, 29, 29}, {}},
        {"brandImage", &e.brandImage, {602, 904, 29, 29}, {}},
        {"approvedImage", &e.approvedImage, {639, 904, 72, 29}, {}},
        {"websiteLink", &e.websiteLink, {723, 900, 245, 36}, {}},
    };
    for (int i = 0; i < 10; ++i)
    {
        const int c = i % 5, r = i / 5, mirrored = 4 - c;
        rows.push_back({"sliderLabels " + juce::String(i),
                        &e.sliderLabels[(size_t)i],
                        {21 + 190 * c, 529 + 148 * r, 184, 35},
                        {21 + 190 * mirrored, 529 + 148 * r, 184, 35}});
        rows.push_back({"sliders " + juce::String(i),
                        &e.sliders[(size_t)i],
                        {18 + 190 * c, 564 + 148 * r, 190, 113},
                        {18 + 190 * mirrored, 564 + 148 * r, 190, 113}});
    }
    return rows;
}

constexpr int english = 2, arabic = 27;
} // namespace

TEST(EditorLayout, WorkedExampleInBothReadingDirections)
{
    EditorHarness h;
    h.chooseLanguage(english);
    auto& e = h.at(1000, 820);

    for (const auto& row : workedExample(e))
        EXPECT_EQ(row.component->getBounds(), row.leftToRight) << row.name;
    EXPECT_EQ(e.surface.getBounds(), Box(0, 0, 986, 948));
    EXPECT_EQ(e.viewport.getBounds(), Box(0, 0, 1000, 820));
    EXPECT_NEAR(e.keyboard.getKeyWidth(), 716.0f / 36.0f, 1e-5f);
    EXPECT_FALSE(e.guide.isVisible());

    h.chooseLanguage(arabic);
    ASSERT_TRUE(e.rightToLeft);
    for (const auto& row : workedExample(e))
        EXPECT_EQ(row.component->getBounds(), row.rightToLeft.isEmpty() ? row.leftToRight : row.rightToLeft)
            << row.name << " right to left";
}

TEST(EditorLayout, GuideMovesTheFooterAndKeepsItsBounds)
{
    EditorHarness h;
    h.chooseLanguage(english);
    auto& e = h.at(1000, 820);
    e.helpButton.onClick();
    EXPECT_TRUE(e.guide.isVisible());
    EXPECT_EQ(e.guide.getBounds(), Box(18, 897, 950, 180));
    EXPECT_EQ(e.creditLabel.getY(), 1089);
    for (auto* picture : {&e.studioImage, &e.brandImage, &e.approvedImage})
        EXPECT_EQ(picture->getY(), 1096);
    EXPECT_EQ(e.websiteLink.getY(), 1092);
    EXPECT_EQ(e.surface.getLocalBounds(), Box(0, 0, 986, 1140));

    e.helpButton.onClick();
    EXPECT_FALSE(e.guide.isVisible());
    EXPECT_EQ(e.guide.getBounds(), Box(18, 897, 950, 180));
    EXPECT_EQ(e.surface.getHeight(), 948);
}

namespace
{
struct Form
{
    int editorWidth;
    float scale;
    int faderColumns, buttonColumns, insectViewHeight, faderRowHeight;
    int x0, cw;
    int iconH;
    bool linkBesideCredit;
    float keyWidth;
    bool scrollButtons;
    int keyboardWidth, stopGap; // stopGap only in the wide form (keyboard and stop button side by side)
};

// Whether the keyboard lets its keys scroll: only then does a later lowest key stay put. The buttons
// themselves show only while keys lie beyond an end.
bool keyboardScrolls(ZoltaKeyboard& keyboard)
{
    keyboard.setLowestVisibleKey(48);
    const bool scrolls = keyboard.getLowestVisibleKey() > 36;
    keyboard.setLowestVisibleKey(36);
    return scrolls;
}
} // namespace

// The boundaries between the three forms, the footer row, the footer picture size, the keyboard's scroll
// buttons and the widest column.
TEST(EditorLayout, FormBoundaries)
{
    const Form forms[] = {
        {654, 1.0f, 5, 4, 225, 148, 18, 604, 29, false, 13.0f, true, 370, 14}, // W 640: wide
        {653, 1.0f, 2, 2, 146, 148, 18, 603, 29, false, 603 / 36.0f, false, 603, 0},
        {535, 2.0f, 1, 1, 125, 184, 18, 485, 29, false, 485 / 36.0f, false, 485, 0}, // W 521: compact
        {536, 2.0f, 2, 2, 146, 176, 18, 486, 29, false, 13.5f, false, 486, 0},
        {900, 1.0f, 5, 4, 225, 148, 18, 850, 29, true, 616 / 36.0f, false, 616, 14}, // W 886: link beside
        {899, 1.0f, 5, 4, 225, 148, 18, 849, 29, false, 615 / 36.0f, false, 615, 14},
        {450, 1.0f, 2, 2, 146, 148, 18, 400, 29, false, 13.0f, true, 400, 0}, // W 436: 29-pixel pictures
        {449, 1.0f, 2, 2, 146, 148, 18, 399, 24, false, 13.0f, true, 399, 0},
        {751, 1.0f, 5, 4, 225, 148, 18, 701, 29, false, 13.0f, true, 467, 14}, // W 737: B 467
        {752, 1.0f, 5, 4, 225, 148, 18, 702, 29, false, 13.0f, false, 468, 14},
        {1370, 1.0f, 5, 4, 225, 148, 18, 1320, 29, true, 24.0f, false, 864, 22},
        {1500, 1.0f, 5, 4, 225, 148, 83, 1320, 29, true, 24.0f, false, 864, 22},
        {1000, 2.0f, 2, 2, 146, 176, 18, 950, 29, false, 24.0f, false, 864, 0},
    };
    for (const auto& f : forms)
    {
        EditorHarness h;
        auto& e = h.at(f.editorWidth, 820, f.scale);
        const auto where = "width " + std::to_string(f.editorWidth) + " at " + std::to_string(f.scale);

        std::set<int> faderColumns, buttonColumns;
        for (auto& slider : e.sliders)
            faderColumns.insert(slider.getX());
        for (auto* button : {&e.motionButton, &e.helpButton, &e.audioButton, &e.scaleButton})
            buttonColumns.insert(button->getX());
        EXPECT_EQ((int)faderColumns.size(), f.faderColumns) << where;
        EXPECT_EQ((int)buttonColumns.size(), f.buttonColumns) << where;
        EXPECT_EQ(e.mosquito.getHeight(), f.insectViewHeight) << where;
        const int rowStep = f.faderColumns == 1 ? 1 : f.faderColumns;
        EXPECT_EQ(e.sliders[(size_t)rowStep].getY() - e.sliders[0].getY(), f.faderRowHeight) << where;
        EXPECT_EQ(e.guide.getX(), f.x0) << where;
        EXPECT_EQ(e.guide.getWidth(), f.cw) << where;

        EXPECT_EQ(e.studioImage.getHeight(), f.iconH) << where;
        EXPECT_EQ(e.approvedImage.getWidth(), 5 * f.iconH / 2) << where;
        const int linkH = (int)(36 * f.scale);
        if (f.linkBesideCredit)
        {
            EXPECT_LT(e.websiteLink.getY(), e.creditLabel.getBottom()) << where;
            EXPECT_EQ(e.surface.getHeight(), e.creditLabel.getBottom() + 8) << where;
        }
        else
        {
            EXPECT_EQ(e.websiteLink.getBounds(), Box(f.x0, e.creditLabel.getBottom(), f.cw, linkH)) << where;
            EXPECT_EQ(e.surface.getHeight(), e.creditLabel.getBottom() + linkH + 8) << where;
            // Without the link beside it, the pictures end at the column's right edge.
            EXPECT_EQ(e.approvedImage.getRight(), f.x0 + f.cw) << where;
        }

        EXPECT_FLOAT_EQ(e.keyboard.getKeyWidth(), f.keyWidth) << where;
        EXPECT_EQ(keyboardScrolls(e.keyboard), f.scrollButtons) << where;
        EXPECT_EQ(e.keyboard.getWidth(), f.keyboardWidth) << where;
        if (f.stopGap > 0)
            EXPECT_EQ(e.stopButton.getX() - e.keyboard.getRight(), f.stopGap) << where;
        else
            EXPECT_EQ(e.stopButton.getBounds().getX(), f.x0) << where;
    }
}

TEST(EditorLayout, RunningTwiceGivesTheSameBounds)
{
    for (const float scale : {1.0f, 2.0f})
    {
        EditorHarness h;
        auto& e = h.at(700, 600, scale);
        e.helpButton.onClick();
        std::vector<Box> first;
        for (auto* child : e.surface.getChildren())
            first.push_back(child->getBounds());
        const auto surfaceSize = e.surface.getBounds();
        e.resized();
        size_t i = 0;
        for (auto* child : e.surface.getChildren())
            EXPECT_EQ(child->getBounds(), first[i++]) << child->getName() << " at " << scale;
        EXPECT_EQ(e.surface.getBounds(), surfaceSize);
    }
}

TEST(EditorLayout, AudioButtonIsEnabledOnlyWithASettingsAction)
{
    EditorHarness h;
    auto& e = *h.editor;
    EXPECT_FALSE(e.audioButton.isEnabled());
    int opened = 0;
    e.onAudioSettings = [&] { ++opened; };
    e.resized();
    EXPECT_TRUE(e.audioButton.isEnabled());
    e.audioButton.onClick();
    EXPECT_EQ(opened, 1);
}
