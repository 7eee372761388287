/*
 * Routes the composite editor's request to edit one effect of a look to the dialog of that
 * effect's kind. A constant table pairs type ids with openers, and FindSettingsDialog scans it in
 * order, the first matching row winning. Each opener casts the base settings to its kind and calls
 * that kind's dialog, passing composite mode to the dialogs that take a mode; the rest are called
 * without one. A kind with no row gets a warning instead of a dialog.
 */
#include "ui/effect_settings_dialogs.h"

#include <cstdio>

#include "effects/bevel_settings.h"
#include "effects/blur_settings.h"
#include "effects/contour_gradient_settings.h"
#include "effects/highlight_settings.h"
#include "effects/marble_settings.h"
#include "effects/noise_settings.h"
#include "effects/offset_settings.h"
#include "effects/outline_settings.h"
#include "effects/shadow_settings.h"
#include "effects/star_settings.h"
#include "host/messages.h"
#include "ui/bevel_dialog.h"
#include "ui/blur_dialog.h"
#include "ui/contour_gradient_dialog.h"
#include "ui/highlight_dialog.h"
#include "ui/marble_dialog.h"
#include "ui/noise_dialog.h"
#include "ui/offset_dialog.h"
#include "ui/outline_dialog.h"
#include "ui/shadow_dialog.h"
#include "ui/stars_dialog.h"

namespace {

// Each opener takes the object of its own kind, the table guarantees which.
bool OpenContourGradientSettings(HostPluginRef plugin, CEffectSettings* s) {
  // The cast is only as sound as the table: each opener must stand beside the type id of the class
  // it casts to.
  return EditContourGradientSettings(plugin, static_cast<CContourGradientSettings*>(s));
}
bool OpenMarbleSettings(HostPluginRef plugin, CEffectSettings* s) {
  return EditMarbleSettings(plugin, static_cast<CMarbleSettings*>(s));
}
bool OpenNoiseSettings(HostPluginRef plugin, CEffectSettings* s) {
  return RunNoiseDialog(plugin, static_cast<CNoiseSettings*>(s), DialogMode::kComposite);
}
bool OpenOutlineSettings(HostPluginRef plugin, CEffectSettings* s) {
  return RunOutlineDialog(plugin, static_cast<COutlineSettings*>(s), DialogMode::kComposite);
}
bool OpenBlurSettings(HostPluginRef plugin, CEffectSettings* s) {
  return RunBlurDialog(plugin, static_cast<CBlurSettings*>(s), DialogMode::kComposite);
}
bool OpenHighlightSettings(HostPluginRef plugin, CEffectSettings* s) {
  return RunHighlightDialog(plugin, static_cast<CHighlightSettings*>(s));
}
bool OpenBevelSettings(HostPluginRef plugin, CEffectSettings* s) {
  return RunBevelDialog(plugin, static_cast<CBevelSettings*>(s), DialogMode::kComposite);
}
bool OpenShadowSettings(HostPluginRef plugin, CEffectSettings* s) {
  return RunShadowDialog(plugin, static_cast<CShadowSettings*>(s));
}
bool OpenStarsSettings(HostPluginRef plugin, CEffectSettings* s) {
  return RunStarsDialog(plugin, static_cast<CStarSettings*>(s));
}
bool OpenOffsetSettings(HostPluginRef plugin, CEffectSettings* s) {
  return RunOffsetDialog(plugin, static_cast<COffsetSettings*>(s));
}

// One table row: a type id and the function that opens its dialog.
struct SettingsDialogOfType {
  std::int32_t typeId;
  bool (*open)(HostPluginRef plugin, CEffectSettings* settings);
};

// Kinds missing here (lens flare, extrude) have no dialog yet.
constexpr SettingsDialogOfType kSettingsDialogs[] = {
    {kContourGradientEffect, OpenContourGradientSettings},
    {kMarbleEffect, OpenMarbleSettings},
    {kNoiseEffect, OpenNoiseSettings},   {kOutlineEffect, OpenOutlineSettings},
    {kBlurEffect, OpenBlurSettings},     {kHighlightEffect, OpenHighlightSettings},
    {kBevelEffect, OpenBevelSettings},   {kShadowEffect, OpenShadowSettings},
    {kStarEffect, OpenStarsSettings},    {kOffsetEffect, OpenOffsetSettings},
};

// Linear scan, null when the kind has no row; both the check and the run below go through it.
const SettingsDialogOfType* FindSettingsDialog(std::int32_t typeId) {
  for (const SettingsDialogOfType& d : kSettingsDialogs) {
    if (d.typeId == typeId) return &d;
  }
  return nullptr;
}

}  // namespace

bool HasEffectSettingsDialog(std::int32_t typeId) { return FindSettingsDialog(typeId) != nullptr; }

bool RunEffectSettingsDialog(HostPluginRef plugin, CEffectSettings* settings) {
  // The kind is read from the object itself, so callers need not pass it.
  const std::int32_t typeId = settings->GetTypeID();
  if (const SettingsDialogOfType* d = FindSettingsDialog(typeId)) return d->open(plugin, settings);
  // The formatted text is cut to fit 160 bytes when the kind's name is long; snprintf still
  // terminates it.
  char text[160];
  std::snprintf(text, sizeof text, kSettingsDialogMissingFormat, EffectName(typeId));
  ShowMessage(kWarningMessage, kWarningCaption, text);
  // No dialog was opened, so the result is false, as for a cancelled one.
  return false;
}
