/*
 * Decides the background a render puts its picture over. With --background none there is none.
 * Without the option, the look's own background is copied when it has one. In every other case
 * FromOption builds one from the options, whose colour defaults to white. The --boundary margin
 * then overrides the chosen background's margin, and the caller owns the result.
 */
#include "cli/render_background.h"

#include <new>

#include "cli/look_input.h"
#include "effects/background_settings.h"

namespace {

// FromOption sets kind itself only for a transparent or a rendered background.
enum BackgroundKind { kSolidColour = 0, kTransparent = 1, kRendered = 2 };

// A new background as --background describes it; null when memory runs out
// or the rendered look cannot be read (with the message).
CBackgroundSettings* FromOption(const RenderOptions& o, std::string* error) {
  auto* background = new (std::nothrow) CBackgroundSettings;
  if (!background) {
    *error = "out of memory";
    return nullptr;
  }
  background->color = o.background;
  if (o.backgroundChoice == BackgroundChoice::kTransparent) background->kind = kTransparent;
  if (o.backgroundChoice == BackgroundChoice::kRendered) {
    background->kind = kRendered;
    background->effects = ReadLookFile(o.backgroundLookPath, error);
    // A rendered look that cannot be read or cannot render deletes the half-built background, so
    // the caller receives only null and the message.
    if (!background->effects || !CheckLookRenders(background->effects, error)) {
      delete background;
      return nullptr;
    }
  }
  return background;
}

}  // namespace

bool ChooseBackground(const RenderOptions& options, const CBackgroundSettings* own,
                      CBackgroundSettings** background, std::string* error) {
  *background = nullptr;
  // With none, the function returns before --boundary is applied, since there is no background to
  // carry a margin.
  if (options.backgroundChoice == BackgroundChoice::kNone) return true;
  if (options.backgroundChoice == BackgroundChoice::kLooks && own) {
    *background = static_cast<CBackgroundSettings*>(own->Copy());
    if (!*background) *error = "out of memory";
  } else {
    *background = FromOption(options, error);
  }
  if (!*background) return false;
  if (options.boundarySet) {
    (*background)->boundaryWidth = options.boundaryWidth;
    (*background)->boundaryHeight = options.boundaryHeight;
  }
  return true;
}
