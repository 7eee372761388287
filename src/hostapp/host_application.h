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
#include "hostapp/dialogs/dialog_front_end.h"
#include "hostapp/dialogs/dialog_handles.h"
#include "hostapp/dialogs/dialog_resource.h"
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
  std::unique_ptr<PluginResources> resources;  // null: the plug-in has no dialogs
};

// How deep modal dialogs may nest (a dialog opened from a dialog's procedure).
constexpr std::size_t kMaxDialogNesting = 8;
// How many icons the plug-ins may hold at once.
constexpr std::size_t kMaxLiveIcons = 1024;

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

  // A plug-in's resources (dialogs, strings, icons), read from the file; false
  // with one line in *error when it cannot be read (the plug-in keeps what it
  // had). A plug-in without resources has no dialogs.
  bool LoadPluginResources(HostPluginRef plugin, const std::string& path, std::string* error);
  // Gives the plug-in resources made in code; false for a plug-in not added.
  bool SetPluginResources(HostPluginRef plugin, PluginResources resources);
  const PluginResources* PluginResourcesOf(HostPluginRef plugin) const;

  // Who drives the dialogs (not owned; null: the built-in front end, which
  // confirms every dialog with OK as it opened).
  void SetDialogFrontEnd(DialogFrontEnd* front) { frontEnd_ = front; }
  DialogFrontEnd& FrontEnd() { return frontEnd_ ? *frontEnd_ : *confirmingFrontEnd_; }

  // Runs a dialog the host builds itself (a message box, the colour chooser)
  // through the same loop and front end as the plug-in's dialogs: `setUp`
  // sets its items before the first draw, `finish` reads them after it ended.
  // Returns the item that ended it, or 0 when it could not run (nested too
  // deep, a resource beyond the manager's bounds). Throws bad_alloc.
  std::int32_t RunHostDialog(const DialogResource& resource, const std::string& name,
                             const std::function<void(HostDialogObject&)>& setUp,
                             const std::function<void(const HostDialogObject&)>& finish = {});

  // The running dialogs, outermost first. PushDialog refuses a dialog beyond
  // the nesting bound.
  const std::vector<HostDialogObject*>& RunningDialogs() const { return runningDialogs_; }
  bool PushDialog(HostDialogObject* dialog);
  void PopDialog() { runningDialogs_.pop_back(); }
  // The handles of the running dialogs the suites accept.
  DialogHandles& LiveDialogHandles() { return dialogHandles_; }

  // Icons the plug-ins hold: AddIcon gives null beyond kMaxLiveIcons (throws
  // bad_alloc); DestroyIcon is false for a handle not held.
  HostIcon AddIcon(const HostIconObject& icon);
  bool DestroyIcon(HostIcon icon);
  HostIconObject* LiveIcon(HostIcon icon) const;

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
  DialogFrontEnd* frontEnd_ = nullptr;
  std::unique_ptr<DialogFrontEnd> confirmingFrontEnd_;
  std::vector<HostDialogObject*> runningDialogs_;
  DialogHandles dialogHandles_;
  std::vector<std::unique_ptr<HostIconObject>> icons_;
};

// The application now running; null when none is.
HostApplication* CurrentHost();
// The current host's document; null when there is none.
HostDocument* CurrentDocument();
