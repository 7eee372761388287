/*
 * Fills one global table of host suite pointers for the span of a host call. kSlots pairs every
 * suite's name and version with the field of gSuites it fills. SuiteScope walks that table in
 * order, acquiring each suite from the basic suite, and on the first error releases what it
 * already got. Its destructor releases through the same table, and Suites() hands that table to
 * the rest of the plug-in side. Because there is a single table, an inner scope's destructor would
 * empty the slots an outer scope still uses.
 */
#include "host/plugin_suites.h"

namespace {

PluginSuites gSuites;

struct SuiteSlot {
  const char* name;
  std::int32_t version;
  const void** slot;
};

// Views a typed suite-pointer field as a generic const void* slot, so one loop can fill fields of
// different types.
template <class Suite>
const void** Slot(const Suite** slot) {
  return reinterpret_cast<const void**>(slot);
}

// Every suite with the slot it fills, in the order they are acquired.
const SuiteSlot kSlots[] = {
    {kBlocksSuiteName, kBlocksSuiteVersion, Slot(&gSuites.blocks)},
    {kArtSuiteName, kArtSuiteVersion, Slot(&gSuites.art)},
    {kArtSetSuiteName, kArtSetSuiteVersion, Slot(&gSuites.artSet)},
    {kPathSuiteName, kPathSuiteVersion, Slot(&gSuites.path)},
    {kPathStyleSuiteName, kPathStyleSuiteVersion, Slot(&gSuites.pathStyle)},
    {kRasterSuiteName, kRasterSuiteVersion, Slot(&gSuites.raster)},
    {kTextSuiteName, kTextSuiteVersion, Slot(&gSuites.text)},
    {kTagSuiteName, kTagSuiteVersion, Slot(&gSuites.tag)},
    {kDocumentSuiteName, kDocumentSuiteVersion, Slot(&gSuites.document)},
    {kDictionarySuiteName, kDictionarySuiteVersion, Slot(&gSuites.dictionary)},
    {kDictionaryIteratorSuiteName, kDictionaryIteratorSuiteVersion,
     Slot(&gSuites.dictionaryIterator)},
    {kMessageSuiteName, kMessageSuiteVersion, Slot(&gSuites.message)},
    {kBusySuiteName, kBusySuiteVersion, Slot(&gSuites.busy)},
    {kDialogSuiteName, kDialogSuiteVersion, Slot(&gSuites.dialog)},
    {kItemSuiteName, kItemSuiteVersion, Slot(&gSuites.item)},
    {kListSuiteName, kListSuiteVersion, Slot(&gSuites.list)},
    {kEntrySuiteName, kEntrySuiteVersion, Slot(&gSuites.entry)},
    {kHierarchyListSuiteName, kHierarchyListSuiteVersion, Slot(&gSuites.hierarchyList)},
    {kListEntrySuiteName, kListEntrySuiteVersion, Slot(&gSuites.listEntry)},
    {kDrawerSuiteName, kDrawerSuiteVersion, Slot(&gSuites.drawer)},
    {kTrackerSuiteName, kTrackerSuiteVersion, Slot(&gSuites.tracker)},
    {kNotifierSuiteName, kNotifierSuiteVersion, Slot(&gSuites.notifier)},
    {kDialogBasicSuiteName, kDialogBasicSuiteVersion, Slot(&gSuites.dialogBasic)},
    {kIconSuiteName, kIconSuiteVersion, Slot(&gSuites.icon)},
    {kSystemSuiteName, kSystemSuiteVersion, Slot(&gSuites.system)},
};

// Releases the suites whose slots are filled and empties the slots.
void ReleaseAll(const BasicSuite* basic) {
  // Only filled slots are released, so after a partial acquisition each acquired suite is released
  // once; every slot is nulled regardless.
  for (const SuiteSlot& s : kSlots) {
    if (*s.slot) basic->ReleaseSuite(s.name, s.version);
    *s.slot = nullptr;
  }
}

}  // namespace

SuiteScope::SuiteScope(const BasicSuite* basic) : basic_(basic) {
  // A null basic suite acquires nothing, and basic_ stays null so the destructor releases nothing.
  if (!basic) {
    error_ = kHostBadParameterErr;
    return;
  }
  for (const SuiteSlot& s : kSlots) {
    const void* table = nullptr;
    // error_ keeps the result of the last attempt, which is kHostNoErr only if every entry of
    // kSlots was acquired.
    error_ = basic->AcquireSuite(s.name, s.version, &table);
    if (error_ != kHostNoErr) break;
    *s.slot = table;
  }
  // E.g. failing at the fourth entry releases the first three and leaves every slot null, so
  // Suites() must not be used.
  if (error_ != kHostNoErr) ReleaseAll(basic);
}

SuiteScope::~SuiteScope() {
  // After a failed constructor the slots are already empty, so this releases nothing more.
  if (basic_) ReleaseAll(basic_);
}

const PluginSuites& Suites() { return gSuites; }
