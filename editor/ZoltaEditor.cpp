#include "editor/ZoltaEditor.h"

ZoltaEditor::ZoltaEditor(ZoltaProcessor& processor) : AudioProcessorEditor(processor), processorRef(processor)
{
}

ZoltaEditor::~ZoltaEditor() = default;
