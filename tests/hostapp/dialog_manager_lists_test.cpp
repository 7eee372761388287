// Lists, combo boxes and hierarchy lists of the dialog manager: entries,
// selection through the suites and through a front end's clicks, and the
// child lists, moves and indentation of a hierarchy list.
#include <cstring>

#include "dialog_manager_fixture.h"

namespace {

using T = DialogManagerTest;

// The buffer starts as "?", so a failed GetText yields "?" rather than garbage; text longer than
// 63 characters is cut by the size given.
std::string EntryText(HostEntry entry) {
  char text[64] = "?";
  T::Current().entries->GetText(entry, text, sizeof text);
  return text;
}

// Inserting at the current count appends, so entries keep the order they were added in; an index
// past the count is refused, as FillLists shows.
HostEntry AddEntry(HostList list, const char* text) {
  T& t = T::Current();
  std::int32_t n = 0;
  t.lists->NumberOfEntries(list, &n);
  HostEntry entry = nullptr;
  EXPECT_EQ(t.lists->InsertEntry(list, n, &entry), kHostNoErr);
  t.entries->SetText(entry, text);
  return entry;
}

// The entry track procedure takes clicks on the entry with id 1 (so the list
// does not select it) and records each click.
bool TakeEntryOne(HostEntry entry, HostTracker tracker) {
  T& t = T::Current();
  std::int32_t id = 0, action = 0;
  std::int64_t time = 0;
  t.entries->GetID(entry, &id);
  t.tracker->GetAction(tracker, &action);
  t.tracker->GetTime(tracker, &time);
  t.calls.push_back("click " + EntryText(entry) + (action == kMouseDown ? " down" : " ?") + " at " +
                    std::to_string(time));
  // Only "one" is given id 1 by FillLists, so clicks on zero and two fall through to the list's
  // own selection.
  return id == 1;
}

// The list gets zero, one (id 1) and two plus the track procedure; the combo box gets small and
// large.
HostErr FillLists(HostDialog dialog) {
  T& t = T::Current();
  HostList list = nullptr, combo = nullptr;
  EXPECT_EQ(t.items->GetList(t.Item(dialog, kList), &list), kHostNoErr);
  EXPECT_EQ(t.items->GetList(t.Item(dialog, kCombo), &combo), kHostNoErr);
  HostEntry zero = AddEntry(list, "zero");
  t.entries->SetID(AddEntry(list, "one"), 1);
  HostEntry two = AddEntry(list, "two");
  t.lists->SetTrackProc(list, TakeEntryOne);
  // Selecting in a plain list deselects the others.
  t.entries->Select(zero, true);
  t.entries->Select(two, true);
  std::int32_t n = 0;
  t.lists->NumberOfSelectedEntries(list, &n);
  EXPECT_EQ(n, 1);
  HostEntry active = nullptr;
  t.lists->GetActiveEntry(list, &active);
  EXPECT_EQ(active, two);
  // The dialog opens with nothing selected, so each case's selection comes only from its events.
  t.entries->Select(two, false);
  AddEntry(combo, "small");
  AddEntry(combo, "large");
  HostEntry out = nullptr;
  // With three entries, the valid indices are 0-2 and insertion may go up to 3.
  EXPECT_EQ(t.lists->IndexEntry(list, 3, &out), kHostBadParameterErr);
  EXPECT_EQ(t.lists->InsertEntry(list, 5, &out), kHostBadParameterErr);
  return kHostNoErr;
}

// Taken clicks are recorded yet change nothing. When the selection becomes {0, 2} and 0 is already
// chosen, only two is heard. A lone selected entry chosen again is heard again, while an empty
// choice clears the selection without a click.
TEST_F(DialogManagerTest, ListClicksGoThroughTheEntryTrackProcedureWhichMayTakeThem) {
  struct Case {
    const char* what;
    std::vector<DialogEvent> events;
    std::vector<bool> selected;
    std::vector<std::string> clicks;
  } cases[] = {
      {"a click selects", {Select(kList, {{0}}, 5)}, {true, false, false}, {"click zero down at 5"}},
      {"a taken click leaves the selection", {Select(kList, {{2}}, 5), Select(kList, {{1}}, 9)},
       {false, false, true}, {"click two down at 5", "click one down at 9"}},
      {"the selection becomes exactly the entries", {Select(kList, {{0}}, 1), Select(kList, {{0}, {2}}, 2)},
       {true, false, true}, {"click zero down at 1", "click two down at 2"}},
      {"a lone selected entry clicked again is heard again", {Select(kList, {{0}}, 1), Select(kList, {{0}}, 2)},
       {true, false, false}, {"click zero down at 1", "click zero down at 2"}},
      {"nothing chosen clears it", {Select(kList, {{2}}, 1), Select(kList, {}, 2)}, {false, false, false},
       {"click two down at 1"}},
  };
  for (const Case& c : cases) {
    // A fresh front end restarts the event index and drops the last case's log, snapshots and
    // rejections; calls is cleared for the same reason.
    front = EventListFrontEnd();
    calls.clear();
    front.events = c.events;
    // Ending every case on OK makes Run return kOk.
    front.events.push_back(Click(kOk));
    EXPECT_EQ(Run(FillLists), kOk) << c.what;
    EXPECT_TRUE(front.rejections.empty()) << c.what;
    EXPECT_EQ(front.items[kList].selected, c.selected) << c.what;
    EXPECT_EQ(calls, c.clicks) << c.what;
  }
}

TEST_F(DialogManagerTest, AComboBoxShowsTheEntryChosen) {
  // Choosing entry 1 of the combo box makes its text that entry's text.
  front.events = {Select(kCombo, {{1}}), Click(kOk)};
  Run(FillLists);
  EXPECT_EQ(front.items[kCombo].text, "large");
  EXPECT_EQ(front.items[kCombo].selected, (std::vector<bool>{false, true}));
}

// Builds a hierarchy list at run time: A (A1, A2), B, C; then checks its
// operations and leaves C moved to the top, A expanded.
HostErr BuildTree(HostDialog dialog) {
  T& t = T::Current();
  const HostRect bounds{20, 20, 200, 120};
  HostItem item = nullptr;
  EXPECT_EQ(t.items->Create(dialog, kTree, "ADM Text Item", &bounds, &item), kHostBadParameterErr);
  EXPECT_EQ(t.items->Create(dialog, kTree, kHierarchyListBoxType, &bounds, &item), kHostNoErr);
  EXPECT_EQ(t.items->Create(dialog, kTree, kHierarchyListBoxType, &bounds, &item), kHostBadParameterErr)
      << "an id in use";
  HostHierarchyList top = nullptr;
  EXPECT_EQ(t.items->GetHierarchyList(item, &top), kHostNoErr);
  std::int32_t indent = 0;
  t.trees->GetIndentationWidth(top, &indent);
  // 16 is the width that a new hierarchy list reports.
  EXPECT_EQ(indent, 16);
  auto insert = [&t](HostHierarchyList list, std::int32_t index, const char* text) {
    HostListEntry entry = nullptr;
    EXPECT_EQ(t.trees->InsertEntry(list, index, &entry), kHostNoErr);
    t.treeEntries->SetText(entry, text);
    return entry;
  };
  HostListEntry a = insert(top, 0, "A");
  HostListEntry b = insert(top, 1, "B");
  insert(top, 2, "C");
  HostHierarchyList children = nullptr, again = nullptr;
  // Asking again returns the same child list instead of a new one.
  EXPECT_EQ(t.treeEntries->CreateChildList(a, &children), kHostNoErr);
  EXPECT_EQ(t.treeEntries->CreateChildList(a, &again), kHostNoErr);
  EXPECT_EQ(again, children) << "a second call keeps the child list";
  insert(children, 0, "A1");
  HostListEntry a2 = insert(children, 1, "A2");
  HostListEntry parent = nullptr;
  t.trees->GetParentEntry(children, &parent);
  EXPECT_EQ(parent, a);
  t.trees->GetParentEntry(top, &parent);
  EXPECT_EQ(parent, nullptr);
  // Moving to index 3 is refused because three entries have indices 0-2 only.
  EXPECT_EQ(t.trees->MoveEntry(top, 2, 0), kHostNoErr);  // C, A, B
  EXPECT_EQ(t.trees->MoveEntry(top, 0, 3), kHostBadParameterErr);
  std::int32_t index = -1;
  // After C moved to the front, A sits at index 1.
  t.treeEntries->GetIndex(a, &index);
  EXPECT_EQ(index, 1);
  // Selection in a hierarchy list keeps the others; the active leaf is the
  // first selected entry depth first, an entry before its children.
  t.treeEntries->Select(b, true);
  t.treeEntries->Select(a2, true);
  HostListEntry leaf = nullptr, active = nullptr;
  t.trees->GetActiveLeafEntry(top, &leaf);
  // Depth first the order is C, A, A1, A2, B, so A2 is the first selected and beats B.
  EXPECT_EQ(leaf, a2);
  t.trees->GetActiveEntry(top, &active);
  // The top list's own active entry is B, since A2 lives in A's child list.
  EXPECT_EQ(active, b);
  t.trees->DeselectAll(top);
  bool selected = true;
  t.treeEntries->IsSelected(a2, &selected);
  EXPECT_FALSE(selected) << "deselecting reaches the child lists";
  t.trees->GetActiveLeafEntry(top, &leaf);
  // With nothing selected at any level, there is no active leaf.
  EXPECT_EQ(leaf, nullptr);
  t.treeEntries->Expand(a, true);
  bool expanded = false;
  t.treeEntries->IsExpanded(a, &expanded);
  EXPECT_TRUE(expanded);
  EXPECT_EQ(t.trees->SetEntryWidth(top, 150), kHostNoErr);
  std::int32_t width = 0;
  t.trees->GetEntryWidth(top, &width);
  EXPECT_EQ(width, 150);
  return kHostNoErr;
}

TEST_F(DialogManagerTest, HierarchyListsHoldChildListsMovesAndSelection) {
  // After BuildTree the top list is C, A, B: {1, 0} is A's first child A1 and {2} is B.
  front.events = {Select(kTree, {{1, 0}, {2}}), Click(kOk)};
  EXPECT_EQ(Run(BuildTree), kOk);
  EXPECT_TRUE(front.rejections.empty());
  // C, A (A1 chosen), B chosen.
  EXPECT_EQ(front.items[kTree].selected, (std::vector<bool>{false, false, true}));
}

// Removing an entry removes its child list: the handles of both die.
HostErr RemoveParent(HostDialog dialog) {
  T& t = T::Current();
  const HostRect bounds{20, 20, 200, 120};
  HostItem item = nullptr;
  t.items->Create(dialog, kTree, kHierarchyListBoxType, &bounds, &item);
  HostHierarchyList top = nullptr, children = nullptr;
  t.items->GetHierarchyList(item, &top);
  HostListEntry a = nullptr, a1 = nullptr;
  t.trees->InsertEntry(top, 0, &a);
  t.treeEntries->CreateChildList(a, &children);
  t.trees->InsertEntry(children, 0, &a1);
  HostItem owner = nullptr;
  EXPECT_EQ(t.trees->GetItem(children, &owner), kHostNoErr);
  EXPECT_EQ(owner, item) << "a child list belongs to the list's item";
  // After this, the top list is empty and every handle under A is refused.
  EXPECT_EQ(t.trees->RemoveEntry(top, 0), kHostNoErr);
  std::int32_t n = -1;
  EXPECT_EQ(t.trees->NumberOfEntries(top, &n), kHostNoErr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(t.trees->NumberOfEntries(children, &n), kHostBadParameterErr);
  EXPECT_EQ(t.treeEntries->SetText(a1, "gone"), kHostBadParameterErr);
  EXPECT_EQ(t.treeEntries->Select(a, true), kHostBadParameterErr);
  // Recorded last, so the test's check of calls shows the procedure reached its end.
  t.calls.push_back("removed");
  return kHostNoErr;
}

TEST_F(DialogManagerTest, RemovingAnEntryRemovesItsChildList) {
  front.events = {Click(kOk)};
  Run(RemoveParent);
  EXPECT_EQ(calls, std::vector<std::string>{"removed"});
}

// Child lists nest at most 16 deep.
HostErr NestDeeply(HostDialog dialog) {
  T& t = T::Current();
  const HostRect bounds{20, 20, 200, 120};
  HostItem item = nullptr;
  t.items->Create(dialog, kTree, kHierarchyListBoxType, &bounds, &item);
  HostHierarchyList list = nullptr;
  t.items->GetHierarchyList(item, &list);
  int depth = 1;
  for (;; ++depth) {
    HostListEntry entry = nullptr;
    t.trees->InsertEntry(list, 0, &entry);
    if (t.treeEntries->CreateChildList(entry, &list) != kHostNoErr) break;
  }
  t.calls.push_back("depth " + std::to_string(depth));
  return kHostNoErr;
}

TEST_F(DialogManagerTest, ChildListsNestWithinABound) {
  // A path of 16 zeros reaches the entry in the sixteenth list and is accepted; 17 zeros go deeper
  // than any list and are rejected, and both selections come before OK.
  front.events = {Select(kTree, {std::vector<std::int32_t>(16, 0)}), Select(kTree, {std::vector<std::int32_t>(17, 0)}),
                  Click(kOk)};
  Run(NestDeeply);
  EXPECT_EQ(calls, std::vector<std::string>{"depth 16"});
  EXPECT_EQ(front.rejections.size(), 1u) << "a path deeper than any list";
}

}  // namespace
