// Access to a plug-in's own loaded library.
#include "hostapp/suite_tables.h"

namespace {

HostErr GetPluginAccess(HostPluginRef plugin, HostAccessRef* access) {
  HostApplication* host = CurrentHost();
  // The plug-in must belong to the current host. Otherwise *access is left unset.
  if (!host || !access || !host->OwnsPlugin(plugin)) return kHostBadParameterErr;
  *access = &plugin->access;
  return kHostNoErr;
}

// Reads the library handle stored with the access record.
HostErr GetAccessLibrary(HostAccessRef access, HostLibraryHandle* library) {
  if (!access || !library) return kHostBadParameterErr;
  *library = access->library;
  return kHostNoErr;
}

}  // namespace

const AccessSuite kHostAccessSuite = {GetPluginAccess, GetAccessLibrary};
