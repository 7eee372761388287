// The dialog manager's model of a running dialog: its items with their
// values, the lists and hierarchy lists of list items, the procedures the
// plug-in installed, and the display lists its drawing recorded. The dialog
// suites work on it; front ends see it through the dialog state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/dialog_suites.h"
#include "hostapp/dialogs/dialog_resource.h"

// One drawing operation a procedure recorded, in dialog coordinates.
struct DrawOp {
  enum class Kind {
    kColor,         // colour: the drawing colour from here on
    kFillRect,      // rect
    kFrameRect,     // rect
    kFrameOval,     // rect: the ellipse inscribed in it
    kLine,          // points[0] to points[1]
    kFillPolygon,   // points
    kFramePolygon,  // points
    kPicture,       // rect: where; width x height pixels, blue green red alpha, rows top first
    kIcon,          // rect: where; iconId
  };
  Kind kind = Kind::kColor;
  HostRGBColor colour{};
  HostRect rect{};
  std::vector<HostPointI> points;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> pixels;
  std::int32_t iconId = 0;
};

using DisplayList = std::vector<DrawOp>;

struct HostEntryObject {
  HostListObject* list = nullptr;  // the list that holds the entry
  std::string text;
  std::int32_t id = 0;
  void* userData = nullptr;
  bool selected = false;
  bool expanded = false;
  std::unique_ptr<HostListObject> children;  // hierarchy lists only
};

struct HostListObject {
  HostItemObject* item = nullptr;
  HostEntryObject* parent = nullptr;  // the entry whose child list this is
  bool hierarchical = false;
  std::vector<std::unique_ptr<HostEntryObject>> entries;
  EntryTrackProc track = nullptr;
  std::int32_t entryWidth = 0;
  std::int32_t indent = 0;
};

struct HostItemObject {
  HostDialogObject* dialog = nullptr;
  std::int32_t id = -1;
  DialogItemKind kind = DialogItemKind::kStaticText;
  std::string label;
  std::string text;          // text, integer and colour fields, combo boxes; other items show
                             // their label, which SetText/GetText reach instead
  HostRect bounds{};         // pixels
  std::string group;         // radios
  bool visible = true;
  bool enabled = true;
  bool boolean = false;      // check boxes and radios
  float value = 0;           // sliders, integer fields
  float minimum = 0;
  float maximum = 0;
  std::int32_t iconId = 0;
  bool textSelected = false;
  ItemNotifyProc notify = nullptr;
  ItemTrackProc track = nullptr;
  std::unique_ptr<HostListObject> list;  // lists, combo boxes, hierarchy lists
};

// The window of a dialog: the owner of the dialogs it opens (the colour
// chooser). Lives inside its dialog.
struct HostWindowObject {
  HostDialogObject* dialog = nullptr;
};

struct HostDialogObject {
  HostPluginRef plugin = nullptr;
  std::string name;             // the internal name scripts match
  std::int32_t resourceId = 0;
  std::string caption;
  std::int32_t width = 0;       // pixels
  std::int32_t height = 0;
  std::vector<std::unique_ptr<HostItemObject>> items;
  void* userData = nullptr;
  DialogDrawProc draw = nullptr;
  DialogTrackProc track = nullptr;
  bool invalid = true;          // to be drawn again before the next state goes out
  bool ended = false;
  std::int32_t endItem = 0;
  DisplayList display;          // what the draw procedure recorded last
  HostWindowObject window;      // window.dialog is this dialog
  bool drawing = false;         // a draw procedure runs: Update does not draw again

  // The item with the id; null when there is none.
  HostItemObject* FindItem(std::int32_t id) const;
};

// The drawer a draw procedure paints with: it records into the dialog's
// display list, within `bounds`.
struct HostDrawerObject {
  HostDialogObject* dialog = nullptr;
  HostRect bounds{};
};

// One mouse event, as a track procedure sees it.
struct HostTrackerObject {
  HostPointI point{};
  std::int32_t action = 0;
  std::int32_t modifiers = 0;
  std::int64_t time = 0;
};

// One notification: the item that changed and how.
struct HostNotifierObject {
  HostItemObject* item = nullptr;
  std::int32_t type = kNotifyUserChanged;
};

// An icon of a plug-in's resources, held until DestroyIcon.
struct HostIconObject {
  HostPluginRef plugin = nullptr;
  std::int32_t iconId = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};
