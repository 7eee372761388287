// The host suites the plug-in side works through. Every call from the host
// acquires them all first and releases them before it returns, so no suite
// pointer outlives the call that acquired it; while a SuiteScope lives, the
// plug-in side's functions reach them through Suites().
#pragma once

#include "host/dialog_suites.h"
#include "host/host_suites.h"

struct PluginSuites {
  const BlocksSuite* blocks = nullptr;
  const ArtSuite* art = nullptr;
  const ArtSetSuite* artSet = nullptr;
  const PathSuite* path = nullptr;
  const PathStyleSuite* pathStyle = nullptr;
  const RasterSuite* raster = nullptr;
  const TextSuite* text = nullptr;
  const TagSuite* tag = nullptr;
  const DocumentSuite* document = nullptr;
  const DictionarySuite* dictionary = nullptr;
  const DictionaryIteratorSuite* dictionaryIterator = nullptr;
  const MessageSuite* message = nullptr;
  const BusySuite* busy = nullptr;
  const DialogSuite* dialog = nullptr;
  const ItemSuite* item = nullptr;
  const ListSuite* list = nullptr;
  const EntrySuite* entry = nullptr;
  const HierarchyListSuite* hierarchyList = nullptr;
  const ListEntrySuite* listEntry = nullptr;
  const DrawerSuite* drawer = nullptr;
  const TrackerSuite* tracker = nullptr;
  const NotifierSuite* notifier = nullptr;
  const DialogBasicSuite* dialogBasic = nullptr;
  const IconSuite* icon = nullptr;
  const SystemSuite* system = nullptr;
};

// Acquires every suite from the basic suite for the length of one call and
// releases what it acquired when it goes. Scopes do not nest.
class SuiteScope {
 public:
  explicit SuiteScope(const BasicSuite* basic);
  ~SuiteScope();
  SuiteScope(const SuiteScope&) = delete;
  SuiteScope& operator=(const SuiteScope&) = delete;

  // kHostNoErr when every suite was acquired; otherwise the first error (the
  // suites acquired before it are released again at once).
  HostErr Error() const { return error_; }

 private:
  const BasicSuite* basic_;
  HostErr error_ = kHostNoErr;
};

// The suites of the live scope. Only valid while a SuiteScope without error
// exists.
const PluginSuites& Suites();
