// The basic suite: hands out every other suite by name and version and keeps
// count of what is held.
#include <cstring>

#include "hostapp/suite_tables.h"

namespace {

// One row of the lookup table: a suite's name and version, and the function table handed out for
// that exact pair. The table is type-erased, so the caller must know its real type from the name
// and version it asked for.
struct SuiteRow {
  const char* name;
  std::int32_t version;
  const void* table;
};

// Lookup scans these rows in order, and the first row matching both name and version wins. There
// is no fallback to another version of the same name.
const SuiteRow kSuites[] = {
    {kBlocksSuiteName, kBlocksSuiteVersion, &kHostBlocksSuite},
    {kAccessSuiteName, kAccessSuiteVersion, &kHostAccessSuite},
    {kMenuSuiteName, kMenuSuiteVersion, &kHostMenuSuite},
    {kArtSuiteName, kArtSuiteVersion, &kHostArtSuite},
    {kArtSetSuiteName, kArtSetSuiteVersion, &kHostArtSetSuite},
    {kPathSuiteName, kPathSuiteVersion, &kHostPathSuite},
    {kPathStyleSuiteName, kPathStyleSuiteVersion, &kHostPathStyleSuite},
    {kRasterSuiteName, kRasterSuiteVersion, &kHostRasterSuite},
    {kTextSuiteName, kTextSuiteVersion, &kHostTextSuite},
    {kTagSuiteName, kTagSuiteVersion, &kHostTagSuite},
    {kDocumentSuiteName, kDocumentSuiteVersion, &kHostDocumentSuite},
    {kDictionarySuiteName, kDictionarySuiteVersion, &kHostDictionarySuite},
    {kDictionaryIteratorSuiteName, kDictionaryIteratorSuiteVersion, &kHostDictionaryIteratorSuite},
    {kMessageSuiteName, kMessageSuiteVersion, &kHostMessageSuite},
    {kBusySuiteName, kBusySuiteVersion, &kHostBusySuite},
    {kDialogSuiteName, kDialogSuiteVersion, &kHostDialogSuite},
    {kItemSuiteName, kItemSuiteVersion, &kHostItemSuite},
    {kListSuiteName, kListSuiteVersion, &kHostListSuite},
    {kEntrySuiteName, kEntrySuiteVersion, &kHostEntrySuite},
    {kHierarchyListSuiteName, kHierarchyListSuiteVersion, &kHostHierarchyListSuite},
    {kListEntrySuiteName, kListEntrySuiteVersion, &kHostListEntrySuite},
    {kDrawerSuiteName, kDrawerSuiteVersion, &kHostDrawerSuite},
    {kTrackerSuiteName, kTrackerSuiteVersion, &kHostTrackerSuite},
    {kNotifierSuiteName, kNotifierSuiteVersion, &kHostNotifierSuite},
    {kDialogBasicSuiteName, kDialogBasicSuiteVersion, &kHostDialogBasicSuite},
    {kIconSuiteName, kIconSuiteVersion, &kHostIconSuite},
    {kSystemSuiteName, kSystemSuiteVersion, &kHostSystemSuite},
};

// A linear search. A null name is refused before strcmp can see it, and comparing the version
// first skips strcmp for rows of other versions.
const SuiteRow* FindSuite(const char* name, std::int32_t version) {
  if (!name) return nullptr;
  for (const SuiteRow& row : kSuites)
    if (row.version == version && std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

// The key under which the host counts acquisitions: a row with name "Art" and version 2 gives
// "Art/2".
std::string AcquisitionKey(const SuiteRow& row) {
  return std::string(row.name) + "/" + std::to_string(row.version);
}

// *suite is written only after the count has gone up, so on any failure the caller's pointer is
// left as it was.
HostErr AcquireSuite(const char* name, std::int32_t version, const void** suite) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    if (!host || !suite) return kHostBadParameterErr;
    const SuiteRow* row = FindSuite(name, version);
    if (!row) return kHostSuiteNotFoundErr;
    // operator[] inserts a zero count the first time a suite is acquired, so the first acquisition
    // leaves the count at 1.
    ++host->Acquisitions()[AcquisitionKey(*row)];
    *suite = row->table;
    return kHostNoErr;
  });
}

// Unlike AcquireSuite, a missing host is reported here as not found. A count that reaches zero
// stays in the map, and any further release of that suite is refused by the zero check.
HostErr ReleaseSuite(const char* name, std::int32_t version) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    const SuiteRow* row = FindSuite(name, version);
    if (!host || !row) return kHostSuiteNotFoundErr;
    auto held = host->Acquisitions().find(AcquisitionKey(*row));
    // Releasing more often than acquiring is the caller's fault.
    if (held == host->Acquisitions().end() || held->second == 0) return kHostBadParameterErr;
    --held->second;
    return kHostNoErr;
  });
}

// If either string is null the answer is false, even when both are null.
bool IsEqual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

}  // namespace

// Positional aggregate initialisation: the three functions fill BasicSuite's members in
// declaration order.
const BasicSuite kHostBasicSuite = {AcquireSuite, ReleaseSuite, IsEqual};
