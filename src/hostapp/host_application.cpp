#include "hostapp/host_application.h"

#include <cstdlib>

#include "hostapp/suite_tables.h"
#include "hostapp/terminal_busy.h"

static HostApplication* gCurrentHost = nullptr;

HostApplication* CurrentHost() { return gCurrentHost; }

HostDocument* CurrentDocument() { return gCurrentHost ? gCurrentHost->Document() : nullptr; }

HostApplication::HostApplication()
    : messageHandler_([](const HostMessage& m) { return PrintMessage(m, false); }),
      busyFactory_([] { return MakeTerminalBusy(kStdinDescriptor, kStderrDescriptor); }) {
  AddMenuGroup("Effects");
  gCurrentHost = this;
}

HostApplication::~HostApplication() {
  if (gCurrentHost == this) gCurrentHost = nullptr;
  for (auto& block : blocks_) std::free(block.first);
}

const BasicSuite* HostApplication::Basic() const { return &kHostBasicSuite; }

HostPluginRef HostApplication::AddPlugin(const char* name, HostLibraryHandle library) {
  plugins_.emplace_back(new HostPluginObject{name, {library}});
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
  if (busy_) return nullptr;
  auto busy = std::make_unique<HostBusyObject>();
  busy->indicator = busyFactory_();
  if (!busy->indicator) return nullptr;
  busy_ = std::move(busy);
  return busy_.get();
}

bool HostApplication::EndBusy(HostBusy busy) {
  if (!LiveBusy(busy)) return false;
  busy_.reset();
  return true;
}

int HostApplication::AcquiredSuites() const {
  int n = 0;
  for (const auto& a : acquisitions_) n += a.second;
  return n;
}
