// The plug-in's resources as the host reads them: dialog resources (caption,
// size and items, all in dialog units), string lists and icons. They are data,
// in one JSON file that ships beside the plug-in; the dialog manager, the
// front ends and the tests read the same file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host_suites.h"

enum class DialogItemKind {
  kButton,
  kDefaultButton,  // ends the dialog on Enter
  kCheckBox,
  kRadio,          // exclusive among the radios of its group
  kStaticText,
  kTextField,
  kIntegerField,   // a text field edited as a whole number
  kSlider,
  kList,
  kComboBox,
  kHierarchyList,  // created at run time only
  kGroupBox,       // a frame; the plug-in paints swatches and custom controls in it
  kPicture,        // an area the plug-in paints a picture into (previews)
  kIcon,           // shows the icon resource `iconId`
  kColorField,     // the host's colour chooser: the colour as "#rrggbb"
};

// The kind's name in the resource file and in the dialog state ("button",
// "defaultButton", "checkBox", ...); false for an unknown name.
const char* DialogItemKindName(DialogItemKind kind);
bool DialogItemKindFromName(std::string_view name, DialogItemKind* kind);

struct DialogItemResource {
  std::int32_t id = -1;  // -1: a label nobody looks up
  DialogItemKind kind = DialogItemKind::kStaticText;
  std::string label;
  HostRect rect{};        // dialog units
  std::string group;      // radios: the group they are exclusive in
  float minimum = 0;      // sliders and integer fields: the range at opening
  float maximum = 0;
  std::int32_t iconId = 0;
};

struct DialogResource {
  std::int32_t id = 0;
  std::string caption;
  std::int32_t width = 0;   // dialog units
  std::int32_t height = 0;
  std::vector<DialogItemResource> items;
};

// A picture of width x height pixels, rows top first, each pixel the bytes
// blue, green, red, alpha.
struct IconResource {
  std::int32_t id = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

struct PluginResources {
  std::vector<DialogResource> dialogs;
  // (list id, index) -> text.
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> strings;
  std::vector<IconResource> icons;

  const DialogResource* FindDialog(std::int32_t id) const;
  const IconResource* FindIcon(std::int32_t id) const;
  const std::string* FindString(std::int32_t listId, std::int32_t index) const;
};

// Reads resources from JSON text. Bad or out-of-bounds content gives false
// and one line in *error naming the place.
bool ReadPluginResources(std::string_view json, PluginResources* resources, std::string* error);
bool LoadPluginResources(const std::string& path, PluginResources* resources, std::string* error);
