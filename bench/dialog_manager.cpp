// The dialog manager on the plug-in's own resources: opening the biggest
// dialog, the composite editor (resource 111), with an initialisation that
// fills its effect-kind list from the string table and creates its effect
// list of 12 entries, its first draw and its state as JSON; and 1,000 mouse
// events on the highlight dialog's spot control (resource 114, item 1039),
// whose draw procedure paints the control on every event, with and without
// the state as JSON after each event (what a browser front end receives).
// Each is printed as a ratio to copying that dialog's state as JSON text.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "fastest_time_reporter.h"
#include "host/dialog_suites.h"
#include "hostapp/dialogs/dialog_json.h"
#include "hostapp/host_application.h"

namespace {

constexpr const char* kResourcesPath = QF_SOURCE_DIR "/src/ui/quillfire_resources.json";
constexpr std::int32_t kCompositeDialog = 111;
constexpr std::int32_t kKindList = 1032;
constexpr std::int32_t kEffectArea = 1073;
constexpr std::int32_t kEffectList = 1033;
constexpr std::int32_t kPresetCombo = 1096;
constexpr std::int32_t kEffectNames = 16000;
constexpr std::int32_t kHighlightDialog = 114;
constexpr std::int32_t kSpotControl = 1039;
constexpr int kTrackerEvents = 1000;

const DialogSuite* gDialogs = nullptr;
const ItemSuite* gItems = nullptr;
const ListSuite* gLists = nullptr;
const EntrySuite* gEntries = nullptr;
const HierarchyListSuite* gTrees = nullptr;
const ListEntrySuite* gTreeEntries = nullptr;
const DrawerSuite* gDrawer = nullptr;
const TrackerSuite* gTracker = nullptr;
const DialogBasicSuite* gStrings = nullptr;
HostPluginRef gPlugin = nullptr;

// The host with the plug-in's resources and the suites the procedures use.
class DialogHost {
 public:
  DialogHost() {
    gPlugin = app_.AddPlugin("Quillfire", nullptr);
    std::string error;
    if (!app_.LoadPluginResources(gPlugin, kResourcesPath, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return;
    }
    ready_ = Acquire(kDialogSuiteName, kDialogSuiteVersion, &gDialogs) &&
             Acquire(kItemSuiteName, kItemSuiteVersion, &gItems) &&
             Acquire(kListSuiteName, kListSuiteVersion, &gLists) &&
             Acquire(kEntrySuiteName, kEntrySuiteVersion, &gEntries) &&
             Acquire(kHierarchyListSuiteName, kHierarchyListSuiteVersion, &gTrees) &&
             Acquire(kListEntrySuiteName, kListEntrySuiteVersion, &gTreeEntries) &&
             Acquire(kDrawerSuiteName, kDrawerSuiteVersion, &gDrawer) &&
             Acquire(kTrackerSuiteName, kTrackerSuiteVersion, &gTracker) &&
             Acquire(kDialogBasicSuiteName, kDialogBasicSuiteVersion, &gStrings);
  }
  ~DialogHost() { app_.SetDialogFrontEnd(nullptr); }
  bool Ready() const { return ready_; }
  HostApplication& App() { return app_; }

 private:
  template <class Suite>
  bool Acquire(const char* name, std::int32_t version, const Suite** slot) {
    const void* table = nullptr;
    if (app_.Basic()->AcquireSuite(name, version, &table) != kHostNoErr) return false;
    *slot = static_cast<const Suite*>(table);
    return true;
  }

  HostApplication app_;
  bool ready_ = false;
};

HostItem DialogItem(HostDialog d, std::int32_t id) {
  HostItem item = nullptr;
  gDialogs->GetItem(d, id, &item);
  return item;
}

// ------------------------------------------------------ composite editor ---

// The effect kinds the editor offers: string index and type id.
constexpr std::int32_t kKinds[][2] = {{8, 0},  {9, 1},  {10, 2}, {11, 3}, {12, 4},  {13, 5},
                                      {18, 7}, {19, 8}, {20, 9}, {21, 11}, {22, 13}, {23, 15}};

void AddKind(HostList list, std::int32_t stringIndex, std::int32_t typeId) {
  char text[kStringBufferSize] = "";
  gStrings->GetIndexString(gPlugin, kEffectNames, stringIndex, text, sizeof text);
  std::int32_t count = 0;
  gLists->NumberOfEntries(list, &count);
  HostEntry entry = nullptr;
  gLists->InsertEntry(list, count, &entry);
  gEntries->SetText(entry, text);
  gEntries->SetID(entry, typeId);
}

void AddEffect(HostHierarchyList list, std::int32_t stringIndex, std::int32_t typeId) {
  char text[kStringBufferSize] = "";
  gStrings->GetIndexString(gPlugin, kEffectNames, stringIndex, text, sizeof text);
  std::int32_t count = 0;
  gTrees->NumberOfEntries(list, &count);
  HostListEntry entry = nullptr;
  gTrees->InsertEntry(list, count, &entry);
  gTreeEntries->SetText(entry, text);
  gTreeEntries->SetID(entry, typeId);
}

// As the editor opens: the kinds into 1032, the effect list 1033 created in
// 1073's rectangle with 12 effects (the last a branch of two), three preset
// names in 1096.
HostErr InitComposite(HostDialog d) {
  HostList kinds = nullptr;
  gItems->GetList(DialogItem(d, kKindList), &kinds);
  for (const auto& kind : kKinds) AddKind(kinds, kind[0], kind[1]);

  HostRect area{};
  gItems->GetBounds(DialogItem(d, kEffectArea), &area);
  HostItem tree = nullptr;
  if (gItems->Create(d, kEffectList, kHierarchyListBoxType, &area, &tree) != kHostNoErr) return kHostBadParameterErr;
  HostHierarchyList effects = nullptr;
  gItems->GetHierarchyList(tree, &effects);
  gTrees->SetEntryWidth(effects, area.right - area.left);
  for (int i = 0; i < 11; ++i) AddEffect(effects, kKinds[i][0], kKinds[i][1]);
  AddEffect(effects, 14, 6);  // a branch
  HostListEntry branch = nullptr;
  gTrees->IndexEntry(effects, 11, &branch);
  HostHierarchyList children = nullptr;
  gTreeEntries->CreateChildList(branch, &children);
  AddEffect(children, 12, 4);
  AddEffect(children, 11, 3);
  gTreeEntries->Expand(branch, true);

  HostList presets = nullptr;
  gItems->GetList(DialogItem(d, kPresetCombo), &presets);
  for (const char* name : {"Chrome", "Glow", "Stone"}) {
    std::int32_t count = 0;
    gLists->NumberOfEntries(presets, &count);
    HostEntry entry = nullptr;
    gLists->InsertEntry(presets, count, &entry);
    gEntries->SetText(entry, name);
  }
  return kHostNoErr;
}

// A front end that takes the state as JSON when the dialog opens and
// confirms it.
class StateThenOk : public DialogFrontEnd {
 public:
  void Opened(const HostDialogObject& dialog) override { state = DialogStateJson(dialog); }
  bool NextEvent(const HostDialogObject&, DialogEvent* event) override {
    *event = DialogEvent{};
    event->kind = DialogEvent::Kind::kClick;
    event->item = kDialogOkItem;
    return true;
  }
  void Rejected(const HostDialogObject&, const DialogEvent&, const std::string&) override {}
  void Changed(const HostDialogObject&) override {}
  void Closed(const HostDialogObject&, std::int32_t) override {}
  std::string state;
};

// ------------------------------------------------------ highlight control ---

// The spot control: centre C, size handle S, the handle being dragged.
struct Spot {
  HostRect bounds{};
  double cx = 0, cy = 0, sx = 0, sy = 0;
  bool dragging = false;
};

Spot* SpotOf(HostDialog d) {
  void* data = nullptr;
  gDialogs->GetUserData(d, &data);
  return static_cast<Spot*>(data);
}

void Handle(HostDrawer drawer, double x, double y) {
  const HostRGBColor black{0, 0, 0}, white{65535, 65535, 65535};
  const std::int32_t px = std::int32_t(x), py = std::int32_t(y);
  const HostRect outer{px - 2, py - 2, px + 2, py + 2}, inner{px - 1, py - 1, px + 1, py + 1};
  gDrawer->SetRGBColor(drawer, &black);
  gDrawer->FillRect(drawer, &outer);
  gDrawer->SetRGBColor(drawer, &white);
  gDrawer->FillRect(drawer, &inner);
}

// The control's painting: a white square framed in black, the spot's circle
// and its two handles.
void DrawSpot(HostDialog d, HostDrawer drawer) {
  gDialogs->DefaultDraw(d, drawer);
  const Spot& s = *SpotOf(d);
  const HostRGBColor black{0, 0, 0}, white{65535, 65535, 65535};
  const HostRect inside{s.bounds.left, s.bounds.top, s.bounds.right - 3, s.bounds.bottom - 3};
  gDrawer->SetRGBColor(drawer, &white);
  gDrawer->FillRect(drawer, &inside);
  gDrawer->SetRGBColor(drawer, &black);
  gDrawer->FrameRect(drawer, &s.bounds);
  const double r = std::hypot(s.sx - s.cx, s.sy - s.cy);
  const HostRect circle{std::int32_t(s.cx - r), std::int32_t(s.cy - r), std::int32_t(s.cx + r),
                        std::int32_t(s.cy + r)};
  gDrawer->FrameOval(drawer, &circle);
  Handle(drawer, s.cx, s.cy);
  Handle(drawer, s.sx, s.sy);
}

// Dragging the centre carries the size handle with it.
bool TrackSpot(HostDialog d, HostTracker tracker) {
  Spot& s = *SpotOf(d);
  HostPointI p{};
  std::int32_t action = 0;
  gTracker->GetPoint(tracker, &p);
  gTracker->GetAction(tracker, &action);
  if (action == kMouseDown) s.dragging = std::hypot(p.x - s.cx, p.y - s.cy) <= 6;
  if (s.dragging && action != kMouseUp) {
    s.sx += p.x - s.cx;
    s.sy += p.y - s.cy;
    s.cx = p.x;
    s.cy = p.y;
  }
  if (action == kMouseUp) s.dragging = false;
  gDialogs->Invalidate(d);
  return true;
}

HostErr InitSpot(HostDialog d) {
  Spot& s = *SpotOf(d);
  gItems->GetBounds(DialogItem(d, kSpotControl), &s.bounds);
  s.cx = (s.bounds.left + s.bounds.right) / 2.0;
  s.cy = (s.bounds.top + s.bounds.bottom) / 2.0;
  s.sx = s.cx + 15;
  s.sy = s.cy;
  gDialogs->SetDrawProc(d, DrawSpot);
  gDialogs->SetTrackProc(d, TrackSpot);
  return kHostNoErr;
}

// Presses the mouse on the spot's centre, drags it round a circle inside the
// control and lets go: kTrackerEvents events, then OK. With `states`, takes
// the state as JSON after every event.
class SpotDragger : public DialogFrontEnd {
 public:
  explicit SpotDragger(bool states) : states_(states) {}
  void Opened(const HostDialogObject& dialog) override {
    const HostItemObject* control = dialog.FindItem(kSpotControl);
    cx_ = (control->bounds.left + control->bounds.right) / 2;
    cy_ = (control->bounds.top + control->bounds.bottom) / 2;
    sent_ = 0;
  }
  bool NextEvent(const HostDialogObject&, DialogEvent* event) override {
    *event = DialogEvent{};
    if (sent_ == kTrackerEvents) {
      event->kind = DialogEvent::Kind::kClick;
      event->item = kDialogOkItem;
      return true;
    }
    const double angle = 6.283185307179586 * sent_ / kTrackerEvents;
    event->kind = DialogEvent::Kind::kMouse;
    event->action = sent_ == 0 ? kMouseDown : sent_ == kTrackerEvents - 1 ? kMouseUp : kMouseDrag;
    event->point = sent_ == 0 ? HostPointI{cx_, cy_}
                              : HostPointI{cx_ + std::int32_t(20 * std::sin(angle)),
                                           cy_ + std::int32_t(20 * (1 - std::cos(angle)))};
    event->time = 10 * sent_;
    ++sent_;
    return true;
  }
  void Rejected(const HostDialogObject&, const DialogEvent&, const std::string&) override { ++rejected; }
  void Changed(const HostDialogObject& dialog) override {
    if (states_) bytes += DialogStateJson(dialog).size();
  }
  void Closed(const HostDialogObject&, std::int32_t) override {}
  int rejected = 0;
  std::size_t bytes = 0;

 private:
  bool states_;
  std::int32_t cx_ = 0, cy_ = 0;
  int sent_ = 0;
};

// ------------------------------------------------------------ benchmarks ---

// The dialog's state as JSON when it opens, as the composite editor's and
// the highlight dialog's inits leave it.
std::string OpeningState(DialogHost& host, std::int32_t resource) {
  StateThenOk front;
  host.App().SetDialogFrontEnd(&front);
  Spot spot;
  std::int32_t ended = 0;
  if (resource == kCompositeDialog)
    gDialogs->Modal(gPlugin, "Composite", resource, 0, InitComposite, nullptr, &ended);
  else
    gDialogs->Modal(gPlugin, "Highlight", resource, 0, InitSpot, &spot, &ended);
  return front.state;
}

void BM_CopyState(benchmark::State& state) {
  DialogHost host;
  if (!host.Ready()) return state.SkipWithError("the plug-in's resources or suites are missing");
  const std::string json = OpeningState(host, std::int32_t(state.range(0)));
  if (json.empty()) return state.SkipWithError("the dialog did not open");
  for (auto _ : state) {
    std::string copy = json;
    benchmark::DoNotOptimize(copy.data());
  }
  state.counters["bytes"] = double(json.size());
}
BENCHMARK(BM_CopyState)->Arg(kCompositeDialog)->Arg(kHighlightDialog)->Repetitions(3);

void BM_OpenComposite(benchmark::State& state) {
  DialogHost host;
  if (!host.Ready()) return state.SkipWithError("the plug-in's resources or suites are missing");
  StateThenOk front;
  host.App().SetDialogFrontEnd(&front);
  for (auto _ : state) {
    std::int32_t ended = 0;
    if (gDialogs->Modal(gPlugin, "Composite", kCompositeDialog, 0, InitComposite, nullptr, &ended) !=
            kHostNoErr ||
        ended != kDialogOkItem)
      return state.SkipWithError("the composite editor did not run");
    benchmark::DoNotOptimize(front.state.data());
  }
}
BENCHMARK(BM_OpenComposite)->Unit(benchmark::kMicrosecond)->Repetitions(3);

void BM_TrackSpot(benchmark::State& state) {
  DialogHost host;
  if (!host.Ready()) return state.SkipWithError("the plug-in's resources or suites are missing");
  SpotDragger front(state.range(0) != 0);
  host.App().SetDialogFrontEnd(&front);
  for (auto _ : state) {
    Spot spot;
    std::int32_t ended = 0;
    if (gDialogs->Modal(gPlugin, "Highlight", kHighlightDialog, 0, InitSpot, &spot, &ended) != kHostNoErr ||
        ended != kDialogOkItem || front.rejected)
      return state.SkipWithError("the highlight dialog did not take the events");
    benchmark::DoNotOptimize(spot.cx);
  }
}
BENCHMARK(BM_TrackSpot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  auto t = RunForFastestTimes(&argc, argv);
  const double compositeCopy = t["BM_CopyState/111"], highlightCopy = t["BM_CopyState/114"];
  std::printf("\nThe dialog manager, as multiples of copying the dialog's state as JSON text:\n");
  std::printf("  composite editor opened, 12 effects listed, first draw, state as JSON: %.0fx\n",
              t["BM_OpenComposite"] * 1000 / compositeCopy);
  std::printf("  %d mouse events on the highlight spot control, each drawn:            %.0fx\n",
              kTrackerEvents, t["BM_TrackSpot/0"] * 1000 / highlightCopy);
  std::printf("  the same with the state as JSON after each event:                    %.0fx\n",
              t["BM_TrackSpot/1"] * 1000 / highlightCopy);
  return 0;
}
