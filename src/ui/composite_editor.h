// The composite editor: builds a look (an effect list) from the effect kinds
// it offers, edits each effect in its own dialog, reorders and removes them,
// and saves and recalls looks as presets. It serves the "Composite..."
// command (command mode: the look's background and "Delete original paths"
// too) and a tag's "Render Properties" (tag mode: the effect list only).
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class CBackgroundSettings;
class CEffectSettings;

constexpr std::int32_t kCompositeEditorDialogId = 111;
constexpr const char* kCompositeEditorDialogName = "Composite";

// Items of the dialog.
constexpr std::int32_t kCompositeKindsItem = 1032;         // list: effect kinds offered
constexpr std::int32_t kCompositeListFrameItem = 1073;     // group box: where 1033 is created
constexpr std::int32_t kCompositeEffectsItem = 1033;       // hierarchy list, created at run time
constexpr std::int32_t kCompositeAddItem = 1034;           // ">>>"
constexpr std::int32_t kCompositeMoveUpItem = 1035;
constexpr std::int32_t kCompositeMoveDownItem = 1036;
constexpr std::int32_t kCompositeRemoveItem = 1037;
constexpr std::int32_t kCompositeSettingsItem = 1039;
constexpr std::int32_t kCompositeDeleteOriginalsItem = 1050;  // check box, command mode
constexpr std::int32_t kCompositePresetsItem = 1096;       // combo box of preset names
constexpr std::int32_t kCompositeSaveItem = 1097;
constexpr std::int32_t kCompositeRecallItem = 1098;
constexpr std::int32_t kCompositeLatestItem = 1111;
constexpr std::int32_t kCompositeDeleteItem = 1099;
constexpr std::int32_t kCompositeBackgroundItem = 1206;    // "Background Properties", command mode

// Runs the editor on *list (which may be null: an empty look) through the
// suites of the live SuiteScope. Command mode when `deleteOriginals` and
// `backgroundColour` are both given, tag mode otherwise. `background`, when
// given, is the look's background: the editor edits its own background,
// starting from a copy of this one's effect list.
// OK: the caller's old list is destroyed and *list receives the edited one;
// in command mode *deleteOriginals and *backgroundColour are handed back;
// a given background receives the editor's background fields and effect
// list. True on OK; on Cancel nothing the caller holds changes.
bool RunCompositeEditor(HostPluginRef plugin, CEffectSettings** list,
                        CBackgroundSettings* background, std::int32_t* deleteOriginals,
                        std::uint32_t* backgroundColour);
