// The host's dialog manager as the plug-in side sees it: modal dialogs built
// from the plug-in's dialog resources, their items, lists and hierarchy lists,
// a drawer for custom painting, a tracker for the mouse, a notifier for item
// changes, string and icon resources, and the system services a dialog needs
// (colour chooser, beep, double-click time).
//
// Coordinates are the dialog's own: pixels, x to the right, y downwards, the
// dialog's top-left corner at (0, 0). Resources give their rectangles in
// dialog units; the host lays them out at kPixelsPerDialogUnit.
//
// Every call happens on the thread that ran the modal dialog, from inside the
// procedures the plug-in installed (or its initialisation procedure); handles
// of a dialog, its items, lists and entries die when the dialog ends.
#pragma once

#include <cstdint>

#include "host/host_suites.h"

constexpr std::int32_t kPixelsPerDialogUnit = 2;

typedef struct HostDialogObject* HostDialog;
typedef struct HostItemObject* HostItem;
typedef struct HostListObject* HostList;            // a plain list (list box, combo box)
typedef struct HostListObject* HostHierarchyList;   // a list whose entries may hold child lists
typedef struct HostEntryObject* HostEntry;
typedef struct HostEntryObject* HostListEntry;      // an entry of a hierarchy list
typedef struct HostDrawerObject* HostDrawer;
typedef struct HostTrackerObject* HostTracker;
typedef struct HostNotifierObject* HostNotifier;
typedef struct HostIconObject* HostIcon;
typedef struct HostWindowObject* HostWindow;

// An integer point of the dialog.
struct HostPointI {
  std::int32_t x, y;
};

// A drawing colour: 16 bits per channel (a byte b is drawn as b x 257).
struct HostRGBColor {
  std::uint16_t red, green, blue;
};

// Item ids every dialog shares: the buttons that end it.
constexpr std::int32_t kDialogOkItem = 1;
constexpr std::int32_t kDialogCancelItem = 2;

// The type name of an item created at run time.
constexpr const char* kHierarchyListBoxType = "ADM Hierarchy List Box Type";

// Tracker actions.
constexpr std::int32_t kMouseDown = 2;
constexpr std::int32_t kMouseDrag = 1;
constexpr std::int32_t kMouseUp = -2;

// Modifier keys held during a track event (bits).
constexpr std::int32_t kShiftKey = 1;
constexpr std::int32_t kControlKey = 2;
constexpr std::int32_t kAltKey = 4;

// Notification kinds: a change the user finished (a click, a typed text, a
// slider let go), or one still going on (a slider being dragged).
constexpr std::int32_t kNotifyUserChanged = 0;
constexpr std::int32_t kNotifyIntermediateChanged = 1;

// Procedures the plug-in installs. The initialisation procedure runs once,
// after the items exist and before the first draw; an error it returns ends
// the dialog at once with the Cancel item.
typedef HostErr (*DialogInitProc)(HostDialog dialog);
// Draws the dialog; the drawer records what is drawn.
typedef void (*DialogDrawProc)(HostDialog dialog, HostDrawer drawer);
// A mouse event anywhere in the dialog outside the items that handle the
// mouse themselves (buttons, boxes, fields, sliders, lists). True when the
// procedure used the event.
typedef bool (*DialogTrackProc)(HostDialog dialog, HostTracker tracker);
// An item changed (its value, text or selection) or was clicked.
typedef void (*ItemNotifyProc)(HostItem item, HostNotifier notifier);
// A mouse event on an item, before the item handles it itself; false lets the
// item go on with its own handling (for a list: selecting the entry).
typedef bool (*ItemTrackProc)(HostItem item, HostTracker tracker);
// A click on an entry of a list, before the list selects it; false lets the
// list go on.
typedef bool (*EntryTrackProc)(HostEntry entry, HostTracker tracker);

// ----------------------------------------------------------------- dialog ---
constexpr const char* kDialogSuiteName = "ADM Dialog Suite";
constexpr std::int32_t kDialogSuiteVersion = 3;

struct DialogSuite {
  // Runs the plug-in's dialog resource `resourceId` as a modal dialog under
  // the internal name `name` (style 0), calls `init` and then the installed
  // procedures until an item ends it; *endItem receives that item's id.
  // kHostBadParameterErr when the plug-in has no such resource.
  HostErr (*Modal)(HostPluginRef plugin, const char* name, std::int32_t resourceId,
                   std::int32_t style, DialogInitProc init, void* userData, std::int32_t* endItem);
  // The item with the resource id; kHostBadParameterErr when there is none.
  HostErr (*GetItem)(HostDialog dialog, std::int32_t itemId, HostItem* item);
  HostErr (*GetUserData)(HostDialog dialog, void** userData);
  HostErr (*SetDrawProc)(HostDialog dialog, DialogDrawProc draw);
  HostErr (*SetTrackProc)(HostDialog dialog, DialogTrackProc track);
  // The dialog's own drawing: its items as they are. A draw procedure calls
  // it first and paints over it.
  HostErr (*DefaultDraw)(HostDialog dialog, HostDrawer drawer);
  // Marks the dialog to be drawn again; Update draws it now when it is so
  // marked.
  HostErr (*Invalidate)(HostDialog dialog);
  HostErr (*Update)(HostDialog dialog);
  // The dialog's window, the owner of the colour chooser.
  HostErr (*GetWindow)(HostDialog dialog, HostWindow* window);
  // Ends the dialog as if item `itemId` had been pressed.
  HostErr (*EndModal)(HostDialog dialog, std::int32_t itemId);
};

// ------------------------------------------------------------------- item ---
constexpr const char* kItemSuiteName = "ADM Item Suite";
constexpr std::int32_t kItemSuiteVersion = 4;

struct ItemSuite {
  // Creates an item of the named type (kHierarchyListBoxType) with the id in
  // the rectangle.
  HostErr (*Create)(HostDialog dialog, std::int32_t itemId, const char* typeName,
                    const HostRect* bounds, HostItem* item);
  HostErr (*GetID)(HostItem item, std::int32_t* itemId);
  HostErr (*GetDialog)(HostItem item, HostDialog* dialog);
  HostErr (*SetNotifyProc)(HostItem item, ItemNotifyProc notify);
  HostErr (*SetTrackProc)(HostItem item, ItemTrackProc track);
  // The item's own reaction to a notification: the OK and Cancel items (and
  // any default or push button whose id ends dialogs, 1 and 2) end the dialog.
  HostErr (*DefaultNotify)(HostItem item, HostNotifier notifier);
  HostErr (*Show)(HostItem item, bool show);
  HostErr (*IsVisible)(HostItem item, bool* visible);
  HostErr (*Enable)(HostItem item, bool enable);
  HostErr (*IsEnabled)(HostItem item, bool* enabled);
  HostErr (*GetBounds)(HostItem item, HostRect* bounds);
  // Copies at most maxLength - 1 bytes of the text and a terminating zero.
  HostErr (*GetText)(HostItem item, char* text, std::int32_t maxLength);
  HostErr (*SetText)(HostItem item, const char* text);
  // Selects the whole text of a text field.
  HostErr (*SelectAll)(HostItem item);
  HostErr (*GetBooleanValue)(HostItem item, bool* value);
  HostErr (*SetBooleanValue)(HostItem item, bool value);
  HostErr (*GetIntValue)(HostItem item, std::int32_t* value);
  HostErr (*SetIntValue)(HostItem item, std::int32_t value);
  HostErr (*GetFloatValue)(HostItem item, float* value);
  HostErr (*SetFloatValue)(HostItem item, float value);
  // The range of a slider (or integer field); values set outside it are
  // clamped into it.
  HostErr (*SetFloatRange)(HostItem item, float minimum, float maximum);
  HostErr (*GetFloatRange)(HostItem item, float* minimum, float* maximum);
  // The list of a list box or combo box; kHostWrongTypeErr for other items.
  HostErr (*GetList)(HostItem item, HostList* list);
  // The top list of a hierarchy list box.
  HostErr (*GetHierarchyList)(HostItem item, HostHierarchyList* list);
};

// ------------------------------------------------------------ list, entry ---
constexpr const char* kListSuiteName = "ADM List Suite";
constexpr std::int32_t kListSuiteVersion = 1;

struct ListSuite {
  HostErr (*NumberOfEntries)(HostList list, std::int32_t* count);
  // kHostBadParameterErr for an index outside 0..count-1.
  HostErr (*IndexEntry)(HostList list, std::int32_t index, HostEntry* entry);
  // Inserts a new, empty entry at `index` (0..count; count appends).
  HostErr (*InsertEntry)(HostList list, std::int32_t index, HostEntry* entry);
  // Removes the entry at the index, with its child list.
  HostErr (*RemoveEntry)(HostList list, std::int32_t index);
  // The first selected entry; null when none is.
  HostErr (*GetActiveEntry)(HostList list, HostEntry* entry);
  HostErr (*NumberOfSelectedEntries)(HostList list, std::int32_t* count);
  HostErr (*SetTrackProc)(HostList list, EntryTrackProc track);
  HostErr (*GetItem)(HostList list, HostItem* item);
};

constexpr const char* kEntrySuiteName = "ADM Entry Suite";
constexpr std::int32_t kEntrySuiteVersion = 2;

struct EntrySuite {
  HostErr (*GetText)(HostEntry entry, char* text, std::int32_t maxLength);
  HostErr (*SetText)(HostEntry entry, const char* text);
  HostErr (*GetID)(HostEntry entry, std::int32_t* id);
  HostErr (*SetID)(HostEntry entry, std::int32_t id);
  HostErr (*GetUserData)(HostEntry entry, void** userData);
  HostErr (*SetUserData)(HostEntry entry, void* userData);
  HostErr (*GetIndex)(HostEntry entry, std::int32_t* index);
  HostErr (*IsSelected)(HostEntry entry, bool* selected);
  // Selecting an entry of a plain list deselects the others; a hierarchy
  // list keeps the others as they are (DeselectAll clears them).
  HostErr (*Select)(HostEntry entry, bool select);
  HostErr (*GetList)(HostEntry entry, HostList* list);
};

// ------------------------------------------------- hierarchy list, entries ---
constexpr const char* kHierarchyListSuiteName = "ADM Hierarchy List Suite";
constexpr std::int32_t kHierarchyListSuiteVersion = 3;

struct HierarchyListSuite {
  HostErr (*NumberOfEntries)(HostHierarchyList list, std::int32_t* count);
  HostErr (*IndexEntry)(HostHierarchyList list, std::int32_t index, HostListEntry* entry);
  HostErr (*InsertEntry)(HostHierarchyList list, std::int32_t index, HostListEntry* entry);
  HostErr (*RemoveEntry)(HostHierarchyList list, std::int32_t index);
  // Moves the entry at `from` to index `to` of the same list.
  HostErr (*MoveEntry)(HostHierarchyList list, std::int32_t from, std::int32_t to);
  // The first selected entry of this list alone; null when none is.
  HostErr (*GetActiveEntry)(HostHierarchyList list, HostListEntry* entry);
  // The first selected entry of this list or of any child list below it,
  // depth first in display order; null when none is.
  HostErr (*GetActiveLeafEntry)(HostHierarchyList list, HostListEntry* entry);
  HostErr (*NumberOfSelectedEntries)(HostHierarchyList list, std::int32_t* count);
  // Deselects every entry of this list and of the lists below it.
  HostErr (*DeselectAll)(HostHierarchyList list);
  // The entry whose child list this is; null for the top list.
  HostErr (*GetParentEntry)(HostHierarchyList list, HostListEntry* entry);
  HostErr (*SetEntryWidth)(HostHierarchyList list, std::int32_t width);
  HostErr (*GetEntryWidth)(HostHierarchyList list, std::int32_t* width);
  // The indent of child lists below this one, in pixels.
  HostErr (*SetIndentationWidth)(HostHierarchyList list, std::int32_t width);
  HostErr (*GetIndentationWidth)(HostHierarchyList list, std::int32_t* width);
  HostErr (*SetTrackProc)(HostHierarchyList list, EntryTrackProc track);
  HostErr (*GetItem)(HostHierarchyList list, HostItem* item);
};

constexpr const char* kListEntrySuiteName = "ADM List Entry Suite";
constexpr std::int32_t kListEntrySuiteVersion = 1;

struct ListEntrySuite {
  HostErr (*GetText)(HostListEntry entry, char* text, std::int32_t maxLength);
  HostErr (*SetText)(HostListEntry entry, const char* text);
  HostErr (*GetID)(HostListEntry entry, std::int32_t* id);
  HostErr (*SetID)(HostListEntry entry, std::int32_t id);
  HostErr (*GetUserData)(HostListEntry entry, void** userData);
  HostErr (*SetUserData)(HostListEntry entry, void* userData);
  HostErr (*GetIndex)(HostListEntry entry, std::int32_t* index);
  HostErr (*IsSelected)(HostListEntry entry, bool* selected);
  HostErr (*Select)(HostListEntry entry, bool select);
  HostErr (*GetList)(HostListEntry entry, HostHierarchyList* list);
  // Gives the entry an empty child list (kept when it has one already).
  HostErr (*CreateChildList)(HostListEntry entry, HostHierarchyList* list);
  // The entry's child list; null when it has none.
  HostErr (*GetChildList)(HostListEntry entry, HostHierarchyList* list);
  HostErr (*Expand)(HostListEntry entry, bool expand);
  HostErr (*IsExpanded)(HostListEntry entry, bool* expanded);
};

// ----------------------------------------------------------------- drawer ---
constexpr const char* kDrawerSuiteName = "ADM Drawer Suite";
constexpr std::int32_t kDrawerSuiteVersion = 3;

struct DrawerSuite {
  // The rectangle the drawer paints in: the whole dialog for a dialog's draw
  // procedure.
  HostErr (*GetBoundsRect)(HostDrawer drawer, HostRect* bounds);
  HostErr (*SetRGBColor)(HostDrawer drawer, const HostRGBColor* colour);
  HostErr (*FillRect)(HostDrawer drawer, const HostRect* rect);
  HostErr (*FrameRect)(HostDrawer drawer, const HostRect* rect);
  // The ellipse inscribed in the rectangle.
  HostErr (*FrameOval)(HostDrawer drawer, const HostRect* rect);
  HostErr (*DrawLine)(HostDrawer drawer, const HostPointI* from, const HostPointI* to);
  HostErr (*FillPolygon)(HostDrawer drawer, const HostPointI* points, std::int32_t count);
  HostErr (*FramePolygon)(HostDrawer drawer, const HostPointI* points, std::int32_t count);
  // A 32-bit picture, its top-left pixel at `topLeft`: rows top first, each
  // pixel the bytes blue, green, red, alpha, rows `rowBytes` apart.
  HostErr (*DrawPicture)(HostDrawer drawer, const HostPointI* topLeft, const std::uint8_t* pixels,
                         std::int32_t width, std::int32_t height, std::int32_t rowBytes);
  HostErr (*DrawIcon)(HostDrawer drawer, HostIcon icon, const HostPointI* topLeft);
};

// ---------------------------------------------------------------- tracker ---
constexpr const char* kTrackerSuiteName = "ADM Tracker Suite";
constexpr std::int32_t kTrackerSuiteVersion = 1;

struct TrackerSuite {
  // Where the mouse is, in dialog coordinates.
  HostErr (*GetPoint)(HostTracker tracker, HostPointI* point);
  // kMouseDown, kMouseDrag or kMouseUp.
  HostErr (*GetAction)(HostTracker tracker, std::int32_t* action);
  // The modifier keys held (kShiftKey, kControlKey, kAltKey bits).
  HostErr (*GetModifiers)(HostTracker tracker, std::int32_t* modifiers);
  // When the event happened, in milliseconds of the host's clock.
  HostErr (*GetTime)(HostTracker tracker, std::int64_t* milliseconds);
};

// --------------------------------------------------------------- notifier ---
constexpr const char* kNotifierSuiteName = "ADM Notifier Suite";
constexpr std::int32_t kNotifierSuiteVersion = 1;

struct NotifierSuite {
  HostErr (*GetItem)(HostNotifier notifier, HostItem* item);
  // kNotifyUserChanged or kNotifyIntermediateChanged.
  HostErr (*GetType)(HostNotifier notifier, std::int32_t* type);
};

// ---------------------------------------------------- strings of a plug-in ---
constexpr const char* kDialogBasicSuiteName = "ADM Basic Suite";
constexpr std::int32_t kDialogBasicSuiteVersion = 5;

// Strings longer than a buffer are cut at maxLength - 1 bytes.
constexpr std::int32_t kStringBufferSize = 256;

struct DialogBasicSuite {
  // String `index` of the plug-in's string list `listId`;
  // kHostBadParameterErr when there is none.
  HostErr (*GetIndexString)(HostPluginRef plugin, std::int32_t listId, std::int32_t index,
                            char* buffer, std::int32_t maxLength);
};

// ------------------------------------------------------------------ icons ---
constexpr const char* kIconSuiteName = "ADM Icon Suite";
constexpr std::int32_t kIconSuiteVersion = 1;

struct IconSuite {
  // The plug-in's icon resource `iconId`, until DestroyIcon.
  HostErr (*GetFromResource)(HostPluginRef plugin, std::int32_t iconId, HostIcon* icon);
  HostErr (*GetSize)(HostIcon icon, std::int32_t* width, std::int32_t* height);
  HostErr (*DestroyIcon)(HostIcon icon);
};

// ---------------------------------------------------------------- system ---
constexpr const char* kSystemSuiteName = "Quillfire System Suite";
constexpr std::int32_t kSystemSuiteVersion = 1;

struct SystemSuite {
  // The host's colour chooser, owned by `owner` (may be null), opened on the
  // colour 0x00BBGGRR (red in the low byte); *picked is true and *colour the
  // chosen colour in the same order when the user confirmed.
  HostErr (*ChooseColor)(HostWindow owner, std::uint32_t* colour, bool* picked);
  HostErr (*Beep)();
  // The longest time between two clicks of a double click, in milliseconds.
  HostErr (*GetDoubleClickTime)(std::int32_t* milliseconds);
};
