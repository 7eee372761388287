// Menu items and groups that plug-ins add to the host's menus.
#include "hostapp/suite_tables.h"

namespace {

// Adds an item only to an existing group, never creating one, and stores a new record even when
// the same key name was added before.
HostErr AddMenuItem(HostPluginRef plugin, const char* keyName, const char* groupName,
                    const unsigned char* text, std::int32_t options, HostMenuItem* item) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    // Besides the null checks, the plug-in handle must be one the host added.
    if (!host || !keyName || !groupName || !text || !item || !host->OwnsPlugin(plugin))
      return kHostBadParameterErr;
    if (!host->FindMenuGroup(groupName)) return kHostBadParameterErr;
    // The text is length-prefixed: one length byte, then the characters.
    std::string label(reinterpret_cast<const char*>(text + 1), text[0]);
    HostMenuItem added = host->AddMenuItem();
    added->plugin = plugin;
    added->keyName = keyName;
    added->groupName = groupName;
    added->text = std::move(label);
    added->options = options;
    *item = added;
    return kHostNoErr;
  });
}

// The group named `name`, made when missing.
HostMenuGroup GroupNamed(HostApplication* host, const char* name) {
  HostMenuGroup group = host->FindMenuGroup(name);
  // Looks the group up before adding one, so repeated requests return the same group rather than
  // duplicates.
  return group ? group : host->AddMenuGroup(name);
}

HostErr AddMenuGroup(const char* groupName, std::int32_t options, const char* nearGroup,
                     HostMenuGroup* group) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    // The neighbouring group must already exist, while groupName may name a new group.
    if (!host || !groupName || !nearGroup || !group || !host->FindMenuGroup(nearGroup))
      return kHostBadParameterErr;
    HostMenuGroup g = GroupNamed(host, groupName);
    // Only the first placement is kept, and a group already hanging under an item gets none; later
    // calls update only the options.
    if (g->nearGroup.empty() && !g->parentItem) g->nearGroup = nearGroup;
    g->options = options;
    *group = g;
    return kHostNoErr;
  });
}

HostErr AddMenuGroupAsSubMenu(const char* groupName, std::int32_t options, HostMenuItem item,
                              HostMenuGroup* group) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    // The item handle must be one the host created; a stale or foreign pointer is rejected before
    // use.
    if (!host || !groupName || !group || !host->OwnsMenuItem(item)) return kHostBadParameterErr;
    HostMenuGroup g = GroupNamed(host, groupName);
    // A group hangs under one item; a second request names the same group.
    if (!g->parentItem) g->parentItem = item;
    g->options = options;
    *group = g;
    return kHostNoErr;
  });
}

// Unlike the adding functions, this neither allocates nor runs through Guarded.
HostErr SetEnabled(HostMenuItem item, bool enabled) {
  HostApplication* host = CurrentHost();
  if (!host || !host->OwnsMenuItem(item)) return kHostBadParameterErr;
  item->enabled = enabled;
  return kHostNoErr;
}

HostErr EnableMenuItem(HostMenuItem item) { return SetEnabled(item, true); }
HostErr DisableMenuItem(HostMenuItem item) { return SetEnabled(item, false); }

}  // namespace

const MenuSuite kHostMenuSuite = {AddMenuItem, AddMenuGroup, AddMenuGroupAsSubMenu, EnableMenuItem,
                                  DisableMenuItem};
