// Where presets live: one folder per kind under the presets root, one file per
// preset named as the user named it. A name is typed by a person and becomes
// a file name, so only names that stay inside their folder and show in it are
// taken; nothing outside a kind folder is ever created, read or deleted.
#pragma once

#include <string>
#include <vector>

// The kind folders.
constexpr const char* kCompositeKind = "Composite";
constexpr const char* kContourGradientKind = "ContourGradient";
constexpr const char* kMarbleKind = "Marble";
constexpr const char* kTagKind = "Tag";

// The special file of each kind.
constexpr const char* kLatestComposite = "_LATEST";
constexpr const char* kDefaultRamp = "Default";
constexpr const char* kLatestMarble = "Latest";
constexpr const char* kTagStaging = "__tmp__";

// Most names a folder lists.
constexpr int kMaxListedPresets = 64;
// Longest name, in bytes: the longest file name of common file systems.
constexpr std::size_t kMaxPresetNameBytes = 255;

// $QUILLFIRE_PRESETS when set and not empty; else "quillfire/Tinderloft" under
// $XDG_DATA_HOME, or under ~/.local/share when that is not set (or not an
// absolute path). Empty when no home folder is known either.
std::string PresetsRoot();

// The presets root, "/", the kind.
std::string PresetFolder(const char* kind);

// Creates the presets root and the kind folder when missing; failures are
// ignored (writing a preset reports them).
void EnsurePresetFolder(const char* kind);

// Null for a name that can be a preset's file name; otherwise why not: it is
// empty, longer than kMaxPresetNameBytes, holds "/" or a control character
// (NUL, line breaks...), starts with a dot (hidden, "." and "..") or is "..".
const char* PresetNameProblem(const std::string& name);

// The file of a preset; empty when the name is refused or no root is known.
std::string PresetPath(const char* kind, const std::string& name);

// The names of the regular files of the kind folder, in the order the file
// system returns them, leaving out folders, hidden files, links and other
// special files, and names PresetNameProblem refuses; at most
// kMaxListedPresets.
std::vector<std::string> ListPresets(const char* kind);
