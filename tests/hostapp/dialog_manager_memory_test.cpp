// Running out of memory anywhere in a dialog's run: the dialog manager
// reports it (or the plug-in's call that hit it does) and leaves no dialog
// running, no handle live and nothing leaked.
#include <atomic>
#include <cstdlib>
#include <new>

#include "dialog_manager_fixture.h"

namespace {
thread_local long tFailNthDialogNew = 0;
std::atomic<bool> gDialogNewFaultFired{false};

void ArmDialogNewFault(long n) {
  tFailNthDialogNew = n;
  gDialogNewFaultFired = false;
}
}  // namespace

// Allocations of the standard library go through here, so that a test can
// make the n-th one fail. Blocks come from malloc and go back to free.
void* operator new(std::size_t size) {
  if (tFailNthDialogNew > 0 && --tFailNthDialogNew == 0) {
    gDialogNewFaultFired = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The library's temporary buffers take memory without exceptions and return
// it with a sized delete: they must come from here too, so that the
// sanitizers see new and delete pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using T = DialogManagerTest;

// Procedures that allocate nothing of their own and ignore the errors the
// suites return, as a plug-in that meets a failed call and goes on.
void PaintPicture(HostDialog dialog, HostDrawer d) {
  T& t = T::Current();
  t.dialogs->DefaultDraw(dialog, d);
  static const std::uint8_t pixels[16] = {};
  const HostPointI at{4, 4};
  const HostRect swatch{260, 140, 297, 177};
  t.drawer->FillRect(d, &swatch);
  t.drawer->DrawPicture(d, &at, pixels, 2, 2, 8);
}

HostErr FillAndPaint(HostDialog dialog) {
  T& t = T::Current();
  HostItem list = nullptr;
  HostList entries = nullptr;
  t.dialogs->GetItem(dialog, kList, &list);
  t.items->GetList(list, &entries);
  for (int i = 0; i < 3; ++i) {
    HostEntry entry = nullptr;
    if (t.lists->InsertEntry(entries, i, &entry) == kHostNoErr) t.entries->SetText(entry, "an entry long enough to allocate");
  }
  const HostRect bounds{20, 20, 200, 120};
  HostItem tree = nullptr;
  HostHierarchyList top = nullptr, children = nullptr;
  HostListEntry branch = nullptr;
  if (t.items->Create(dialog, kTree, kHierarchyListBoxType, &bounds, &tree) == kHostNoErr &&
      t.items->GetHierarchyList(tree, &top) == kHostNoErr && t.trees->InsertEntry(top, 0, &branch) == kHostNoErr)
    t.treeEntries->CreateChildList(branch, &children);
  t.dialogs->SetDrawProc(dialog, PaintPicture);
  return kHostNoErr;
}

TEST_F(DialogManagerTest, RunningOutOfMemoryLeavesNoDialogRunning) {
  const std::vector<DialogEvent> events = {Select(kList, {{1}}, 5), Text(kText, "a name long enough to allocate"),
                                           Value(kSlider, 300), Click(kCheck), Click(kOk)};
  int points = 0;
  for (long n = 1;; ++n) {
    front = EventListFrontEnd();
    front.events = events;
    std::int32_t ended = -1;
    ArmDialogNewFault(n);
    const HostErr error = dialogs->Modal(plugin, "test", kTestDialog, 0, FillAndPaint, nullptr, &ended);
    const bool fired = gDialogNewFaultFired;
    ArmDialogNewFault(0);
    EXPECT_TRUE(app.RunningDialogs().empty()) << n;
    EXPECT_EQ(app.LiveDialogHandles().Count(), 0u) << n;
    if (!fired) {
      EXPECT_EQ(error, kHostNoErr);
      EXPECT_EQ(ended, kOk);
      break;
    }
    ++points;
    EXPECT_TRUE(error == kHostNoErr || error == kHostOutOfMemoryErr) << n << ": " << error;
    if (error == kHostOutOfMemoryErr) {
      EXPECT_EQ(ended, -1) << n;
    }
    ASSERT_LT(n, 100000);
  }
  EXPECT_GT(points, 20);
}

}  // namespace
