/*
 * Implements the application object that the suites' plain functions reach through a global
 * current-host pointer, which the constructor sets and the destructor clears only while it still
 * names this object. Plug-ins, menu groups, menu items and icons are heap records held by
 * unique_ptr in vectors, and their raw addresses serve as handles that OwnsPlugin, OwnsMenuItem
 * and LiveIcon check by linear search. At most one busy state runs at a time, and its indicator
 * comes from the busy factory. Host-built dialogs run through the same RunDialog loop as plug-in
 * dialogs, and the stack of running dialogs is bounded by kMaxDialogNesting.
 */
#include "hostapp/host_application.h"

#include <cstdlib>

#include "hostapp/dialogs/confirming_front_end.h"
#include "hostapp/dialogs/dialog_build.h"
#include "hostapp/dialogs/modal_loop.h"
#include "hostapp/suite_tables.h"
#include "hostapp/terminal_busy.h"

static HostApplication* gCurrentHost = nullptr;

HostApplication* CurrentHost() { return gCurrentHost; }

// Null both when no application runs and when the running one has no document.
HostDocument* CurrentDocument() { return gCurrentHost ? gCurrentHost->Document() : nullptr; }

// The default handler answers every question with false, so a plug-in's OK/Cancel message counts
// as cancelled.
HostApplication::HostApplication()
    : messageHandler_([](const HostMessage& m) { return PrintMessage(m, false); }),
      busyFactory_([] { return MakeTerminalBusy(kStdinDescriptor, kStderrDescriptor); }),
      confirmingFrontEnd_(std::make_unique<ConfirmingFrontEnd>()) {
  // Pushing a running dialog never allocates.
  runningDialogs_.reserve(kMaxDialogNesting);
  // The host's own group exists before any plug-in runs, so a request to place a group near
  // "Effects" finds it.
  AddMenuGroup("Effects");
  // Set last, so a constructor that throws earlier never leaves a half-built host current.
  gCurrentHost = this;
}

HostApplication::~HostApplication() {
  // Clears the global only if it still names this object, so destroying an older application
  // leaves a newer one current.
  if (gCurrentHost == this) gCurrentHost = nullptr;
  // Blocks the plug-ins never freed are released here with std::free, so the blocks suite must
  // hand out malloc-family memory.
  for (auto& block : blocks_) std::free(block.first);
}

const BasicSuite* HostApplication::Basic() const { return &kHostBasicSuite; }

HostPluginRef HostApplication::AddPlugin(const char* name, HostLibraryHandle library) {
  // The record starts without resources; its address stays valid while the application lives,
  // since vector growth moves only the unique_ptrs.
  plugins_.emplace_back(new HostPluginObject{name, {library}, nullptr});
  return plugins_.back().get();
}

bool HostApplication::OwnsPlugin(HostPluginRef plugin) const {
  for (const auto& p : plugins_)
    if (p.get() == plugin) return true;
  return false;
}

HostMenuGroup HostApplication::FindMenuGroup(const std::string& name) {
  for (const auto& g : menuGroups_)
    if (g->name == name) return g.get();
  return nullptr;
}

HostMenuGroup HostApplication::AddMenuGroup(const std::string& name) {
  // Adds a group even when one of that name exists; callers look it up first, as GroupNamed in the
  // menu suite does.
  menuGroups_.emplace_back(new HostMenuGroupObject{name, 0, {}, nullptr});
  return menuGroups_.back().get();
}

HostMenuItem HostApplication::AddMenuItem() {
  menuItems_.emplace_back(new HostMenuItemObject);
  return menuItems_.back().get();
}

bool HostApplication::OwnsMenuItem(HostMenuItem item) const {
  for (const auto& i : menuItems_)
    if (i.get() == item) return true;
  return false;
}

HostBusy HostApplication::BeginBusy() {
  // Refuses a second busy state rather than replacing the running one, whose handle a plug-in may
  // still hold.
  if (busy_) return nullptr;
  auto busy = std::make_unique<HostBusyObject>();
  busy->indicator = busyFactory_();
  // A factory that yields no indicator leaves nothing stored, and the caller sees the same null as
  // when busy.
  if (!busy->indicator) return nullptr;
  busy_ = std::move(busy);
  return busy_.get();
}

bool HostApplication::EndBusy(HostBusy busy) {
  // LiveBusy rejects null and stale handles; after the reset the old handle no longer matches
  // busy_, so a second EndBusy fails.
  if (!LiveBusy(busy)) return false;
  busy_.reset();
  return true;
}

int HostApplication::AcquiredSuites() const {
  int n = 0;
  // Sums the open count of every suite name; for example, entries of 2 and 1 give 3.
  for (const auto& a : acquisitions_) n += a.second;
  return n;
}

bool HostApplication::LoadPluginResources(HostPluginRef plugin, const std::string& path, std::string* error) {
  if (!OwnsPlugin(plugin)) {
    if (error) *error = "no such plug-in";
    return false;
  }
  // The resources load into a fresh object that replaces the plug-in's only on success, so a
  // failed read keeps what it had.
  auto resources = std::make_unique<PluginResources>();
  std::string why;
  // The leading :: calls the free loader function, not this member.
  if (!::LoadPluginResources(path, resources.get(), &why)) {
    if (error) *error = why;
    return false;
  }
  plugin->resources = std::move(resources);
  return true;
}

bool HostApplication::SetPluginResources(HostPluginRef plugin, PluginResources resources) {
  if (!OwnsPlugin(plugin)) return false;
  plugin->resources = std::make_unique<PluginResources>(std::move(resources));
  return true;
}

const PluginResources* HostApplication::PluginResourcesOf(HostPluginRef plugin) const {
  return OwnsPlugin(plugin) ? plugin->resources.get() : nullptr;
}

std::int32_t HostApplication::RunHostDialog(const DialogResource& resource, const std::string& name,
                                            const std::function<void(HostDialogObject&)>& setUp,
                                            const std::function<void(const HostDialogObject&)>& finish) {
  // A resource beyond the manager's bounds is rejected before anything is built.
  if (!DialogResourceFits(resource)) return 0;
  auto dialog = BuildDialog(resource, nullptr, name);
  std::int32_t ended = 0;
  // setUp is captured by reference, which is safe because RunDialog uses the initializer only
  // within this call; it always reports no error.
  const DialogInit init = [&setUp](HostDialogObject& d) {
    if (setUp) setUp(d);
    return kHostNoErr;
  };
  // When the loop fails, finish is not called and 0 is returned, the same value as for a resource
  // that does not fit.
  if (RunDialog(*this, *dialog, init, &ended) != kHostNoErr) return 0;
  if (finish) finish(*dialog);
  return ended;
}

bool HostApplication::PushDialog(HostDialogObject* dialog) {
  // The constructor reserved exactly this bound, so the push_back below never reallocates.
  if (runningDialogs_.size() >= kMaxDialogNesting) return false;
  runningDialogs_.push_back(dialog);
  return true;
}

HostIcon HostApplication::AddIcon(const HostIconObject& icon) {
  if (icons_.size() >= kMaxLiveIcons) return nullptr;
  icons_.reserve(icons_.size() + 1);
  // Stores a copy of the caller's icon; the handle is the copy's address.
  icons_.push_back(std::make_unique<HostIconObject>(icon));
  return icons_.back().get();
}

bool HostApplication::DestroyIcon(HostIcon icon) {
  for (auto it = icons_.begin(); it != icons_.end(); ++it)
    if (it->get() == icon) {
      // Erasing destroys the icon object; from then on LiveIcon and DestroyIcon no longer find the
      // handle.
      icons_.erase(it);
      return true;
    }
  return false;
}

HostIconObject* HostApplication::LiveIcon(HostIcon icon) const {
  for (const auto& held : icons_)
    if (held.get() == icon) return held.get();
  return nullptr;
}
