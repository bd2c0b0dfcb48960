#include "EditorHarness.h"
#include "WidgetPictures.h"

#include <gtest/gtest.h>

namespace
{
juce::MouseEvent mouseEventOn(juce::Component& c, juce::ModifierKeys mods = {}, int clicks = 1)
{
    return WidgetPictures::mouseEvent(c, c.getLocalBounds().getCentre().toFloat(), mods, clicks);
}

juce::ValueTree stateOf(ZoltaProcessor& p)
{
    juce::MemoryBlock blob;
    p.getStateInformation(blob);
    ZoltaProcessor copy;
    copy.setStateInformation(blob.getData(), (int)blob.getSize());
    return copy.parameters.state.createCopy();
}
} // namespace

TEST(EditorControls, FreshProcessorOpensInSpanishWithTheAnimationOn)
{
    EditorHarness h;
    auto& e = *h.editor;
    EXPECT_EQ(e.languageIndex, 0);
    EXPECT_EQ(e.languageBox.getSelectedId(), 1);
    EXPECT_EQ(e.languageBox.getNumItems(), 176);
    EXPECT_EQ(e.insectBox.getText(), juce::String::fromUTF8("Mosquito común"));
    EXPECT_EQ(e.stopButton.getButtonText(), "Cortar todos los sonidos");
    EXPECT_TRUE(e.motionButton.getToggleState());
    EXPECT_TRUE(e.mosquito.animate);
    EXPECT_EQ(e.scaleButton.getButtonText(), "200%");
    EXPECT_FALSE(e.helpVisible);
    EXPECT_FALSE(e.audioButton.isEnabled());
    // The framework's splash screen would be a third child over the controls.
    ASSERT_EQ(e.getNumChildComponents(), 2);
    EXPECT_EQ(e.getChildComponent(0), &e.viewport);
    EXPECT_NE(dynamic_cast<juce::ResizableCornerComponent*>(e.getChildComponent(1)), nullptr);
}

TEST(EditorControls, LanguageAndAnimationComeFromTheState)
{
    struct Case
    {
        juce::var locale, motion;
        int languageIndex;
        bool animate;
    };
    const Case cases[] = {
        {{}, {}, 0, true},   {2, false, 2, false},  {500, true, 175, true},
        {-3, "0", 0, false}, {"abc", "1", 0, true},
    };
    for (const auto& c : cases)
    {
        EditorHarness h;
        auto& state = h.processor.parameters.state;
        state.removeProperty("locale", nullptr);
        state.removeProperty("motion", nullptr);
        if (!c.locale.isVoid())
            state.setProperty("locale", c.locale, nullptr);
        if (!c.motion.isVoid())
            state.setProperty("motion", c.motion, nullptr);
        auto& e = h.reopen();
        const auto where = "locale " + c.locale.toString() + ", motion " + c.motion.toString();
        EXPECT_EQ(e.languageIndex, c.languageIndex) << where;
        EXPECT_EQ(e.languageBox.getSelectedId(), c.languageIndex + 1) << where;
        EXPECT_EQ(e.mosquito.animate, c.animate) << where;
        EXPECT_EQ(e.motionButton.getToggleState(), c.animate) << where;
    }
}

// A host restore replaces the state tree; the editor must write into the tree the processor holds now.
TEST(EditorControls, LanguageAndAnimationAreWrittenToTheCurrentState)
{
    EditorHarness h;
    {
        ZoltaProcessor other;
        juce::MemoryBlock blob;
        other.getStateInformation(blob);
        h.processor.setStateInformation(blob.getData(), (int)blob.getSize());
    }
    auto& e = *h.editor;
    h.chooseLanguage(2);
    e.motionButton.setToggleState(false, juce::sendNotificationSync);
    EXPECT_FALSE(e.mosquito.animate);

    const auto saved = stateOf(h.processor);
    EXPECT_EQ((int)saved.getProperty("locale"), 2);
    EXPECT_FALSE((bool)saved.getProperty("motion", true));

    e.motionButton.setToggleState(true, juce::sendNotificationSync);
    EXPECT_TRUE((bool)stateOf(h.processor).getProperty("motion", false));
    EXPECT_TRUE(e.mosquito.animate);
}

TEST(EditorControls, ScaleButtonNamesTheOtherScale)
{
    EditorHarness h;
    auto& e = *h.editor;
    e.scaleButton.onClick();
    EXPECT_EQ(e.interfaceScale, 2.0f);
    EXPECT_EQ(e.scaleButton.getButtonText(), "100%");
    EXPECT_EQ(e.look.scale, 2.0f);
    e.scaleButton.onClick();
    EXPECT_EQ(e.interfaceScale, 1.0f);
    EXPECT_EQ(e.scaleButton.getButtonText(), "200%");
    EXPECT_EQ(e.look.scale, 1.0f);
}

TEST(EditorControls, HelpShowsTheGuideAndScrollsItIntoView)
{
    EditorHarness h;
    auto& e = h.at(1000, 200);
    e.helpButton.onClick();
    EXPECT_TRUE(e.helpVisible);
    EXPECT_TRUE(e.guide.isVisible());
    EXPECT_EQ(e.viewport.getViewPositionY(), e.guide.getY() - 12);
    EXPECT_EQ(e.guide.getText(), e.localText("guide"));

    e.helpButton.onClick();
    EXPECT_FALSE(e.guide.isVisible());
    // Not scrolled again; only kept within the shorter surface.
    EXPECT_EQ(e.viewport.getViewPositionY(), e.surface.getHeight() - e.viewport.getViewHeight());
}

TEST(EditorControls, EscapeWithoutModifiersStopsTheSound)
{
    struct Case
    {
        juce::KeyPress key;
        bool consumed;
    };
    const Case cases[] = {
        {juce::KeyPress(juce::KeyPress::escapeKey), true},
        {juce::KeyPress(juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false},
        {juce::KeyPress(juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0), false},
        {juce::KeyPress('a'), false},
        {juce::KeyPress(juce::KeyPress::spaceKey), false},
    };
    for (const auto& c : cases)
    {
        EditorHarness h;
        h.processor.stopRequested = false;
        EXPECT_EQ(h.editor->keyPressed(c.key), c.consumed) << c.key.getTextDescription();
        EXPECT_EQ(h.processor.stopRequested.load(), c.consumed) << c.key.getTextDescription();
    }
}

TEST(EditorControls, StopButtonRequestsSilence)
{
    EditorHarness h;
    h.processor.stopRequested = false;
    h.editor->stopButton.onClick();
    EXPECT_TRUE(h.processor.stopRequested.load());
}

TEST(EditorControls, ClosingTheEditorReleasesThePadAndStops)
{
    EditorHarness h;
    h.processor.padActive = true;
    h.processor.stopRequested = false;
    h.editor.reset();
    EXPECT_FALSE(h.processor.padActive.load());
    EXPECT_TRUE(h.processor.stopRequested.load());
}

TEST(EditorControls, DoubleClickOrAltClickReturnsAFaderToItsDefault)
{
    EditorHarness h;
    auto& e = *h.editor;
    for (size_t i = 0; i < e.sliders.size(); ++i)
    {
        const auto* id = ZoltaEditor::sliderIds[i];
        auto* parameter = h.processor.parameters.getParameter(id);
        const float defaultValue = parameter->convertFrom0to1(parameter->getDefaultValue());
        auto& slider = e.sliders[i];
        for (const bool alt : {false, true})
        {
            slider.setValue(slider.getMinimum() + 0.9 * (slider.getMaximum() - slider.getMinimum()),
                            juce::sendNotificationSync);
            ASSERT_NE(h.parameter(id), defaultValue) << id;
            if (alt)
                slider.mouseDown(mouseEventOn(slider, juce::ModifierKeys::altModifier |
                                                          juce::ModifierKeys::leftButtonModifier));
            else
                slider.mouseDoubleClick(mouseEventOn(slider, juce::ModifierKeys::leftButtonModifier, 2));
            EXPECT_FLOAT_EQ(h.parameter(id), defaultValue) << id << (alt ? " alt-click" : " double-click");
        }
    }
}

TEST(EditorControls, MouseWheelOverAFaderScrollsThePage)
{
    EditorHarness h;
    auto& e = h.at(1000, 400);
    auto& fader = e.sliders[3];
    const auto before = fader.getValue();
    fader.mouseWheelMove(mouseEventOn(fader), juce::MouseWheelDetails{0.0f, -0.5f, false, false, false});
    EXPECT_GT(e.viewport.getViewPositionY(), 0);
    EXPECT_EQ(fader.getValue(), before);
}
