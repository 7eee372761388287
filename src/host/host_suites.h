// The services the plug-in side asks of its host. Every service is a suite: a
// plain table of functions that the basic suite hands out by name and version.
// The plug-in side sees nothing of the host but these tables and the opaque
// handles they pass; any host that fills the tables with these contracts will
// do.
//
// Every operation returns a HostErr: kHostNoErr (0) on success, otherwise one
// of the codes below, and then its out-arguments are left as they were unless
// the operation says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

typedef std::int32_t HostErr;

constexpr HostErr kHostNoErr = 0;
constexpr HostErr kHostBadParameterErr = 1;  // a null handle, a value out of range
constexpr HostErr kHostOutOfMemoryErr = 2;   // the host could not allocate
constexpr HostErr kHostSuiteNotFoundErr = 3; // no suite of that name and version
constexpr HostErr kHostNoSuchTagErr = 4;     // the art has no tag of that name
constexpr HostErr kHostNoSuchEntryErr = 5;   // the dictionary has no entry under that key
constexpr HostErr kHostWrongTypeErr = 6;     // the entry or tag holds another type of value
constexpr HostErr kHostWrongArtKindErr = 7;  // the art is not of the kind the operation needs
constexpr HostErr kHostNoDocumentErr = 8;    // no document is open
constexpr HostErr kHostCannotOutlineErr = 9; // the text's font or glyphs cannot be outlined

// Opaque handles. The host owns what they point to.
typedef struct HostArtObject* HostArt;
typedef struct HostArtSetObject* HostArtSet;
typedef struct HostDictionaryObject* HostDictionary;
typedef struct HostDictionaryIteratorObject* HostDictionaryIterator;
typedef const struct HostDictionaryKeyObject* HostDictionaryKey;
typedef struct HostPluginObject* HostPluginRef;
typedef struct HostAccessObject* HostAccessRef;
typedef struct HostMenuItemObject* HostMenuItem;
typedef struct HostMenuGroupObject* HostMenuGroup;

// ------------------------------------------------------------ basic suite ---
constexpr const char* kBasicSuiteName = "SP Basic Suite";

struct BasicSuite {
  // Fills *suite with the function table of the named suite at that version.
  // kHostSuiteNotFoundErr when the host has no such suite.
  HostErr (*AcquireSuite)(const char* name, std::int32_t version, const void** suite);
  // Gives back one acquisition of the suite.
  HostErr (*ReleaseSuite)(const char* name, std::int32_t version);
  // True when the two zero-terminated strings are equal, byte for byte.
  bool (*IsEqual)(const char* a, const char* b);
};

// ----------------------------------------------------------- block memory ---
constexpr const char* kBlocksSuiteName = "SP Blocks Suite";
constexpr std::int32_t kBlocksSuiteVersion = 2;

struct BlocksSuite {
  // A block of `size` bytes recorded under `debugName`; kHostOutOfMemoryErr
  // when none can be had.
  HostErr (*AllocateBlock)(std::size_t size, const char* debugName, void** block);
  // Returns a block; a null block is accepted and ignored.
  HostErr (*FreeBlock)(void* block);
};

// ----------------------------------------------------------------- access ---
constexpr const char* kAccessSuiteName = "SP Access Suite";
constexpr std::int32_t kAccessSuiteVersion = 3;

typedef void* HostLibraryHandle;

struct AccessSuite {
  // The access record of a plug-in.
  HostErr (*GetPluginAccess)(HostPluginRef plugin, HostAccessRef* access);
  // The loaded library behind an access record, for loading the plug-in's own
  // resources.
  HostErr (*GetAccessLibrary)(HostAccessRef access, HostLibraryHandle* library);
};

// ------------------------------------------------------------------- menu ---
constexpr const char* kMenuSuiteName = "AI Menu Suite";
constexpr std::int32_t kMenuSuiteVersion = 6;

constexpr std::int32_t kMenuItemWantsUpdate = 1;  // option: send update calls for the item
constexpr std::int32_t kMenuGroupSortedAlpha = 1; // option of a group added near another

struct MenuSuite {
  // Adds an item to the group named `groupName`. `text` is length-prefixed:
  // one length byte, then that many characters.
  HostErr (*AddMenuItem)(HostPluginRef plugin, const char* keyName, const char* groupName,
                         const unsigned char* text, std::int32_t options, HostMenuItem* item);
  // Adds a group named `groupName` next to the group named `nearGroup`.
  HostErr (*AddMenuGroup)(const char* groupName, std::int32_t options, const char* nearGroup,
                          HostMenuGroup* group);
  // Makes `item` open a submenu holding the group named `groupName`.
  HostErr (*AddMenuGroupAsSubMenu)(const char* groupName, std::int32_t options, HostMenuItem item,
                                   HostMenuGroup* group);
  HostErr (*EnableMenuItem)(HostMenuItem item);
  HostErr (*DisableMenuItem)(HostMenuItem item);
};

// -------------------------------------------------------------------- art ---
constexpr const char* kArtSuiteName = "AI Art Suite";
constexpr std::int32_t kArtSuiteVersion = 8;

// Art kinds.
constexpr std::int16_t kAnyArt = -1;  // matches every kind in an art spec
constexpr std::int16_t kGroupArt = 1;
constexpr std::int16_t kPathArt = 2;
constexpr std::int16_t kCompoundPathArt = 3;
constexpr std::int16_t kTextArt = 4;
constexpr std::int16_t kPlacedArt = 7;
constexpr std::int16_t kRasterArt = 9;

// Paint orders of new art. Inside a group the first child paints at the
// bottom, each next sibling over the one before.
constexpr std::int16_t kPlaceInsideOnTop = 3;
constexpr std::int16_t kPlaceInsideOnBottom = 4;
constexpr std::int16_t kPlaceAboveAll = 5;

struct ArtSuite {
  // A new object of kind group, path, compound path or raster, placed by the
  // paint order: inside the group or compound path `reference` on top of or
  // below what it holds, or above all art of the document (reference
  // ignored). A path is empty and open; a raster has no pixels yet.
  HostErr (*NewArt)(std::int16_t kind, std::int16_t paintOrder, HostArt reference, HostArt* art);
  // Removes the object and everything inside it from the document. The
  // handle and the handles of its children are dead afterwards.
  HostErr (*DisposeArt)(HostArt art);
  HostErr (*GetArtType)(HostArt art, std::int16_t* kind);
  // The bottom-most object inside a group or compound path; null when empty
  // or when the art holds no children.
  HostErr (*GetArtFirstChild)(HostArt art, HostArt* child);
  // The object painted next above `art` in the same container; null at the top.
  HostErr (*GetArtSibling)(HostArt art, HostArt* sibling);
};

// ---------------------------------------------------------------- art set ---
constexpr const char* kArtSetSuiteName = "AI Art Set Suite";
constexpr std::int32_t kArtSetSuiteVersion = 6;

// Attribute bits an ArtSpec matches against.
constexpr std::int32_t kArtSelected = 1;
constexpr std::int32_t kArtHidden = 2;

// Matches art whose kind equals `kind` (or any kind for kAnyArt) and whose
// attributes under `whichAttr` equal `attr`: (attributes & whichAttr) == attr.
struct ArtSpec {
  std::int16_t kind;
  std::int32_t whichAttr;
  std::int32_t attr;
};

struct ArtSetSuite {
  HostErr (*NewArtSet)(HostArtSet* set);
  // Disposes the set (not its art) and clears *set.
  HostErr (*DisposeArtSet)(HostArtSet* set);
  HostErr (*CountArtSet)(HostArtSet set, std::int32_t* count);
  // kHostBadParameterErr for an index outside 0..count-1.
  HostErr (*IndexArtSet)(HostArtSet set, std::int32_t index, HostArt* art);
  // Replaces the set's content with the selected art in document order
  // (containers before their content).
  HostErr (*SelectedArtSet)(HostArtSet set);
  // Replaces the set's content with the art that matches any of the specs,
  // in document order.
  HostErr (*MatchingArtSet)(const ArtSpec* specs, std::int16_t specCount, HostArtSet set);
};

// ------------------------------------------------------------------- path ---
constexpr const char* kPathSuiteName = "AI Path Suite";
constexpr std::int32_t kPathSuiteVersion = 4;

struct HostPoint {
  float x;
  float y;
};

// One anchor: the point, the control point of the curve arriving at it, the
// control point of the curve leaving it, and whether the anchor is a corner.
struct PathSegment {
  HostPoint p;
  HostPoint in;
  HostPoint out;
  bool corner;
};

// The most anchors a path holds: the suite counts them in 16 bits.
constexpr int kMaxPathAnchors = 32767;

struct PathSuite {
  HostErr (*GetPathSegmentCount)(HostArt path, std::int16_t* count);
  // Anchors beyond the old count are added with all points at the origin;
  // anchors beyond the new count are dropped.
  HostErr (*SetPathSegmentCount)(HostArt path, std::int16_t count);
  // Copies `count` anchors starting at `first`; kHostBadParameterErr when the
  // run does not lie inside the path.
  HostErr (*GetPathSegments)(HostArt path, std::int16_t first, std::int16_t count, PathSegment* segments);
  HostErr (*SetPathSegments)(HostArt path, std::int16_t first, std::int16_t count,
                             const PathSegment* segments);
  HostErr (*GetPathClosed)(HostArt path, bool* closed);
  HostErr (*SetPathClosed)(HostArt path, bool closed);
};

// ------------------------------------------------------------- path style ---
constexpr const char* kPathStyleSuiteName = "AI Path Style Suite";
constexpr std::int32_t kPathStyleSuiteVersion = 5;

// Colour kinds and their components (each 0..1).
constexpr std::int16_t kGrayColor = 0;       // c[0] is the grey level, 0 black
constexpr std::int16_t kFourColor = 1;       // cyan, magenta, yellow, black
constexpr std::int16_t kThreeColor = 2;      // red, green, blue

struct HostColor {
  std::int16_t kind;
  float c[4];
};

struct PathStyle {
  bool fillPaint;
  HostColor fillColor;
  bool evenOdd;  // fill rule of the path or compound path: even-odd, else non-zero
  bool strokePaint;
  HostColor strokeColor;
  float strokeWidth;
};

struct PathStyleSuite {
  // Sets the style of a path; for a path inside a compound path, of the whole
  // compound path, which paints as one.
  HostErr (*SetPathStyle)(HostArt path, const PathStyle* style);
  // The style of a path or compound path; a path inside a compound path has
  // the compound path's.
  HostErr (*GetPathStyle)(HostArt path, PathStyle* style);
  // The style new art gets: black fill, no stroke, stroke width 1.
  HostErr (*GetCurrentPathStyle)(PathStyle* style);
};

// ----------------------------------------------------------------- raster ---
constexpr const char* kRasterSuiteName = "AI Raster Suite";
constexpr std::int32_t kRasterSuiteVersion = 5;

// Colour spaces of a raster; kAlphaChannel adds a last, straight alpha channel.
constexpr std::int16_t kGrayColorSpace = 0;
constexpr std::int16_t kRGBColorSpace = 1;
constexpr std::int16_t kCMYKColorSpace = 2;
constexpr std::int16_t kAlphaChannel = 0x10;

struct HostRect {
  std::int32_t left, top, right, bottom;
};

// The raster's size is bounds.right - bounds.left by bounds.bottom -
// bounds.top pixels; each channel is one byte (8 bits per channel).
struct RasterRecord {
  std::uint16_t flags;
  HostRect bounds;
  std::int32_t byteWidth;
  std::int16_t colorSpace;
  std::int16_t bitsPerPixel;
  std::int16_t originalColorSpace;
};

// Pixel rows top..bottom-1, columns left..right-1, channels front..back-1.
struct RasterSlice {
  std::int32_t top, left, bottom, right, front, back;
};

// A caller's pixel block: channel ch of the pixel at (row, col) of the tile is
// the byte at data + (row - bounds.top) * rowBytes + (col - bounds.left) *
// colBytes + (ch - bounds.front) * planeBytes + channelInterleave[ch].
struct RasterTile {
  void* data;
  RasterSlice bounds;
  std::int32_t rowBytes;
  std::int32_t colBytes;
  std::int32_t planeBytes;
  std::int16_t channelInterleave[16];
};

// Placement: a raster pixel position (column u, row v) lies in the document
// at (u, -v) * matrix, row vector times (a b / c d / tx ty). With a = d = 1
// and b = c = 0 the raster's top-left corner is (tx, ty).
struct HostMatrix {
  float a, b, c, d, tx, ty;
};

struct RasterSuite {
  HostErr (*GetRasterInfo)(HostArt raster, RasterRecord* info);
  // Sets size and colour space; the pixels are reset to zero. Sizes beyond the
  // host's limits are kHostBadParameterErr.
  HostErr (*SetRasterInfo)(HostArt raster, const RasterRecord* info);
  // Copies the raster's pixels of `rasterSlice` into the tile, the slice's
  // first pixel landing at the tile position `workSlice` gives (top, left).
  // Channels the raster does not have are left alone.
  HostErr (*GetRasterTile)(HostArt raster, const RasterSlice* rasterSlice, RasterTile* tile,
                           const RasterSlice* workSlice);
  // The opposite direction: tile pixels into the raster.
  HostErr (*SetRasterTile)(HostArt raster, const RasterSlice* rasterSlice, const RasterTile* tile,
                           const RasterSlice* workSlice);
  HostErr (*GetRasterMatrix)(HostArt raster, HostMatrix* matrix);
  HostErr (*SetRasterMatrix)(HostArt raster, const HostMatrix* matrix);
};

// ------------------------------------------------------------------- text ---
constexpr const char* kTextSuiteName = "AI Text Suite";
constexpr std::int32_t kTextSuiteVersion = 4;

struct TextSuite {
  // A new group, painted right above the text object, holding one compound
  // path per glyph outline (a path for a single contour). The caller disposes
  // it. kHostCannotOutlineErr when no font or glyph outline can be had.
  HostErr (*CreateTextOutline)(HostArt text, HostArt* outline);
};

// -------------------------------------------------------------------- tag ---
constexpr const char* kTagSuiteName = "AI Tag Suite";
constexpr std::int32_t kTagSuiteVersion = 2;

constexpr const char* kStringTagType = "string";

struct TagSuite {
  // Sets (or replaces) the tag `name` of the art to a value of `type`.
  HostErr (*SetTag)(HostArt art, const char* name, const char* type, const char* value);
  // The tag's type and value. The strings belong to the host and stay valid
  // until the tag is changed or removed or the art is disposed.
  // kHostNoSuchTagErr when the art has no tag of that name.
  HostErr (*GetTag)(HostArt art, const char* name, const char** type, const char** value);
  // kHostNoSuchTagErr when there was nothing to remove.
  HostErr (*RemoveTag)(HostArt art, const char* name);
  HostErr (*CountTags)(HostArt art, std::int32_t* count);
};

// --------------------------------------------------------------- document ---
constexpr const char* kDocumentSuiteName = "AI Document Suite";
constexpr std::int32_t kDocumentSuiteVersion = 6;

struct DocumentSuite {
  // The current document's dictionary, as a new reference the caller
  // releases with the dictionary suite. kHostNoDocumentErr without a document.
  HostErr (*GetDictionary)(HostDictionary* dictionary);
};

// ------------------------------------------------------------- dictionary ---
constexpr const char* kDictionarySuiteName = "AI Dictionary Suite";
constexpr std::int32_t kDictionarySuiteVersion = 5;
constexpr const char* kDictionaryIteratorSuiteName = "AI Dictionary Iterator Suite";
constexpr std::int32_t kDictionaryIteratorSuiteVersion = 1;

// Dictionaries are reference counted: every operation that hands one out
// hands out a new reference, which the receiver releases. Entries hold
// references of their own, so a dictionary stored in another lives on after
// its creator releases it.
struct DictionarySuite {
  // The key for a string; the same string always gives the same key.
  HostDictionaryKey (*Key)(const char* name);
  // The string of a key; null for a null key.
  const char* (*GetKeyString)(HostDictionaryKey key);
  HostErr (*CreateDictionary)(HostDictionary* dictionary);
  HostErr (*AddRef)(HostDictionary dictionary);
  HostErr (*Release)(HostDictionary dictionary);
  // kHostNoSuchEntryErr when missing, kHostWrongTypeErr when the entry holds
  // a string.
  HostErr (*GetDictEntry)(HostDictionary dictionary, HostDictionaryKey key, HostDictionary* entry);
  // Fails with kHostBadParameterErr when the entry would hold the dictionary
  // itself or one that holds it.
  HostErr (*SetDictEntry)(HostDictionary dictionary, HostDictionaryKey key, HostDictionary entry);
  // The string belongs to the dictionary and stays valid until the entry changes.
  HostErr (*GetStringEntry)(HostDictionary dictionary, HostDictionaryKey key, const char** value);
  HostErr (*SetStringEntry)(HostDictionary dictionary, HostDictionaryKey key, const char* value);
  // kHostNoSuchEntryErr when there was nothing to delete.
  HostErr (*DeleteEntry)(HostDictionary dictionary, HostDictionaryKey key);
  // An iterator over the keys present now, in the order they were first set.
  // Later changes of the dictionary do not affect it.
  HostErr (*Begin)(HostDictionary dictionary, HostDictionaryIterator* iterator);
};

struct DictionaryIteratorSuite {
  bool (*AtEnd)(HostDictionaryIterator iterator);
  HostErr (*Next)(HostDictionaryIterator iterator);
  // Null at the end.
  HostDictionaryKey (*GetKey)(HostDictionaryIterator iterator);
  HostErr (*Release)(HostDictionaryIterator iterator);
};

// ---------------------------------------------------------------- message ---
constexpr const char* kMessageSuiteName = "Quillfire Message Suite";
constexpr std::int32_t kMessageSuiteVersion = 1;

// What a message is: a failure (error icon), a caution (warning icon), or a
// plain notice without an icon.
constexpr std::int32_t kPlainMessage = 0;
constexpr std::int32_t kErrorMessage = 1;
constexpr std::int32_t kWarningMessage = 2;

// The buttons a message offers.
constexpr std::int32_t kOkButton = 0;
constexpr std::int32_t kOkCancelButtons = 1;

struct MessageSuite {
  // Shows `text` to the user under `caption` (null: the host's default
  // caption) and waits for an answer. *confirmed (may be null) becomes true
  // when the user chose OK.
  HostErr (*ShowMessage)(std::int32_t kind, const char* caption, const char* text,
                         std::int32_t buttons, bool* confirmed);
};

// ------------------------------------------------------------------- busy ---
constexpr const char* kBusySuiteName = "Quillfire Busy Suite";
constexpr std::int32_t kBusySuiteVersion = 1;

typedef struct HostBusyObject* HostBusy;

// Frames of the busy animation, shown in turn.
constexpr std::int32_t kBusyFrameCount = 4;

// While a plug-in waits on work of its own (a render on a worker thread), the
// host shows that it is busy and listens for the user asking to stop. Only
// the thread that called the plug-in uses these operations, and only while
// the plug-in is inside that call; one busy state exists at a time.
struct BusySuite {
  // Starts showing the busy state and listening; kHostBadParameterErr while
  // another busy state is running.
  HostErr (*BeginBusy)(HostBusy* busy);
  // Shows frame `frame` (0 .. kBusyFrameCount - 1) of the animation.
  HostErr (*ShowBusyFrame)(HostBusy busy, std::int32_t frame);
  // Waits at most `milliseconds` (less when the user acts); *stop becomes
  // true when the user asked to stop since the last wait (the keys read on
  // the way are consumed).
  HostErr (*WaitBusy)(HostBusy busy, std::int32_t milliseconds, bool* stop);
  // Ends the busy state: the animation goes, the keyboard and interruptions
  // are the host's own again. The handle is dead afterwards.
  HostErr (*EndBusy)(HostBusy busy);
};
