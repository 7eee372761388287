// Saving, loading and deleting presets in their kind folders, with the
// messages and fallbacks the preset lists of the dialogs rely on. Messages go
// through the host's message suite, so the suites must be acquired.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/ramp_preset.h"

class CBackgroundSettings;
class CEffectSettings;

constexpr const char* kNameUsedMessage = "Name already used";
constexpr const char* kReplaceMessage = "Name already used\nReplace existing File?";
constexpr const char* kCannotWriteMessage = "Could not write preset file";
constexpr const char* kCannotWriteCaption = "xxx";
constexpr const char* kCannotDeleteMessage = "Cannot delete default colors";

enum class PresetSave {
  kSaved,        // a new preset
  kReplaced,     // the user confirmed replacing the preset of that name
  kNotSaved,     // the name is taken and the user cancelled (or may not replace)
  kBadName,      // the name is refused (the reason was shown)
  kWriteFailed,  // the file could not be written ("Could not write preset file")
};

// Saves under `name`: a taken name asks before replacing (composite: "Name
// already used / Replace existing File?", marble: "Name already used", OK or
// Cancel) or is refused outright (contour gradient: "Name already used").
// The file is written whole under a hidden temporary name and renamed into
// place, so a failed write leaves what was there.
PresetSave SaveCompositePreset(const std::string& name, std::int32_t deleteOriginal,
                               const CBackgroundSettings& background, const CEffectSettings* list);
PresetSave SaveRampPreset(const std::string& name, const RampPreset& ramp);
PresetSave SaveMarblePreset(const std::string& name, const MarblePreset& marble);

// Writes a special file (no question asked); false when it cannot be written.
bool WriteSpecialRamp(const RampPreset& ramp);
bool WriteSpecialMarble(const MarblePreset& marble);
// The composite editor's "_LATEST": the look it was last confirmed with.
bool WriteSpecialComposite(std::int32_t deleteOriginal, const CBackgroundSettings& background,
                           const CEffectSettings* list);

// Loads a composite preset: on success the background and *list are replaced
// (their old contents destroyed) and *deleteOriginal is set; when the file
// cannot be opened or read nothing changes.
bool LoadCompositePreset(const std::string& name, std::int32_t* deleteOriginal,
                         CBackgroundSettings* background, CEffectSettings** list);

// Where a loaded ramp or marble preset came from.
enum class PresetSource { kNamed, kSpecial, kBuiltIn };

// Loads the named preset; when it cannot be read, the special file
// ("Default", "Latest"); when that cannot be read either, the built-in
// values.
PresetSource LoadRampPreset(const std::string& name, RampPreset* ramp);
PresetSource LoadMarblePreset(const std::string& name, MarblePreset* marble);

// Reads one preset file of the kind folder, following no link and reading
// nothing but a regular file inside the folder. False when the name is
// refused, the file cannot be opened, or `read` fails.
bool ReadPresetFile(const char* kind, const std::string& name,
                    const std::function<bool(std::FILE*)>& read);

// Deletes a preset. The special files of contour gradient and marble are
// refused ("Cannot delete default colors"); after deleting a contour
// gradient or marble preset the special file is read, and when it cannot be
// it is written anew with the built-in values. False when nothing was deleted.
bool DeletePreset(const char* kind, const std::string& name);
