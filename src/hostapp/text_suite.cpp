// Outlines of text objects.
#include "hostapp/suite_tables.h"
#include "hostapp/text_outline.h"

namespace {

// Outlining is refused for a missing art handle, a null output pointer or art that is not text.
HostErr CreateTextOutline(HostArt art, HostArt* outline) {
  return Guarded([&] {
    HostArtObject* a = LiveArt(art);
    if (!a || !outline) return kHostBadParameterErr;
    if (a->kind != kTextArt) return kHostWrongArtKindErr;
    HostArtObject* group = OutlineText(CurrentDocument(), a);
    // A null group, when no font can be matched or opened, leaves *outline as it was.
    if (!group) return kHostCannotOutlineErr;
    *outline = group;
    return kHostNoErr;
  });
}

}  // namespace

const TextSuite kHostTextSuite = {CreateTextOutline};
