#include "editor/ZoltaEditor.h"

ZoltaEditor::ZoltaEditor(ZoltaProcessor& p) : AudioProcessorEditor(p), processorRef(p) {}

ZoltaEditor::~ZoltaEditor() = default;
