// The Tag dialog: one tag's name, layer and look.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class CEffectSettings;
class CTagSettings;

constexpr std::int32_t kTagDialogId = 121;
constexpr const char* kTagDialogName = "Tag";

// Items of the dialog.
constexpr std::int32_t kTagNameItem = 1122;        // text field
constexpr std::int32_t kTagLookItem = 1123;        // button "Render Properties"
constexpr std::int32_t kTagLayerItem = 1124;       // integer field
constexpr std::int32_t kTagMergeItem = 1165;       // check box, kept hidden

constexpr const char* kTagNameTakenText = "Tag name must be unique";

// True when a tag's look begins with the raster marker: the tag goes on
// raster objects and uses their own pixels.
bool IsRasterLook(const CEffectSettings* look);

// A copy of the tag with the whole of its look; null when it cannot be made
// in full.
CTagSettings* CopyTagInFull(const CTagSettings& tag);

// Edits a copy of the tag: its name (sanitised, and refused while another
// stored tag has it), its layer and, through "Render Properties", its look.
// On OK the copy's name, layer, merge flag and look replace the tag's; on
// Cancel the tag is unchanged. Does not open, and answers false, when the
// selection holds no path, text or raster object, or when the copy cannot
// be made in full.
bool EditTag(HostPluginRef plugin, CTagSettings* tag);
