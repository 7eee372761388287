// The plug-in's resource file and its reader: every dialog with its ids,
// kinds, labels and size; a layout where every item lies inside its dialog,
// no two items overlap and every label fits; the effect names and the light
// icon; and one-line errors naming the place for bad resource files.
#include "hostapp/dialogs/dialog_resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/dialog_suites.h"

namespace {

// The shipped file, read once.
const PluginResources& Shipped() {
  // The lambda runs on the first call only, so the shipped file is read once for the whole test
  // binary. A failed load is reported as a non-fatal failure inside whichever test calls first.
  // Every later call returns the same object without reading the file again.
  static const PluginResources resources = [] {
    PluginResources r;
    std::string error;
    // QF_RESOURCES_FILE is a macro naming the file's path; the reader's error text is printed only
    // when the load fails.
    EXPECT_TRUE(LoadPluginResources(QF_RESOURCES_FILE, &r, &error)) << error;
    return r;
  }();
  return resources;
}

// Looks an item up in one of two ways. With a real id, only the id is compared and kind and label
// are ignored, so callers that know the id may pass any kind and an empty label. With id -1, the
// item must match both kind and label exactly. For example, ItemOf(d, 1007, kSlider, "") returns
// item 1007 whatever its kind, and ItemOf(d, -1, kStaticText, "Speed:") returns the static text
// "Speed:" whatever its id. The first match in file order wins; null means nothing matched.
const DialogItemResource* ItemOf(const DialogResource& dialog, std::int32_t id, DialogItemKind kind,
                                 const std::string& label) {
  for (const DialogItemResource& item : dialog.items) {
    if (id != -1 ? item.id == id : (item.kind == kind && item.label == label)) return &item;
  }
  return nullptr;
}

// Formats a rectangle for failure messages as "[left, top, right, bottom]", e.g. "[7, 7, 20, 19]".
std::string RectText(const HostRect& r) {
  return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + "]";
}

// Right and bottom are exclusive, so rectangles that only share an edge do not overlap. For a =
// [0, 0, 20, 10] and b = [20, 0, 30, 10], the test b.left < a.right is 20 < 20, which is false.
bool Overlap(const HostRect& a, const HostRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Inclusive on every side, so a rectangle contains itself and an item flush with the dialog's edge
// still lies inside it.
bool Contains(const HostRect& outer, const HostRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// A frame nobody looks up (id -1) titles a cluster of items it encloses.
bool IsFrame(const DialogItemResource& item) {
  // Swatches and custom areas are group boxes too, but they carry ids, so they never count as
  // frames that may enclose other items.
  return item.kind == DialogItemKind::kGroupBox && item.id == -1;
}

// The width a label needs at 4 dialog units a character, with the room the
// item's own decoration takes (a check box's box, a button's edges).
std::int32_t LabelRoom(const DialogItemResource& item) {
  // The size counts bytes, not glyphs, and the reader caps labels at 1024 bytes, so the product
  // stays far inside int32. Worked: the check box "Delete original paths" has 21 bytes and needs
  // 84 + 12 = 96 units. An "OK" default button needs 8 + 8 = 16, and a static text "Name:" needs
  // just 20.
  const std::int32_t text = 4 * std::int32_t(item.label.size());
  switch (item.kind) {
    case DialogItemKind::kCheckBox:
    case DialogItemKind::kRadio:
      return text + 12;
    case DialogItemKind::kButton:
    case DialogItemKind::kDefaultButton:
    case DialogItemKind::kGroupBox:
      return text + 8;
    default:
      return text;
  }
}

using Kind = DialogItemKind;

// One expected dialog: its resource id and the exact caption the file must give it.
struct DialogRow {
  std::int32_t id;
  const char* caption;
};

// Every dialog the plug-in opens, with the caption its description gives.
const DialogRow kDialogs[] = {
    {103, "Contour Gradient"},
    {105, "Preset Name"},
    {106, "Marble"},
    {107, "Noise"},
    {108, "Outline"},
    {109, "Blur"},
    {111, "Composite"},
    {112, "About"},
    {114, "Highlight"},
    {115, "Noise"},
    {117, "Bevel"},
    {118, "Drop Shadow"},
    {120, "Extrude"},
    {139, "Stars"},
    {142, "Offset"},
    {143, "Background"},
    {129, "Lens Flare"},
    {134, "Edit Primary Flare"},
    {135, "Edit Secondary Flare"},
    {124, "DocumentTags"},
    {123, "Object Tags"},
    {137, "Add Object Tag"},
    {121, "Tag"},
    {138, "Render"},
};

// One expected item. Rows with a real id are found by id and then still have their kind and label
// compared; rows with -1 are found by kind and label.
struct ItemRow {
  std::int32_t dialog;
  std::int32_t id;  // -1: found by kind and label
  Kind kind;
  // Compared exactly, so a row with an empty label requires the file's item to have an empty label
  // as well.
  const char* label;
};

// The items of every dialog. Swatches are group boxes with their label in a
// static text beside them; sliders and fields likewise.
const ItemRow kItems[] = {
    // Contour gradient
    {103, 1, Kind::kDefaultButton, "OK"},
    {103, 2, Kind::kButton, "Cancel"},
    {103, 1002, Kind::kButton, "Set as Default"},
    {103, 1003, Kind::kButton, "Save"},
    {103, 1004, Kind::kComboBox, ""},
    {103, 1006, Kind::kButton, "Remove"},
    {103, -1, Kind::kStaticText, "Click to add. Drag off or alt+click to remove"},
    {103, 1015, Kind::kCheckBox, "Delete original paths"},
    {103, 1024, Kind::kGroupBox, ""},
    {103, 1047, Kind::kStaticText, "Background Color:"},
    // Preset name
    {105, -1, Kind::kStaticText, "Name:"},
    {105, 1005, Kind::kTextField, ""},
    {105, 1, Kind::kDefaultButton, "OK"},
    {105, 2, Kind::kButton, "Cancel"},
    // Marble
    {106, 1, Kind::kDefaultButton, "OK"},
    {106, 2, Kind::kButton, "Cancel"},
    {106, 1003, Kind::kButton, "Save"},
    {106, 1004, Kind::kComboBox, ""},
    {106, 1006, Kind::kButton, "Remove"},
    {106, -1, Kind::kStaticText, "Click to add. Drag off or alt+click to remove"},
    {106, 1008, Kind::kGroupBox, ""},
    {106, 1007, Kind::kSlider, ""},
    {106, -1, Kind::kStaticText, "Turbulence"},
    {106, 1009, Kind::kSlider, ""},
    {106, -1, Kind::kStaticText, "Speed:"},
    {106, 1010, Kind::kSlider, ""},
    {106, -1, Kind::kStaticText, "Angle:"},
    {106, 1005, Kind::kTextField, ""},
    {106, 1012, Kind::kTextField, ""},
    {106, 1013, Kind::kTextField, ""},
    {106, 1011, Kind::kButton, "Reset"},
    {106, -1, Kind::kGroupBox, "Presets"},
    {106, 1017, Kind::kCheckBox, "Delete original paths"},
    {106, 1027, Kind::kGroupBox, ""},
    {106, 1052, Kind::kStaticText, "Background Color:"},
    // Noise (command)
    {107, 1009, Kind::kGroupBox, ""},
    {107, -1, Kind::kStaticText, "Color:"},
    {107, 1026, Kind::kGroupBox, ""},
    {107, -1, Kind::kStaticText, "Background Color:"},
    {107, 1010, Kind::kSlider, ""},
    {107, -1, Kind::kStaticText, "Noise Amount:"},
    {107, 1016, Kind::kCheckBox, "Delete original paths"},
    {107, 1, Kind::kDefaultButton, "OK"},
    {107, 2, Kind::kButton, "Cancel"},
    // Outline
    {108, 1013, Kind::kGroupBox, ""},
    {108, -1, Kind::kStaticText, "Color:"},
    {108, 1028, Kind::kGroupBox, ""},
    {108, 1099, Kind::kStaticText, "Background Color:"},
    {108, 1005, Kind::kTextField, ""},
    {108, -1, Kind::kStaticText, "Width:"},
    {108, 1029, Kind::kRadio, "Inside"},
    {108, 1030, Kind::kRadio, "Centered"},
    {108, 1031, Kind::kRadio, "Outside"},
    {108, 1018, Kind::kCheckBox, "Delete original paths"},
    {108, 1, Kind::kDefaultButton, "OK"},
    {108, 2, Kind::kButton, "Cancel"},
    // Blur
    {109, 1019, Kind::kGroupBox, ""},
    {109, -1, Kind::kStaticText, "Object Color:"},
    {109, 1015, Kind::kGroupBox, ""},
    {109, -1, Kind::kStaticText, "Fade Color"},
    {109, 1025, Kind::kGroupBox, ""},
    {109, 1076, Kind::kStaticText, "Background Color:"},
    {109, 1005, Kind::kTextField, ""},
    {109, -1, Kind::kStaticText, "Width:"},
    {109, 1126, Kind::kRadio, "Blend Colors"},
    {109, 1127, Kind::kRadio, "Blend Alpha"},
    {109, 1016, Kind::kCheckBox, "Delete original paths"},
    {109, 1, Kind::kDefaultButton, "OK"},
    {109, 2, Kind::kButton, "Cancel"},
    // Composite editor (the effect list 1033 is created at run time in 1073)
    {111, 1032, Kind::kList, ""},
    {111, 1073, Kind::kGroupBox, ""},
    {111, 1034, Kind::kButton, ">>>"},
    {111, 1035, Kind::kButton, "Move up"},
    {111, 1036, Kind::kButton, "Move down"},
    {111, 1037, Kind::kButton, "Remove"},
    {111, 1039, Kind::kButton, "Settings"},
    {111, 1050, Kind::kCheckBox, "Delete original paths"},
    {111, 1096, Kind::kComboBox, ""},
    {111, 1097, Kind::kButton, "Save"},
    {111, 1098, Kind::kButton, "Recall"},
    {111, 1111, Kind::kButton, "Latest"},
    {111, 1099, Kind::kButton, "Delete"},
    {111, 1206, Kind::kButton, "Background Properties"},
    {111, 1, Kind::kDefaultButton, "OK"},
    {111, 2, Kind::kButton, "Cancel"},
    // About: the product's name and OK
    {112, -1, Kind::kStaticText, "Quillfire"},
    {112, 1, Kind::kDefaultButton, "OK"},
    // Highlight
    {114, 1039, Kind::kGroupBox, ""},
    {114, 1007, Kind::kSlider, ""},
    {114, -1, Kind::kStaticText, "Shininess:"},
    {114, 1040, Kind::kGroupBox, ""},
    {114, -1, Kind::kStaticText, "Color"},
    {114, 1, Kind::kDefaultButton, "OK"},
    {114, 2, Kind::kButton, "Cancel"},
    // Noise (composite)
    {115, 1042, Kind::kGroupBox, ""},
    {115, -1, Kind::kStaticText, "Color:"},
    {115, 1043, Kind::kSlider, ""},
    {115, -1, Kind::kStaticText, "Noise Amount:"},
    {115, 1046, Kind::kRadio, "Use local color"},
    {115, 1045, Kind::kRadio, "Apply to previous effect"},
    {115, 1, Kind::kDefaultButton, "OK"},
    {115, 2, Kind::kButton, "Cancel"},
    // Bevel
    {117, 1077, Kind::kGroupBox, ""},
    {117, 1079, Kind::kSlider, ""},
    {117, -1, Kind::kStaticText, "Shininess:"},
    {117, 1083, Kind::kSlider, ""},
    {117, -1, Kind::kStaticText, "Bevel Size"},
    {117, 1078, Kind::kGroupBox, ""},
    {117, -1, Kind::kStaticText, "Color"},
    {117, 1088, Kind::kGroupBox, ""},
    {117, 1094, Kind::kStaticText, "Background Color:"},
    {117, 1089, Kind::kCheckBox, "Delete original paths"},
    {117, 1082, Kind::kRadio, "Use Local Color"},
    {117, 1080, Kind::kRadio, "Apply to previous effect"},
    {117, 1, Kind::kDefaultButton, "OK"},
    {117, 2, Kind::kButton, "Cancel"},
    // Drop shadow
    {118, 1100, Kind::kGroupBox, ""},
    {118, -1, Kind::kStaticText, "Shadow Color:"},
    {118, 1103, Kind::kTextField, ""},
    {118, -1, Kind::kStaticText, "Width:"},
    {118, 1007, Kind::kSlider, ""},
    {118, -1, Kind::kStaticText, "Softness:"},
    {118, 1, Kind::kDefaultButton, "OK"},
    {118, 2, Kind::kButton, "Cancel"},
    // Extrude
    {120, 1, Kind::kDefaultButton, "OK"},
    {120, 2, Kind::kButton, "Cancel"},
    {120, -1, Kind::kStaticText, "Drag the background or light vector:"},
    {120, 1117, Kind::kGroupBox, ""},
    {120, 1115, Kind::kSlider, ""},
    {120, -1, Kind::kStaticText, "Depth"},
    {120, 1119, Kind::kSlider, ""},
    {120, -1, Kind::kStaticText, "Shininess"},
    {120, 1121, Kind::kCheckBox, "DrawEdges"},
    {120, 1113, Kind::kGroupBox, ""},
    {120, -1, Kind::kStaticText, "Front Color"},
    {120, 1114, Kind::kGroupBox, ""},
    {120, -1, Kind::kStaticText, "Side Color"},
    {120, 1120, Kind::kGroupBox, ""},
    {120, -1, Kind::kStaticText, "Light Color"},
    {120, 1122, Kind::kGroupBox, ""},
    {120, -1, Kind::kStaticText, "Edge Color"},
    {120, 1112, Kind::kGroupBox, ""},
    {120, 1118, Kind::kStaticText, "Background Color:"},
    {120, 1116, Kind::kCheckBox, "Delete original paths"},
    // Stars
    {139, 1176, Kind::kPicture, ""},
    {139, 1178, Kind::kGroupBox, ""},
    {139, -1, Kind::kStaticText, "Color"},
    {139, 1177, Kind::kSlider, ""},
    {139, -1, Kind::kStaticText, "Density:"},
    {139, 1179, Kind::kSlider, ""},
    {139, -1, Kind::kStaticText, "Star Size:"},
    {139, 1180, Kind::kSlider, ""},
    {139, -1, Kind::kStaticText, "Star Weight"},
    {139, 1, Kind::kDefaultButton, "OK"},
    {139, 2, Kind::kButton, "Cancel"},
    // Offset
    {142, 1205, Kind::kTextField, ""},
    {142, -1, Kind::kStaticText, "Offset Distance: "},
    {142, 1, Kind::kDefaultButton, "OK"},
    {142, 2, Kind::kButton, "Cancel"},
    // Background
    {143, 1204, Kind::kRadio, "Transparent"},
    {143, 1199, Kind::kRadio, "Solid Color"},
    {143, 1028, Kind::kGroupBox, ""},
    {143, -1, Kind::kStaticText, "Color"},
    {143, 1200, Kind::kRadio, "Rendered"},
    {143, 1201, Kind::kButton, "Set Properties"},
    {143, 1202, Kind::kIntegerField, ""},
    {143, -1, Kind::kStaticText, "Boundary Width"},
    {143, 1203, Kind::kIntegerField, ""},
    {143, -1, Kind::kStaticText, "Boundary Height"},
    {143, 1, Kind::kDefaultButton, "OK"},
    {143, 2, Kind::kButton, "Cancel"},
    // Lens flare
    {129, 1, Kind::kDefaultButton, "OK"},
    {129, 2, Kind::kButton, "Cancel"},
    {129, 1138, Kind::kGroupBox, "PrimaryFlare"},
    {129, 1137, Kind::kGroupBox, "First Halo"},
    {129, 1139, Kind::kGroupBox, "Second Halo"},
    {129, 1140, Kind::kGroupBox, "Third Halo"},
    {129, 1145, Kind::kGroupBox, ""},
    {129, 1144, Kind::kSlider, ""},
    {129, -1, Kind::kStaticText, "Angle:"},
    {129, 1148, Kind::kSlider, ""},
    {129, -1, Kind::kStaticText, "Position"},
    {129, 1007, Kind::kSlider, ""},
    {129, -1, Kind::kStaticText, "Scale:"},
    {129, 1146, Kind::kButton, "Add"},
    {129, 1147, Kind::kButton, "Delete"},
    {129, 1149, Kind::kButton, "Change Selection"},
    {129, 1153, Kind::kButton, "Edit"},
    // Edit primary flare
    {134, 1007, Kind::kSlider, ""},
    {134, -1, Kind::kStaticText, "Number of Rays:"},
    {134, 1150, Kind::kSlider, ""},
    {134, -1, Kind::kStaticText, "Ray Width:"},
    {134, 1151, Kind::kSlider, ""},
    {134, -1, Kind::kStaticText, "Brightness:"},
    {134, 1152, Kind::kSlider, ""},
    {134, -1, Kind::kStaticText, "Variability:"},
    {134, 1158, Kind::kButton, "Recalculate"},
    {134, 1160, Kind::kGroupBox, ""},
    {134, -1, Kind::kStaticText, "Tint:"},
    {134, 1154, Kind::kGroupBox, "Static"},
    {134, 1, Kind::kDefaultButton, "OK"},
    {134, 2, Kind::kButton, "Cancel"},
    // Edit secondary flare
    {135, 1156, Kind::kSlider, ""},
    {135, -1, Kind::kStaticText, "Brightness"},
    {135, 1157, Kind::kSlider, ""},
    {135, -1, Kind::kStaticText, "Dropoff"},
    {135, 1158, Kind::kSlider, ""},
    {135, 1161, Kind::kStaticText, "Width"},
    {135, 1159, Kind::kGroupBox, ""},
    {135, -1, Kind::kStaticText, "Tint:"},
    {135, 1155, Kind::kGroupBox, "Static"},
    {135, 1, Kind::kDefaultButton, "OK"},
    {135, 2, Kind::kButton, "Cancel"},
    // Document tags
    {124, 1132, Kind::kList, ""},
    {124, 1133, Kind::kButton, "New"},
    {124, 1134, Kind::kButton, "Delete"},
    {124, 1135, Kind::kButton, "Edit"},
    {124, 1136, Kind::kButton, "Apply to Selection"},
    {124, 1137, Kind::kButton, "Copy"},
    {124, 1, Kind::kDefaultButton, "OK"},
    {124, 2, Kind::kButton, "Cancel"},
    // Object tags
    {123, 1162, Kind::kStaticText, "Name"},
    {123, 1129, Kind::kButton, "New"},
    {123, 1130, Kind::kButton, "Remove"},
    {123, 1131, Kind::kButton, "Edit"},
    {123, 1132, Kind::kButton, "Change"},
    {123, 1, Kind::kDefaultButton, "OK"},
    {123, 2, Kind::kButton, "Cancel"},
    // Add object tag: item 1 confirms under its own label
    {137, 1166, Kind::kList, ""},
    {137, 1, Kind::kDefaultButton, "Set Tag"},
    {137, 2, Kind::kButton, "Cancel"},
    // Tag
    {121, 1122, Kind::kTextField, ""},
    {121, -1, Kind::kStaticText, "Name:"},
    {121, 1124, Kind::kIntegerField, ""},
    {121, -1, Kind::kStaticText, "Layer:"},
    {121, 1123, Kind::kButton, "Render Properties"},
    {121, 1165, Kind::kCheckBox, "Merge"},
    {121, 1, Kind::kDefaultButton, "OK"},
    {121, 2, Kind::kButton, "Cancel"},
    // Render
    {138, 1167, Kind::kGroupBox, ""},
    {138, -1, Kind::kStaticText, "Background Color:"},
    {138, 1, Kind::kDefaultButton, "OK"},
    {138, 2, Kind::kButton, "Cancel"},
};

// Pairs a static text, found by its text, with the control it names, found by id. The label's own
// id plays no part, so "Background Color:" in dialog 103 is matched even though it carries id
// 1047.
struct BesideRow {
  std::int32_t dialog;
  const char* label;
  std::int32_t control;
};

// Labels stand left of the control they name, on its row.
const BesideRow kLabelsBeside[] = {
    {103, "Background Color:", 1024},
    {105, "Name:", 1005},
    {106, "Turbulence", 1007},
    {106, "Speed:", 1009},
    {106, "Angle:", 1010},
    {106, "Background Color:", 1027},
    {107, "Color:", 1009},
    {107, "Background Color:", 1026},
    {107, "Noise Amount:", 1010},
    {108, "Color:", 1013},
    {108, "Background Color:", 1028},
    {108, "Width:", 1005},
    {109, "Object Color:", 1019},
    {109, "Fade Color", 1015},
    {109, "Background Color:", 1025},
    {109, "Width:", 1005},
    {114, "Color", 1040},
    {114, "Shininess:", 1007},
    {115, "Color:", 1042},
    {115, "Noise Amount:", 1043},
    {117, "Color", 1078},
    {117, "Background Color:", 1088},
    {117, "Shininess:", 1079},
    {117, "Bevel Size", 1083},
    {118, "Shadow Color:", 1100},
    {118, "Width:", 1103},
    {118, "Softness:", 1007},
    {120, "Front Color", 1113},
    {120, "Side Color", 1114},
    {120, "Light Color", 1120},
    {120, "Edge Color", 1122},
    {120, "Background Color:", 1112},
    {120, "Depth", 1115},
    {120, "Shininess", 1119},
    {139, "Color", 1178},
    {139, "Density:", 1177},
    {139, "Star Size:", 1179},
    {139, "Star Weight", 1180},
    {142, "Offset Distance: ", 1205},
    {143, "Color", 1028},
    {143, "Boundary Width", 1202},
    {143, "Boundary Height", 1203},
    {129, "Angle:", 1144},
    {129, "Position", 1148},
    {129, "Scale:", 1007},
    {134, "Number of Rays:", 1007},
    {134, "Ray Width:", 1150},
    {134, "Brightness:", 1151},
    {134, "Variability:", 1152},
    {134, "Tint:", 1160},
    {135, "Brightness", 1156},
    {135, "Dropoff", 1157},
    {135, "Width", 1158},
    {135, "Tint:", 1159},
    {121, "Name:", 1122},
    {121, "Layer:", 1124},
    {138, "Background Color:", 1167},
};

// Expected bounds of one slider. They are compared exactly as floats, which works because every
// value in the table is a small whole number.
struct RangeRow {
  std::int32_t dialog, id;
  float minimum, maximum;
};

// Slider ranges: 0 to 1000 unless the dialog maps its value otherwise.
const RangeRow kSliderRanges[] = {
    {106, 1007, 0, 1000}, {106, 1009, 0, 1000}, {106, 1010, 0, 1000}, {107, 1010, 0, 1000},
    {114, 1007, 0, 1000}, {115, 1043, 0, 1000}, {117, 1079, 0, 1000}, {117, 1083, 0, 1000},
    {118, 1007, 0, 1000}, {120, 1115, 0, 1000}, {120, 1119, 1, 25},   {139, 1177, 0, 1000},
    {139, 1179, 0, 1000}, {139, 1180, 0, 1000}, {129, 1144, 0, 1000}, {129, 1148, -1000, 1000},
    {129, 1007, 0, 2000}, {134, 1007, 4, 64},   {134, 1150, 0, 1000}, {134, 1151, 0, 1000},
    {134, 1152, 0, 1000}, {135, 1156, 0, 1000}, {135, 1157, 0, 1000}, {135, 1158, 0, 500},
};

// Radios that are exclusive of one another, per dialog.
struct RadioSetRow {
  std::int32_t dialog;
  // The radios that must share one group; the first id supplies the reference group.
  std::vector<std::int32_t> ids;
};
// Together these sets cover every radio that kItems lists.
const RadioSetRow kRadioSets[] = {
    {108, {1029, 1030, 1031}}, {109, {1126, 1127}},       {115, {1046, 1045}},
    {117, {1082, 1080}},       {143, {1204, 1199, 1200}},
};

// Minimum width and height, in dialog units, of one custom-drawn item; its rectangle may be
// larger.
struct AreaRow {
  std::int32_t dialog, id, width, height;
};

// Custom-drawn areas, big enough to use (dialog units).
const AreaRow kAreas[] = {
    {114, 1039, 80, 60},  {117, 1077, 70, 70}, {120, 1117, 160, 120}, {129, 1145, 160, 100},
    {139, 1176, 100, 50}, {134, 1154, 48, 48}, {135, 1155, 48, 48},   {106, 1008, 150, 16},
    {111, 1073, 70, 80},  {129, 1138, 40, 30}, {129, 1137, 40, 30},   {129, 1139, 40, 30},
    {129, 1140, 40, 30},
};

// The count check comes first so that extra dialogs in the file fail even if every listed one is
// found. EXPECT rather than ASSERT lets the per-dialog checks still run and name the ones that
// differ.
TEST(DialogResourceTest, EveryDialogIsPresentWithItsCaption) {
  const PluginResources& r = Shipped();
  EXPECT_EQ(r.dialogs.size(), std::size(kDialogs));
  for (const DialogRow& row : kDialogs) {
    const DialogResource* dialog = r.FindDialog(row.id);
    // ASSERT stops the test here because the next line dereferences the pointer.
    ASSERT_NE(dialog, nullptr) << "dialog " << row.id;
    EXPECT_EQ(dialog->caption, row.caption) << "dialog " << row.id;
  }
  // Two sizes are fixed; dialog 110 is named nowhere and left out.
  ASSERT_NE(r.FindDialog(111), nullptr);
  // Exact sizes are fixed only for dialogs 111 and 112; the other dialogs are held in shape by the
  // layout test instead.
  EXPECT_EQ(r.FindDialog(111)->width, 247);
  EXPECT_EQ(r.FindDialog(111)->height, 162);
  ASSERT_NE(r.FindDialog(112), nullptr);
  EXPECT_EQ(r.FindDialog(112)->width, 186);
  EXPECT_EQ(r.FindDialog(112)->height, 90);
  // An id absent from the file gives null rather than a failure.
  EXPECT_EQ(r.FindDialog(110), nullptr);
}

TEST(DialogResourceTest, EveryItemHasItsIdKindAndLabel) {
  const PluginResources& r = Shipped();
  for (const ItemRow& row : kItems) {
    // Every failure inside the loop then carries the dialog, the row's id (-1 for label rows) and
    // its label.
    SCOPED_TRACE("dialog " + std::to_string(row.dialog) + ", item " + std::to_string(row.id) + " " +
                 row.label);
    const DialogResource* dialog = r.FindDialog(row.dialog);
    ASSERT_NE(dialog, nullptr);
    const DialogItemResource* item = ItemOf(*dialog, row.id, row.kind, row.label);
    ASSERT_NE(item, nullptr);
    // Kinds are compared through their names so that a mismatch prints e.g. "slider" against
    // "groupBox" rather than two enum values.
    EXPECT_STREQ(DialogItemKindName(item->kind), DialogItemKindName(row.kind));
    EXPECT_EQ(item->label, row.label);
  }
  // Nothing beyond the table: every item of a listed dialog is a row.
  for (const DialogResource& dialog : r.dialogs) {
    // Once every row has been found above, equal counts mean the file holds no item the table
    // lacks. A dialog with no rows at all must then have no items.
    const auto rows = std::count_if(std::begin(kItems), std::end(kItems),
                                    [&](const ItemRow& row) { return row.dialog == dialog.id; });
    EXPECT_EQ(std::size_t(rows), dialog.items.size()) << "dialog " << dialog.id;
  }
}

TEST(DialogResourceTest, SlidersRadiosAndAreasAreAsTheDialogsUseThem) {
  const PluginResources& r = Shipped();
  for (const RangeRow& row : kSliderRanges) {
    // The lookup is by id, so the kind passed here is ignored; the item's kind is checked in the
    // test above.
    const DialogItemResource* item = ItemOf(*r.FindDialog(row.dialog), row.id, Kind::kSlider, "");
    ASSERT_NE(item, nullptr) << row.dialog << "/" << row.id;
    // Exact comparison: dialog 120's slider 1119 must run from 1 to 25, and dialog 129's slider
    // 1148 from -1000 to 1000.
    EXPECT_EQ(item->minimum, row.minimum) << row.dialog << "/" << row.id;
    EXPECT_EQ(item->maximum, row.maximum) << row.dialog << "/" << row.id;
  }
  for (const RadioSetRow& set : kRadioSets) {
    const DialogResource& dialog = *r.FindDialog(set.dialog);
    // The first radio's group is the reference and must be non-empty. Every radio in the set, the
    // first included, must carry the same string. Radios of different sets are not compared with
    // each other.
    const std::string group = ItemOf(dialog, set.ids[0], Kind::kRadio, "")->group;
    EXPECT_FALSE(group.empty());
    for (std::int32_t id : set.ids) EXPECT_EQ(ItemOf(dialog, id, Kind::kRadio, "")->group, group) << id;
  }
  for (const AreaRow& row : kAreas) {
    // Found by id, so the picture 1176 in dialog 139 is found even though kGroupBox is passed.
    const HostRect rect = ItemOf(*r.FindDialog(row.dialog), row.id, Kind::kGroupBox, "")->rect;
    // Size is right - left and bottom - top because right and bottom are exclusive edges. For
    // example, area 1117 in dialog 120 needs at least 160 by 120 units.
    EXPECT_GE(rect.right - rect.left, row.width) << row.dialog << "/" << row.id;
    EXPECT_GE(rect.bottom - rect.top, row.height) << row.dialog << "/" << row.id;
  }
}

TEST(DialogResourceTest, ItemsLieInsideApartAndFitTheirLabels) {
  for (const DialogResource& dialog : Shipped().dialogs) {
    // Item rectangles are in dialog units measured from the dialog's own top-left corner, so the
    // whole dialog spans from (0, 0) to its width and height.
    const HostRect whole{0, 0, dialog.width, dialog.height};
    for (std::size_t i = 0; i < dialog.items.size(); ++i) {
      const DialogItemResource& a = dialog.items[i];
      const std::string where = "dialog " + std::to_string(dialog.id) + ", item " + std::to_string(a.id) +
                                " " + a.label + " " + RectText(a.rect);
      EXPECT_TRUE(Contains(whole, a.rect)) << where;
      // For example, a check box labelled "Delete original paths" must be at least 96 units wide,
      // and an unlabelled swatch group box needs 8.
      EXPECT_GE(a.rect.right - a.rect.left, LabelRoom(a)) << where;
      // Starting j after i checks each unordered pair exactly once.
      for (std::size_t j = i + 1; j < dialog.items.size(); ++j) {
        const DialogItemResource& b = dialog.items[j];
        // Overlap is allowed only when one item is a frame (a group box with id -1) that encloses
        // the other completely. A frame that merely cuts across an item still fails, and so does a
        // swatch group box with an id.
        const bool framed =
            (IsFrame(a) && Contains(a.rect, b.rect)) || (IsFrame(b) && Contains(b.rect, a.rect));
        EXPECT_TRUE(!Overlap(a.rect, b.rect) || framed)
            << where << " overlaps item " << b.id << " " << b.label << " " << RectText(b.rect);
      }
    }
  }
  for (const BesideRow& row : kLabelsBeside) {
    const DialogResource& dialog = *Shipped().FindDialog(row.dialog);
    // The label takes the id -1 path of ItemOf and is found by kind and text. The control is found
    // by id alone, so the kButton on the next line is ignored.
    const DialogItemResource* label = ItemOf(dialog, -1, Kind::kStaticText, row.label);
    const DialogItemResource* control = ItemOf(dialog, row.control, Kind::kButton, "");
    ASSERT_TRUE(label && control) << row.dialog << " " << row.label;
    // The label must end before the control starts, at most 12 units before it, and their tops may
    // differ by at most 2. Example: a label ending at 60 and a control starting at 66 give a gap
    // of 6, which passes. A control starting at 58 gives -2 and fails.
    const std::int32_t gap = control->rect.left - label->rect.right;
    EXPECT_TRUE(gap >= 0 && gap <= 12 && std::abs(label->rect.top - control->rect.top) <= 2)
        << "dialog " << row.dialog << ": " << row.label << " " << RectText(label->rect) << " beside "
        << row.control << " " << RectText(control->rect);
  }
  // The contour gradient dialog's ramp strip is painted at fixed dialog
  // pixels (12, 120)-(313, 142), edges included; no item may lie on it
  // (the rectangle is rounded outwards to whole dialog units).
  const HostRect strip{12 / kPixelsPerDialogUnit, 120 / kPixelsPerDialogUnit,
                       (313 + 1) / kPixelsPerDialogUnit, 142 / kPixelsPerDialogUnit + 1};
  const DialogResource& gradient = *Shipped().FindDialog(103);
  // The strip, converted to dialog units, must itself fit inside dialog 103.
  EXPECT_TRUE(Contains(HostRect{0, 0, gradient.width, gradient.height}, strip));
  // Because Overlap treats edges as exclusive, an item may border the strip but may not cover any
  // unit of it.
  for (const DialogItemResource& item : gradient.items) {
    EXPECT_FALSE(Overlap(item.rect, strip)) << "item " << item.id << " " << RectText(item.rect);
  }
}

TEST(DialogResourceTest, EffectNamesAndTheLightIcon) {
  const PluginResources& r = Shipped();
  const struct {
    std::int32_t index;
    const char* text;
  } names[] = {
      {8, "Contour Gradient"}, {9, "Marble"},  {10, "Noise"}, {11, "Outline"},     {12, "Blur"},
      {13, "Highlight"},       {14, "Branch"}, {18, "Bevel"}, {19, "Drop Shadow"}, {20, "Lens Flare"},
      {21, "Extrude"},         {22, "Stars"},  {23, "Offset"}};
  // Strings are keyed by list and index; list 16000 holds the effect names at the indices given
  // above.
  for (const auto& name : names) {
    // FindString returns a pointer, which is null when the list and index pair is absent.
    const std::string* text = r.FindString(16000, name.index);
    ASSERT_NE(text, nullptr) << name.index;
    EXPECT_EQ(*text, name.text);
  }
  // The gaps in the numbering (indices 0, 7, 15 to 17 and 24) must be absent, not present with
  // some text.
  for (std::int32_t unnamed : {0, 7, 15, 16, 17, 24})
    EXPECT_EQ(r.FindString(16000, unnamed), nullptr) << unnamed;
  // Index 8 exists only in list 16000, so this checks that the list is part of the key.
  EXPECT_EQ(r.FindString(16001, 8), nullptr);

  const IconResource* icon = r.FindIcon(121);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  // Four bytes per pixel, 32 × 32 × 4 = 4096 bytes, ordered blue, green, red, alpha as the
  // small-file test shows.
  ASSERT_EQ(icon->pixels.size(), 32u * 32u * 4u);
  // A symbol: some pixels opaque, the rest see-through.
  std::size_t opaque = 0, clear = 0;
  // Starting at 3 and stepping by 4 visits only the alpha byte of each pixel.
  for (std::size_t i = 3; i < icon->pixels.size(); i += 4) {
    opaque += icon->pixels[i] == 255;
    clear += icon->pixels[i] == 0;
  }
  // More than 100 of each among the 1024 pixels, so the icon is neither blank nor a solid square.
  EXPECT_GT(opaque, 100u);
  EXPECT_GT(clear, 100u);
  // Each pixel is counted at most once, so a sum of exactly 1024 means no alpha lies strictly
  // between 0 and 255.
  EXPECT_EQ(opaque + clear, 32u * 32u);
}

TEST(DialogResourceTest, ReadsWhatASmallFileSays) {
  // A minimal file that uses each optional field once: an item without an id, a radio group, a
  // slider range with a fractional minimum, an icon item and a two-pixel icon.
  const char* text = R"({
    "dialogs": [{"id": 7, "caption": "Small", "width": 100, "height": 40, "items": [
      {"id": 1, "kind": "defaultButton", "label": "OK", "rect": [50, 20, 90, 34]},
      {"kind": "staticText", "label": "Hi", "rect": [7, 7, 20, 19]},
      {"id": 5, "kind": "radio", "label": "A", "group": "g", "rect": [7, 20, 30, 32]},
      {"id": 6, "kind": "slider", "min": -2.5, "max": 4, "rect": [30, 7, 90, 19]},
      {"id": 8, "kind": "icon", "icon": 3, "rect": [90, 0, 100, 10]}]}],
    "strings": [{"list": 2, "index": 0, "text": "zero"}],
    "icons": [{"id": 3, "width": 2, "height": 1, "palette": {"a": "#10203040", ".": "#00000000"},
               "rows": ["a."]}]})";
  PluginResources r;
  std::string error;
  // ReadPluginResources parses text given directly. LoadPluginResources, used elsewhere, reads a
  // file and prefixes its errors with the path.
  ASSERT_TRUE(ReadPluginResources(text, &r, &error)) << error;
  ASSERT_EQ(r.dialogs.size(), 1u);
  const DialogResource& d = r.dialogs[0];
  EXPECT_EQ(d.caption, "Small");
  // Items keep the order the file gives them, which the indexed checks below rely on.
  ASSERT_EQ(d.items.size(), 5u);
  EXPECT_EQ(d.items[0].kind, Kind::kDefaultButton);
  EXPECT_EQ(d.items[0].rect.left, 50);
  EXPECT_EQ(d.items[0].rect.bottom, 34);
  // An item written without "id" reads back as -1.
  EXPECT_EQ(d.items[1].id, -1);
  EXPECT_EQ(d.items[2].group, "g");
  EXPECT_EQ(d.items[3].minimum, -2.5f);
  EXPECT_EQ(d.items[3].maximum, 4.0f);
  EXPECT_EQ(d.items[4].iconId, 3);
  ASSERT_NE(r.FindString(2, 0), nullptr);
  EXPECT_EQ(*r.FindString(2, 0), "zero");
  ASSERT_NE(r.FindIcon(3), nullptr);
  // Blue, green, red, alpha.
  EXPECT_EQ(r.FindIcon(3)->pixels, (std::vector<std::uint8_t>{0x30, 0x20, 0x10, 0x40, 0, 0, 0, 0}));
  // Only ids the file defines are found.
  EXPECT_EQ(r.FindIcon(4), nullptr);
  EXPECT_EQ(r.FindDialog(8), nullptr);
}

TEST(DialogResourceTest, KindNamesRoundTrip) {
  // All fifteen kinds, including kHierarchyList, which the reader refuses inside a file but which
  // still has a name.
  const Kind kinds[] = {Kind::kButton,     Kind::kDefaultButton, Kind::kCheckBox,      Kind::kRadio,
                        Kind::kStaticText, Kind::kTextField,     Kind::kIntegerField,  Kind::kSlider,
                        Kind::kList,       Kind::kComboBox,      Kind::kHierarchyList, Kind::kGroupBox,
                        Kind::kPicture,    Kind::kIcon,          Kind::kColorField};
  std::vector<std::string> seen;
  for (Kind kind : kinds) {
    // Any starting value works here; the checks below show whether the call overwrote it.
    Kind back = Kind::kButton;
    const std::string name = DialogItemKindName(kind);
    EXPECT_TRUE(DialogItemKindFromName(name, &back)) << name;
    EXPECT_EQ(back, kind) << name;
    // Names must be distinct, or two kinds would read back as one.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << name;
    seen.push_back(name);
  }
  EXPECT_EQ(std::string(DialogItemKindName(Kind::kDefaultButton)), "defaultButton");
  Kind unchanged = Kind::kSlider;
  // Unknown names fail and leave the output as it was. "Button" fails because names compare
  // case-sensitively and the accepted spelling is "button".
  EXPECT_FALSE(DialogItemKindFromName("swatch", &unchanged));
  EXPECT_FALSE(DialogItemKindFromName("Button", &unchanged));
  EXPECT_EQ(unchanged, Kind::kSlider);
}

// A resource text of one dialog whose only item is `item`.
std::string WithItem(const std::string& item) {
  // Wraps an item list in dialog 108, 100 by 100 units, so every item error below begins "dialog
  // 108".
  return R"({"dialogs": [{"id": 108, "caption": "c", "width": 100, "height": 100, "items": [)" + item +
         "]}]}";
}

// Joins count copies with commas: a count of 0 gives an empty string, and a count of 2 gives
// "x,x".
std::string Repeated(const std::string& element, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += (i ? "," : "") + element;
  return out;
}

// `count` elements made by `make` from their index, comma separated.
template <class Make>
std::string Numbered(std::size_t count, Make make) {
  // Like Repeated, but make(i) builds each element from its index, so generated ids or indices
  // differ from one another.
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += (i ? "," : "") + make(i);
  return out;
}

// Builds an icon with id 121 and the given fields, so icon errors begin "icon 121".
std::string IconText(const std::string& fields) { return R"({"icons": [{"id": 121, )" + fields + "}]}"; }

TEST(DialogResourceTest, BadFilesGiveOneLineNamingThePlace) {
  // Placed twice in one dialog to provoke the duplicate-id error.
  const std::string button = R"({"id": 1, "kind": "button", "rect": [0, 0, 10, 10]})";
  // Valid on its own; only its repetition fails.
  const std::string dialog7 = R"({"id": 7, "caption": "c", "width": 10, "height": 10, "items": []})";
  // Each case pairs a bad text with the single error line it must produce. Once an id has been
  // read, the place is named by that id ("dialog 9", "item 5"). When the id is absent or invalid,
  // the place is named by array position ("dialogs[0]", "items[0]"). Whole-file limits start with
  // "resources:", and JSON faults carry no place.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"",
       "not valid JSON at line 1, column 1: syntax error while parsing value - unexpected end of input; "
       "expected '[', '{', or a literal"},
      {"[]", "resources: expected an object"},
      {R"({"dialog": []})", "resources: unknown field \"dialog\""},
      {R"({"dialogs": {}})", "resources: \"dialogs\" is not an array"},
      {R"({"dialogs": [7]})", "dialogs[0]: expected an object"},
      {R"({"dialogs": [{"caption": "c"}]})", "dialogs[0]: missing \"id\""},
      {R"({"dialogs": [{"id": 70000}]})", "dialogs[0]: \"id\" must be a whole number from 0 to 65535"},
      {R"({"dialogs": [{"id": 1.5}]})", "dialogs[0]: \"id\" must be a whole number from 0 to 65535"},
      {R"({"dialogs": [{"id": 18446744073709551615}]})",
       "dialogs[0]: \"id\" must be a whole number from 0 to 65535"},
      {R"({"dialogs": [{"id": 9, "width": 10}]})", "dialog 9: missing \"caption\""},
      {R"({"dialogs": [{"id": 9, "caption": "c", "width": 0, "height": 5, "items": []}]})",
       "dialog 9: \"width\" must be a whole number from 1 to 4096"},
      {R"({"dialogs": [{"id": 9, "caption": "c", "width": 5, "height": 4097, "items": []}]})",
       "dialog 9: \"height\" must be a whole number from 1 to 4096"},
      {R"({"dialogs": [{"id": 9, "caption": ")" + std::string(1025, 'x') + R"(", "width": 5, "height": 5}]})",
       "dialog 9: \"caption\" longer than 1024 bytes"},
      {R"({"dialogs": [)" + dialog7 + "," + dialog7 + "]}", "dialog 7: id used twice"},
      {R"({"dialogs": [)" +
           Numbered(257,
                    [](std::size_t i) {
                      // Ids 0 to 256 are all distinct and valid, so the only fault left is the
                      // 257th dialog.
                      return R"({"id": )" + std::to_string(i) +
                             R"(, "caption": "c", "width": 1, "height": 1, "items": []})";
                    }) +
           "]}",
       "resources: more than 256 dialogs"},
      {WithItem(Repeated(R"({"kind": "staticText", "rect": [0, 0, 1, 1]})", 257)),
       "dialog 108: more than 256 items"},
      {WithItem(R"({"id": 1013, "kind": "swatch", "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 1013: unknown kind \"swatch\""},
      {WithItem(R"({"kind": "a\nb", "rect": [0, 0, 10, 10]})"), "dialog 108, items[0]: unknown kind \"a?b\""},
      {WithItem(R"({"id": 5, "kind": "hierarchyList", "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: hierarchy lists are created at run time, not declared"},
      {WithItem(R"({"id": 5, "kind": "button", "lable": "OK", "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: unknown field \"lable\""},
      {WithItem(R"({"id": 5, "label": "OK", "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: missing \"kind\""},
      {WithItem(R"({"id": 5, "kind": "button"})"), "dialog 108, item 5: missing \"rect\""},
      {WithItem(R"({"id": -2, "kind": "button", "rect": [0, 0, 10, 10]})"),
       "dialog 108, items[0]: \"id\" must be a whole number from -1 to 65535"},
      {WithItem(R"({"id": 5, "kind": "button", "rect": [0, 0, 10]})"),
       "dialog 108, item 5: \"rect\" must be [left, top, right, bottom]"},
      {WithItem(R"({"id": 5, "kind": "button", "rect": [0, 0, 4097, 10]})"),
       "dialog 108, item 5: \"rect\" must be a whole number from 0 to 4096"},
      {WithItem(R"({"id": 5, "kind": "button", "rect": [0, -1, 10, 10]})"),
       "dialog 108, item 5: \"rect\" must be a whole number from 0 to 4096"},
      {WithItem(R"({"id": 5, "kind": "button", "rect": [10, 0, 10, 10]})"),
       "dialog 108, item 5: \"rect\" is empty (left < right and top < bottom)"},
      {WithItem(R"({"id": 5, "kind": "button", "label": ")" + std::string(1025, 'x') +
                R"(", "rect": [0, 0, 1, 1]})"),
       "dialog 108, item 5: \"label\" longer than 1024 bytes"},
      {WithItem(button + "," + button), "dialog 108, item 1: id used twice"},
      {WithItem(R"({"id": 5, "kind": "radio", "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: a radio needs a \"group\""},
      {WithItem(R"({"id": 5, "kind": "radio", "group": "", "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: \"group\" is empty"},
      {WithItem(R"({"id": 5, "kind": "checkBox", "group": "g", "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: only radios have a \"group\""},
      {WithItem(R"({"id": 5, "kind": "button", "min": 0, "max": 1, "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: only sliders and integer fields have a range"},
      {WithItem(R"({"id": 5, "kind": "slider", "min": 0, "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: a range needs both \"min\" and \"max\""},
      {WithItem(R"({"id": 5, "kind": "slider", "min": 2, "max": 1, "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: \"min\" is above \"max\""},
      {WithItem(R"({"id": 5, "kind": "slider", "min": 0, "max": 1e7, "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: \"max\" must be a number within +-1e6"},
      {WithItem(R"({"id": 5, "kind": "integerField", "min": "0", "max": 1, "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: \"min\" must be a number within +-1e6"},
      {WithItem(R"({"id": 5, "kind": "icon", "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: an icon item needs \"icon\""},
      {WithItem(R"({"id": 5, "kind": "picture", "icon": 121, "rect": [0, 0, 10, 10]})"),
       "dialog 108, item 5: only icon items have \"icon\""},
      {R"({"strings": [{"list": 1, "index": 2, "text": "a"}, {"list": 1, "index": 2, "text": "b"}]})",
       "string 1/2: given twice"},
      {R"({"strings": [{"list": 1, "index": 70000, "text": "a"}]})",
       "strings[0]: \"index\" must be a whole number from 0 to 65535"},
      {R"({"strings": [{"list": 1, "index": 0, "text": 5}]})", "string 1/0: \"text\" is not a string"},
      {R"({"strings": [{"list": 1, "index": 0, "text": ")" + std::string(1025, 'x') + R"("}]})",
       "string 1/0: \"text\" longer than 1024 bytes"},
      {R"({"strings": [)" +
           Numbered(4097,
                    [](std::size_t i) {
                      // Indices 0 to 4096 in one list are distinct, leaving the count of 4097
                      // strings as the only fault.
                      return R"({"list": 1, "index": )" + std::to_string(i) + R"(, "text": ""})";
                    }) +
           "]}",
       "resources: more than 4096 strings"},
      {IconText(R"("width": 257, "height": 1, "palette": {}, "rows": [])"),
       "icon 121: \"width\" must be a whole number from 1 to 256"},
      {IconText(R"("width": 2, "height": 0, "palette": {}, "rows": [])"),
       "icon 121: \"height\" must be a whole number from 1 to 256"},
      {IconText(R"("width": 2, "height": 2, "palette": {".": "#000000"}, "rows": [".."])"),
       "icon 121: \"rows\" must hold 2 strings"},
      {IconText(R"("width": 2, "height": 1, "palette": {".": "#000000"}, "rows": ["..."])"),
       "icon 121, row 0: must be a string of 2 characters"},
      {IconText(R"("width": 2, "height": 1, "palette": {".": "#000000"}, "rows": [".x"])"),
       "icon 121, row 0: character \"x\" is not in the palette"},
      {IconText(R"("width": 1, "height": 1, "palette": {"ab": "#000000"}, "rows": ["a"])"),
       "icon 121, palette: key \"ab\" is not one character"},
      {IconText(R"("width": 1, "height": 1, "palette": {"a": "#ff000080"}, "rows": ["a"])"),
       "icon 121, palette \"a\": colour \"#ff000080\" has a channel above its alpha (colour is "
       "premultiplied)"},
      {IconText(R"("width": 1, "height": 1, "palette": {"a": "red"}, "rows": ["a"])"),
       "icon 121, palette \"a\": a colour must be \"#rrggbb\" or \"#rrggbbaa\""},
      {IconText(R"("width": 1, "height": 1, "palette": {"a": "#12345g"}, "rows": ["a"])"),
       "icon 121, palette \"a\": colour \"#12345g\" is not #rrggbb or #rrggbbaa"},
      {IconText(R"("width": 1, "height": 1, "rows": ["a"])"), "icon 121: missing \"palette\""},
      {R"({"icons": [)" +
           Repeated(R"({"id": 3, "width": 1, "height": 1, "palette": {"a": "#000000"}, "rows": ["a"]})", 2) +
           "]}",
       "icon 3: id used twice"},
      {R"({"icons": [)" + Repeated(R"({"id": 3})", 257) + "]}", "resources: more than 256 icons"},
      {std::string(17, '[') + std::string(17, ']'), "nested more than 16 levels deep"},
      {R"({"dialogs": [{"id": 1e400}]})", "not valid JSON: a number too large to read"},
  };
  // Each case checks the exact message and that it holds no newline. The kind "a\nb" case shows
  // that a newline in quoted input is printed as '?', keeping the message on one line.
  for (const auto& c : cases) {
    PluginResources r;
    // A pre-existing entry at list 1, index 1. After a failed read it must be the only string, so
    // a reader that kept part of a bad file, such as the first of two duplicate strings, would
    // fail here.
    r.strings[{1, 1}] = "kept";
    std::string error;
    EXPECT_FALSE(ReadPluginResources(c.text, &r, &error)) << c.error;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // A failed read leaves what the caller had.
    EXPECT_EQ(r.strings.size(), 1u) << c.error;
  }
}

TEST(DialogResourceTest, LoadingNamesTheFile) {
  // TempDir gives a writable folder. The folder itself also serves as a path that exists but
  // cannot be read as a file.
  const std::string folder = testing::TempDir();
  const std::string bad = folder + "/dialog_resource_test_bad.json";
  {
    // The inner scope closes the stream, flushing the text to disk before the load below reads it.
    std::ofstream out(bad, std::ios::binary);
    out << WithItem(R"({"id": 1013, "kind": "swatch", "rect": [0, 0, 10, 10]})");
  }
  // A path beside the shipped file that is expected not to exist.
  const std::string missing = std::string(QF_RESOURCES_FILE) + ".missing";
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {missing, missing + ": cannot open"},
      {folder, folder + ": cannot read"},
      {bad, bad + ": dialog 108, item 1013: unknown kind \"swatch\""},
  };
  // Every load error is the path, then ": ", then the cause. Failing to open and failing to read
  // give different causes, and a parse error keeps the reader's own message.
  for (const auto& c : cases) {
    PluginResources r;
    std::string error;
    EXPECT_FALSE(LoadPluginResources(c.path, &r, &error)) << c.path;
    EXPECT_EQ(error, c.error);
  }
  // Deletes the temporary file; the return value is ignored.
  std::remove(bad.c_str());
}

}  // namespace
