// The host application: it holds the open document, the menus plug-ins add,
// the plug-ins' records and the memory blocks it hands out, and gives
// plug-ins its basic suite. One application exists at a time; the suites'
// plain functions reach it as the current host.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/host_suites.h"
#include "hostapp/host_document.h"

struct HostMenuGroupObject {
  std::string name;
  std::int32_t options = 0;
  std::string nearGroup;        // the group it was added next to, if any
  HostMenuItem parentItem = nullptr;  // the item whose submenu it is, if any
};

struct HostMenuItemObject {
  HostPluginRef plugin = nullptr;
  std::string keyName;
  std::string groupName;
  std::string text;
  std::int32_t options = 0;
  bool enabled = true;
};

// A message the plug-in side shows the user through the message suite.
struct HostMessage {
  std::int32_t kind = kPlainMessage;
  std::string caption;  // empty: the host's default caption
  std::string text;
  std::int32_t buttons = kOkButton;
};

// Answers a message: true when the user chose OK.
using MessageHandler = std::function<bool(const HostMessage&)>;

// The command line's way of showing a message: one line on stderr,
// "Warning: TEXT" for a caution and "Error: TEXT" for everything else (a
// plain notice from the plug-in side reports why a command did nothing).
// Questions are answered with `answer`; one answered yes prints nothing.
bool PrintMessage(const HostMessage& message, bool answer);

// How the host shows that it waits on a plug-in's work and hears the user
// ask to stop it (the busy suite).
class BusyIndicator {
 public:
  virtual ~BusyIndicator() = default;
  // Shows frame 0 .. kBusyFrameCount - 1 of the animation.
  virtual void ShowFrame(int frame) = 0;
  // Waits at most `milliseconds`; true when the user asked to stop since the
  // last wait.
  virtual bool Wait(int milliseconds) = 0;
};

// Makes the indicator of one busy state.
using BusyFactory = std::function<std::unique_ptr<BusyIndicator>()>;

struct HostBusyObject {
  std::unique_ptr<BusyIndicator> indicator;
};

struct HostAccessObject {
  HostLibraryHandle library = nullptr;
};

struct HostPluginObject {
  std::string name;
  HostAccessObject access;
};

class HostApplication {
 public:
  HostApplication();
  ~HostApplication();
  HostApplication(const HostApplication&) = delete;
  HostApplication& operator=(const HostApplication&) = delete;

  const BasicSuite* Basic() const;

  // The current document, null when none is open.
  HostDocument* Document() { return document_.get(); }
  void SetDocument(std::unique_ptr<HostDocument> document) { document_ = std::move(document); }
  std::unique_ptr<HostDocument> TakeDocument() { return std::move(document_); }

  HostPluginRef AddPlugin(const char* name, HostLibraryHandle library);
  bool OwnsPlugin(HostPluginRef plugin) const;

  // Menus: the host's own group "Effects" exists from the start.
  HostMenuGroup FindMenuGroup(const std::string& name);
  HostMenuGroup AddMenuGroup(const std::string& name);
  HostMenuItem AddMenuItem();
  bool OwnsMenuItem(HostMenuItem item) const;
  const std::vector<std::unique_ptr<HostMenuItemObject>>& MenuItems() const { return menuItems_; }

  // Who answers the plug-in side's messages; by default PrintMessage, which
  // answers questions with Cancel.
  void SetMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }
  bool ShowMessage(const HostMessage& message) { return messageHandler_(message); }

  // Who shows the busy state; by default the terminal (hostapp/terminal_busy.h)
  // on stdin and stderr.
  void SetBusyFactory(BusyFactory factory) { busyFactory_ = std::move(factory); }
  // Starts the busy state; null while one runs. Throws bad_alloc.
  HostBusy BeginBusy();
  // Ends the busy state behind the handle; false for any other handle.
  bool EndBusy(HostBusy busy);
  // The running busy state behind the handle, or null.
  HostBusyObject* LiveBusy(HostBusy busy) { return busy && busy == busy_.get() ? busy : nullptr; }

  // Suite acquisitions not yet released, summed over all suites.
  int AcquiredSuites() const;
  std::map<std::string, int>& Acquisitions() { return acquisitions_; }

  // Blocks handed out by the blocks suite and not yet freed, with their names.
  std::unordered_map<void*, std::string>& Blocks() { return blocks_; }

 private:
  std::unique_ptr<HostDocument> document_;
  std::vector<std::unique_ptr<HostPluginObject>> plugins_;
  std::vector<std::unique_ptr<HostMenuGroupObject>> menuGroups_;
  std::vector<std::unique_ptr<HostMenuItemObject>> menuItems_;
  std::map<std::string, int> acquisitions_;
  MessageHandler messageHandler_;
  BusyFactory busyFactory_;
  std::unique_ptr<HostBusyObject> busy_;
  std::unordered_map<void*, std::string> blocks_;
};

// The application now running; null when none is.
HostApplication* CurrentHost();
// The current host's document; null when there is none.
HostDocument* CurrentDocument();
