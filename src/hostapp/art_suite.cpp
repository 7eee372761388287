// Creating, disposing and walking art.
#include "hostapp/suite_tables.h"

namespace {

HostErr NewArt(std::int16_t kind, std::int16_t paintOrder, HostArt reference, HostArt* art) {
  return Guarded([&] {
    HostDocument* doc = CurrentDocument();
    if (!doc) return kHostNoDocumentErr;
    if (!art) return kHostBadParameterErr;
    HostErr err = kHostNoErr;
    // *art is written only when an object was made. The document's error code is returned either
    // way.
    HostArtObject* made = doc->NewArt(kind, paintOrder, reference, &err);
    if (made) *art = made;
    return err;
  });
}

HostErr DisposeArt(HostArt art) {
  // A handle that LiveArt does not resolve is answered with a bad-parameter error.
  HostArtObject* a = LiveArt(art);
  if (!a) return kHostBadParameterErr;
  CurrentDocument()->DisposeArt(a);
  return kHostNoErr;
}

HostErr GetArtType(HostArt art, std::int16_t* kind) {
  HostArtObject* a = LiveArt(art);
  if (!a || !kind) return kHostBadParameterErr;
  *kind = a->kind;
  return kHostNoErr;
}

HostErr GetArtFirstChild(HostArt art, HostArt* child) {
  HostArtObject* a = LiveArt(art);
  if (!a || !child) return kHostBadParameterErr;
  *child = a->firstChild;
  return kHostNoErr;
}

HostErr GetArtSibling(HostArt art, HostArt* sibling) {
  HostArtObject* a = LiveArt(art);
  if (!a || !sibling) return kHostBadParameterErr;
  *sibling = a->next;
  return kHostNoErr;
}

}  // namespace

// The table holds the functions in the suite's field order.
const ArtSuite kHostArtSuite = {NewArt, DisposeArt, GetArtType, GetArtFirstChild, GetArtSibling};
