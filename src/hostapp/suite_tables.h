// The function tables of the host's suites, and the helpers their functions
// share.
#pragma once

#include <new>

#include "host/dialog_suites.h"
#include "host/host_suites.h"
#include "hostapp/host_application.h"

extern const BasicSuite kHostBasicSuite;
extern const BlocksSuite kHostBlocksSuite;
extern const AccessSuite kHostAccessSuite;
extern const MenuSuite kHostMenuSuite;
extern const ArtSuite kHostArtSuite;
extern const ArtSetSuite kHostArtSetSuite;
extern const PathSuite kHostPathSuite;
extern const PathStyleSuite kHostPathStyleSuite;
extern const RasterSuite kHostRasterSuite;
extern const TextSuite kHostTextSuite;
extern const TagSuite kHostTagSuite;
extern const DocumentSuite kHostDocumentSuite;
extern const DictionarySuite kHostDictionarySuite;
extern const DictionaryIteratorSuite kHostDictionaryIteratorSuite;
extern const MessageSuite kHostMessageSuite;
extern const BusySuite kHostBusySuite;
extern const DialogSuite kHostDialogSuite;
extern const ItemSuite kHostItemSuite;
extern const ListSuite kHostListSuite;
extern const EntrySuite kHostEntrySuite;
extern const HierarchyListSuite kHostHierarchyListSuite;
extern const ListEntrySuite kHostListEntrySuite;
extern const DrawerSuite kHostDrawerSuite;
extern const TrackerSuite kHostTrackerSuite;
extern const NotifierSuite kHostNotifierSuite;
extern const DialogBasicSuite kHostDialogBasicSuite;
extern const IconSuite kHostIconSuite;
extern const SystemSuite kHostSystemSuite;

// Runs a suite operation's body; running out of memory inside it becomes
// kHostOutOfMemoryErr, so no exception reaches the plug-in.
template <class Body>
HostErr Guarded(Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return kHostOutOfMemoryErr;
  }
}

// The art behind a handle when it is live art of the current document.
inline HostArtObject* LiveArt(HostArt art) {
  HostDocument* doc = CurrentDocument();
  return doc && art && doc->Owns(art) ? art : nullptr;
}
