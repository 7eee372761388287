// A running dialog made from a dialog resource: the resource's rectangles
// laid out in pixels, every item with its starting value.
#pragma once

#include <memory>
#include <string>

#include "hostapp/dialogs/dialog_model.h"

// Bounds on a dialog resource the manager lays out.
constexpr std::int32_t kMaxDialogUnits = 8192;  // width, height and every coordinate
constexpr std::size_t kMaxDialogItems = 1024;

// False when the resource's size, items or rectangles lie beyond the bounds.
bool DialogResourceFits(const DialogResource& resource);

// The dialog of a resource that fits: sliders and integer fields start at
// their range's lower end (0 when that lies in the range), lists empty,
// every item visible and enabled. Throws bad_alloc.
std::unique_ptr<HostDialogObject> BuildDialog(const DialogResource& resource, HostPluginRef plugin,
                                              const std::string& name);
