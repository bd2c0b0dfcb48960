#include "EditorHarness.h"
#include "WidgetPictures.h"
#include "editor/FontChain.h"
#include "editor/MakeFont.h"

#include <gtest/gtest.h>

namespace
{
// The languages whose scripts need the font chain most, to look at.
const char* const routes[] = {"ar", "he", "fa", "hi", "ta", "am", "th", "bo", "ja", "zh-Hant", "ko", "ka"};

int indexOf(ZoltaEditor& editor, const juce::String& route)
{
    const auto* list = editor.languageOptions.getArray();
    for (int i = 0; list != nullptr && i < list->size(); ++i)
        if ((*list)[i]["route"].toString() == route)
            return i;
    return -1;
}

// Every text on the editor's surface, as the widgets hold it now.
juce::StringArray shownTexts(ZoltaEditor& editor)
{
    juce::StringArray texts(editor.guide.getText(), editor.languageBox.getText(), editor.insectBox.getText());
    for (auto* child : editor.surface.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*>(child))
            texts.add(label->getText());
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            texts.add(button->getButtonText());
    }
    return texts;
}
} // namespace

// Pictures of the editor, guide shown, in the languages with the most demanding scripts, and of the open
// language menu: build/tests/editor/pictures/language-ROUTE.png and language-menu-ROUTE.png.
TEST(LanguagePictures, EditorInEachScript)
{
    EditorHarness harness;
    auto& editor = harness.at(1000, 820);
    editor.helpButton.onClick();
    ASSERT_TRUE(editor.helpVisible);

    for (const auto* route : routes)
    {
        SCOPED_TRACE(route);
        const int index = indexOf(editor, route);
        ASSERT_GE(index, 0);
        harness.chooseLanguage(index);
        ASSERT_EQ(editor.languageIndex, index);

        for (const auto& text : shownTexts(editor))
        {
            auto* chain = dynamic_cast<FontChain*>(makeFont(15.0f).getTypefacePtr().get());
            ASSERT_NE(chain, nullptr);
            EXPECT_EQ(chain->findMissingCharacters(text), "") << text;
        }
        WidgetPictures::save(WidgetPictures::render(editor.surface), juce::String("language-") + route);
    }
}

// The menu opens at the chosen language, so each picture shows another part of the list.
TEST(LanguagePictures, OpenLanguageMenu)
{
    EditorHarness harness;
    auto& editor = harness.at(1000, 820);
    editor.addToDesktop(0);
    editor.setVisible(true);

    for (const auto* route : {"es", "ar", "ms-Arab", "bo", "ydd"})
    {
        SCOPED_TRACE(route);
        harness.chooseLanguage(indexOf(editor, route));
        editor.languageBox.showPopup();
        juce::Component* menu = nullptr;
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        {
            auto* c = juce::Desktop::getInstance().getComponent(i);
            if (c != &editor && c->isShowing())
                menu = c;
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_GT(menu->getHeight(), 100);
        WidgetPictures::save(menu->createComponentSnapshot(menu->getLocalBounds()),
                             juce::String("language-menu-") + route);
        juce::PopupMenu::dismissAllActiveMenus();
    }
    editor.removeFromDesktop();
}
