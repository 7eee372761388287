// The Render dialog, asked before a render by tag: the colour the rendered
// picture is put over. And the "Render" command that asks it.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

constexpr std::int32_t kRenderDialogId = 138;
constexpr const char* kRenderDialogName = "Batch Render";

constexpr std::int32_t kRenderBackgroundItem = 1167;  // swatch

// Shows the background colour: white the first time in a process, then the
// last one confirmed. True on OK, with *colour (0xAABBGGRR) the colour.
// On Cancel *colour is left as it was.
bool RenderDialog(HostPluginRef plugin, std::uint32_t* colour);

// The "Render" command: the Render dialog, then a render by tag of the
// selection placed over the chosen colour. Cancel renders nothing.
void RunRenderCommand(HostPluginRef plugin);
