/*
 * Holds the editor's single state; a runtime reset returns it to its defaults.
 */
#include "game/editor/editor_stage_data.h"

#include "engine/runtime/runtime.h"

EditorStageData editorStageData;
static const bool kEditorStageReset = eng::runtime::onReset([] { editorStageData = {}; });
