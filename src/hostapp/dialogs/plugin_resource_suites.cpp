// The suites that read a plug-in's own resources: its string lists (the
// dialog basic suite) and its icons.
#include "hostapp/dialogs/dialog_suite_support.h"

namespace {

// This is null unless a current host owns the plugin, so callers treat a foreign or unknown plugin
// as a bad parameter.
const PluginResources* ResourcesOfPlugin(HostPluginRef plugin) {
  HostApplication* host = CurrentHost();
  return host && host->OwnsPlugin(plugin) ? host->PluginResourcesOf(plugin) : nullptr;
}

// A missing list or index, or an unowned plugin, gives kHostBadParameterErr. Copying into the
// buffer within maxLength is left to CopyTextOut.
HostErr GetIndexString(HostPluginRef plugin, std::int32_t listId, std::int32_t index, char* buffer,
                       std::int32_t maxLength) {
  const PluginResources* resources = ResourcesOfPlugin(plugin);
  const std::string* text = resources ? resources->FindString(listId, index) : nullptr;
  if (!text) return kHostBadParameterErr;
  return CopyTextOut(*text, buffer, maxLength);
}

HostErr GetIconFromResource(HostPluginRef plugin, std::int32_t iconId, HostIcon* icon) {
  return Guarded([&] {
    const PluginResources* resources = ResourcesOfPlugin(plugin);
    const IconResource* found = resources ? resources->FindIcon(iconId) : nullptr;
    if (!found || !icon) return kHostBadParameterErr;
    // CurrentHost() cannot be null here, because `resources` is only set when there is a host. On
    // any error *icon is left as it was.
    HostIcon made = CurrentHost()->AddIcon(HostIconObject{plugin, found->id, found->width, found->height});
    if (!made) return kHostBadParameterErr;
    *icon = made;
    return kHostNoErr;
  });
}

HostErr GetIconSize(HostIcon icon, std::int32_t* width, std::int32_t* height) {
  HostApplication* host = CurrentHost();
  // A handle that is not live, or a null output, gives kHostBadParameterErr, and the outputs are
  // written only on success.
  HostIconObject* i = host ? host->LiveIcon(icon) : nullptr;
  if (!i || !width || !height) return kHostBadParameterErr;
  *width = i->width;
  *height = i->height;
  return kHostNoErr;
}

HostErr DestroyPluginIcon(HostIcon icon) {
  HostApplication* host = CurrentHost();
  // A false result from DestroyIcon, or no current host, gives kHostBadParameterErr.
  return host && host->DestroyIcon(icon) ? kHostNoErr : kHostBadParameterErr;
}

}  // namespace

// The function pointers fill the suite structs' fields in declaration order.
const DialogBasicSuite kHostDialogBasicSuite = {GetIndexString};
const IconSuite kHostIconSuite = {GetIconFromResource, GetIconSize, DestroyPluginIcon};
