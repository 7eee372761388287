// The background a render puts its picture over: the one --background names,
// else the look's own, else solid white, with --boundary's margin.
#pragma once

#include <string>

#include "cli/render_args.h"

class CBackgroundSettings;

// Stores in *background the background to apply (owned by the caller), or
// null for --background none. `own` is the look's background or null; a
// rendered background's look file is read and checked here. False with a
// one-line message when that look cannot be used or memory runs out.
bool ChooseBackground(const RenderOptions& options, const CBackgroundSettings* own,
                      CBackgroundSettings** background, std::string* error);
