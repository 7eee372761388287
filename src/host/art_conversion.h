// Conversion between host art and curve groups: the selected paths, compound
// paths and text (outlined first) become one group of closed curves, and a
// curve group goes back into the document as path objects.
#pragma once

#include "host/host_suites.h"

class CCurveGroup;

constexpr const char* kInputNotClosedMessage = "Input curve must be closed";

// The host's set of selected art, or null when nothing is selected (the
// empty set is disposed then). The caller disposes a returned set.
HostArtSet GetSelectedArtSet();

// Converts every closed path of the selection (paths, the paths of compound
// paths, and text through its outlines) into one new curve group; with
// deleteOriginals every selected object is removed from the document. A path
// reached twice is converted once. Open paths are left out, and the first
// one met shows "Input curve must be closed". *group is set to null first;
// it stays null when nothing is selected or memory runs out, and may be a
// group without a curve when nothing closed was selected.
void ConvertSelection(bool deleteOriginals, CCurveGroup** group);

// ConvertSelection for an effect, which fills the selection: every path or
// compound path (a text's outlines too) is rebuilt, as it is converted, as
// the outline of the area it fills by its own fill rule (UniteOutlines), so
// every loop has the object's area on its left. Uniting the group by the
// non-zero rule then gives the area the whole selection fills, a hole of one
// object filled where another covers it.
void ConvertSelectionByArea(bool deleteOriginals, CCurveGroup** group);

// One object converted as ConvertSelectionByArea converts it (a path, the
// paths of a compound path, text through its outlines) into a new curve
// group that may hold no curve; nothing is deleted. *openCurves counts the
// open paths met over several calls: "Input curve must be closed" is shown
// when the first one is met while it is 0. Null when memory runs out.
CCurveGroup* ConvertArtObject(HostArt art, int* openCurves);

// One path object as a new group node holding its curve as drawn (prepared
// for rendering with `prepare`, as ConvertSelection prepares), whether or not
// it is closed. Null for other art, a path without segments, or when memory
// runs out.
CCurveGroup* ConvertArt(HostArt art, bool prepare);

// Writes one path object per curve of the group (depth first: a curve, its
// children, its siblings) on top of what `hostGroup` holds, painted with
// neither fill nor stroke; quadratic segments become their exact cubics. The
// group itself is left as it was. A curve of more than kMaxPathAnchors
// anchors cannot be a host path: it is not written, and such curves are
// counted in *tooLong when given. False when memory runs out or the host
// makes no path (paths written until then stay).
bool CurvesToPaths(const CCurveGroup* group, HostArt hostGroup, int* tooLong = nullptr);
