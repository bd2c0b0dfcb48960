#pragma once

#include "editor/ZoltaEditor.h"

#include <memory>

// A processor with an editor on it, as a host would open it. The editor goes before the processor.
struct EditorHarness
{
    EditorHarness() { reopen(); }
    ~EditorHarness() { editor.reset(); }

    ZoltaEditor& reopen()
    {
        editor.reset();
        editor = std::make_unique<ZoltaEditor>(processor);
        return *editor;
    }

    // Lays the editor out at a size and scale, as the user would get it.
    ZoltaEditor& at(int width, int height, float scale = 1.0f)
    {
        if (editor->interfaceScale != scale)
            editor->scaleButton.onClick();
        editor->setSize(width, height);
        return *editor;
    }

    void chooseLanguage(int index)
    {
        editor->languageBox.setSelectedId(index + 1, juce::sendNotificationSync);
    }

    void setParameter(const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }

    float parameter(const char* id) const { return processor.parameters.getRawParameterValue(id)->load(); }

    ZoltaProcessor processor;
    std::unique_ptr<ZoltaEditor> editor;
};
