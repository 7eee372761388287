// The modal loop: one dialog runs on the calling thread, fed one event at a
// time by a front end, and calls the plug-in's procedures there.
#pragma once

#include <cstdint>
#include <functional>

#include "hostapp/dialogs/dialog_front_end.h"

class HostApplication;

// The most events one dialog takes; the next ends it as Cancel.
constexpr std::int32_t kMaxDialogEvents = 100000;

// Sets a dialog up before its first draw (the plug-in's initialisation
// procedure); an error ends the dialog with the Cancel item.
using DialogInit = std::function<HostErr(HostDialogObject&)>;

// Initialises and draws the dialog, shows it to the front end, applies the
// front end's events until an item ends the dialog and returns that item.
// No events left, the event bound reached, or a second Cancel the plug-in
// does not act on ends it with the Cancel item. A dialog whose
// initialisation fails never reaches the front end. Throws bad_alloc.
std::int32_t RunModalLoop(HostDialogObject& dialog, const DialogInit& init, DialogFrontEnd& front);

// Runs a built dialog on the host's front end, with its handles live and the
// dialog on the host's stack for as long as it runs; kHostBadParameterErr
// beyond the nesting bound. Throws bad_alloc.
HostErr RunDialog(HostApplication& host, HostDialogObject& dialog, const DialogInit& init,
                  std::int32_t* endItem);
