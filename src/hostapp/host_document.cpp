/*
 * Implements the document's art tree: objects form doubly linked sibling lists under their
 * parents, with the root member as the invisible top container, and live_ records every other
 * object so that Owns can check handles. NewArt checks the kind and paint order, then InsertArt
 * links the new object; DisposeArt and Destroy unlink and free a whole subtree without deep
 * recursion, returning its raster pixels to the budget that TakePixels charges. When an object is
 * read, KeepReadGeometry snapshots its outline, part count, raster record, placement and pixel
 * digest. GeometryAsRead compares the object against that snapshot to tell whether writing must
 * regenerate it.
 */
#include "hostapp/host_document.h"

#include <memory>

#include "hostapp/dictionary.h"
#include "hostapp/raster_limits.h"

// The alpha flag adds one channel to the base space; for example, RGB with alpha gives 4, and an
// unknown space gives 0 whatever the flag.
int RasterChannels(std::int16_t colorSpace) {
  int alpha = (colorSpace & kAlphaChannel) ? 1 : 0;
  switch (colorSpace & ~kAlphaChannel) {
    case kGrayColorSpace: return 1 + alpha;
    case kRGBColorSpace: return 3 + alpha;
    case kCMYKColorSpace: return 4 + alpha;
    default: return 0;
  }
}

static std::uint64_t Digest(const std::vector<std::uint8_t>& bytes) {
  // Equal digests are taken to mean unchanged pixels; a collision would make an edited picture
  // count as unchanged.
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// Compares coordinates exactly, with no tolerance, and ignores the corner flag.
static bool SameAnchors(const std::vector<PathSegment>& a, const std::vector<PathSegment>& b) {
  auto same = [](const HostPoint& p, const HostPoint& q) { return p.x == q.x && p.y == q.y; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same(a[i].p, b[i].p) || !same(a[i].in, b[i].in) || !same(a[i].out, b[i].out)) return false;
  return true;
}

static int CountChildren(const HostArtObject* art) {
  int n = 0;
  for (const HostArtObject* c = art->firstChild; c; c = c->next) ++n;
  return n;
}

void KeepReadGeometry(HostArtObject* art) {
  art->asRead = true;
  art->readSegments = art->segments;
  art->readClosed = art->closed;
  // Only the number of parts is kept here; each part of a compound path keeps its own snapshot,
  // which is compared part by part.
  art->readParts = CountChildren(art);
  art->readRecord = art->raster;
  // A picture not decoded yet is noted when it is decoded.
  art->readPixels = art->png.empty() ? Digest(art->pixels) : 0;
  art->readPlacement = art->placement;
}

// Called once a picture is decoded, replacing the 0 that KeepReadGeometry stored for a
// still-encoded picture.
void KeepReadPixels(HostArtObject* art) { art->readPixels = Digest(art->pixels); }

bool GeometryAsRead(const HostArtObject* art) {
  // An object never read, or one reset by ForgetReadGeometry, always counts as changed.
  if (!art->asRead) return false;
  switch (art->kind) {
    case kPathArt: return art->closed == art->readClosed && SameAnchors(art->segments, art->readSegments);
    case kCompoundPathArt:
      // The count check catches parts added or removed; the recursive check below catches a part
      // whose own outline changed.
      if (CountChildren(art) != art->readParts) return false;
      for (const HostArtObject* part = art->firstChild; part; part = part->next)
        if (!GeometryAsRead(part)) return false;
      return true;
    // While the picture is still encoded (png non-empty), the pixel digest is skipped and only the
    // bounds, colour space and placement decide.
    case kRasterArt: {
      const RasterRecord &r = art->raster, &k = art->readRecord;
      const HostMatrix &m = art->placement, &n = art->readPlacement;
      return r.bounds.left == k.bounds.left && r.bounds.top == k.bounds.top && r.bounds.right == k.bounds.right &&
             r.bounds.bottom == k.bounds.bottom && r.colorSpace == k.colorSpace && m.a == n.a && m.b == n.b &&
             m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty &&
             (!art->png.empty() || Digest(art->pixels) == art->readPixels);
    }
    // Groups and any other kinds have no geometry of their own to compare and count as unchanged.
    default: return true;
  }
}

void HostDocument::ForgetReadGeometry() {
  ForEachArt([](HostArtObject* a) {
    a->asRead = false;
    // Also flags each object as changed, so that writing does not rely on the snapshot alone.
    a->geometryChanged = true;
  });
}

HostDocument::HostDocument() : dictionary_(NewDictionary()), pixelBudget_(kMaxDocumentPixels) {}

bool HostDocument::TakePixels(std::uint64_t n) {
  // Checks n against the budget first, so budget - n cannot wrap; for example, with budget 100,
  // held 60 and n 50, 60 > 50 refuses and nothing is counted.
  if (n > pixelBudget_ || heldPixels_ > pixelBudget_ - n) return false;
  heldPixels_ += n;
  return true;
}

// The pixels a raster holds (none for one whose picture is not decoded).
static std::uint64_t HeldBy(const HostArtObject* art) {
  // Counts by the raster record's size, not by the length of the pixel vector.
  return art->kind == kRasterArt && !art->pixels.empty() ? RasterPixels(art->raster) : 0;
}

HostDocument::~HostDocument() {
  while (root_.firstChild) Destroy(root_.firstChild);
  ReleaseDictionary(dictionary_);
}

static bool IsContainer(const HostArtObject* art) {
  return art->kind == kGroupArt || art->kind == kCompoundPathArt;
}

// Links `art` into `container` before `before` (at the top when null).
static void Link(HostArtObject* art, HostArtObject* container, HostArtObject* before) {
  art->parent = container;
  art->next = before;
  // For example, inserting before B, whose prev is A, gives art->prev = A, A->next = art and
  // B->prev = art; a null `before` appends after lastChild, on top.
  art->prev = before ? before->prev : container->lastChild;
  (art->prev ? art->prev->next : container->firstChild) = art;
  (before ? before->prev : container->lastChild) = art;
}

static void Unlink(HostArtObject* art) {
  HostArtObject* container = art->parent;
  (art->prev ? art->prev->next : container->firstChild) = art->next;
  (art->next ? art->next->prev : container->lastChild) = art->prev;
  // Clearing the links keeps a later Unlink or walk from following the old neighbours.
  art->parent = art->prev = art->next = nullptr;
}

static bool Creatable(std::int16_t kind) {
  return kind == kGroupArt || kind == kPathArt || kind == kCompoundPathArt || kind == kRasterArt;
}

HostArtObject* HostDocument::NewArt(std::int16_t kind, std::int16_t paintOrder,
                                    HostArtObject* reference, HostErr* err) {
  *err = kHostBadParameterErr;
  // Unsupported kinds leave *err as kHostBadParameterErr, which every early return except the
  // wrong-kind case keeps.
  if (!Creatable(kind)) return nullptr;
  HostArtObject* container = nullptr;
  HostArtObject* before = nullptr;
  if (paintOrder == kPlaceAboveAll) {
    container = &root_;
  } else if (paintOrder == kPlaceInsideOnTop || paintOrder == kPlaceInsideOnBottom) {
    // The reference must be live, so the root, which is not in live_, cannot be a reference here.
    if (!reference || !Owns(reference)) return nullptr;
    if (!IsContainer(reference)) {
      *err = kHostWrongArtKindErr;
      return nullptr;
    }
    // A compound path holds paths only.
    if (reference->kind == kCompoundPathArt && kind != kPathArt) return nullptr;
    container = reference;
    // On top means before stays null, which appends after the last child.
    if (paintOrder == kPlaceInsideOnBottom) before = reference->firstChild;
  } else {
    return nullptr;
  }
  HostArtObject* art = InsertArt(kind, container, before);
  *err = kHostNoErr;
  return art;
}

HostArtObject* HostDocument::InsertArt(std::int16_t kind, HostArtObject* container, HostArtObject* before) {
  // Held by unique_ptr until linked, so a bad_alloc from live_.insert frees the new object.
  std::unique_ptr<HostArtObject> art(new HostArtObject);
  art->kind = kind;
  art->style = kDefaultPathStyle;
  // New art lives in its container's user space.
  art->userToDocument = container->userToDocument;
  live_.insert(art.get());
  Link(art.get(), container, before);
  return art.release();
}

void HostDocument::Destroy(HostArtObject* art) {
  // Containers are emptied one level at a time from the bottom up, so deep
  // trees need no deep recursion: descend to a leaf, destroy it, repeat.
  while (art->firstChild) {
    // Walks down first children to a childless object; for art containing G containing P, P goes
    // first, then G, then art itself.
    HostArtObject* leaf = art->firstChild;
    while (leaf->firstChild) leaf = leaf->firstChild;
    Unlink(leaf);
    live_.erase(leaf);
    // A freed raster gives its pixels back, keeping HeldPixels in step with the live rasters.
    GiveBackPixels(HeldBy(leaf));
    delete leaf;
  }
  Unlink(art);
  live_.erase(art);
  GiveBackPixels(HeldBy(art));
  delete art;
}

void HostDocument::DisposeArt(HostArtObject* art) {
  // Detaches the object's SVG node from its parent element, so writing no longer emits it.
  if (art->element) art->element.parent().remove_child(art->element);
  // A part of a compound path changes the compound path's outline.
  if (art->parent && art->parent->kind == kCompoundPathArt) art->parent->geometryChanged = true;
  Destroy(art);
}

// The object after `art` in document order among `top` and its content.
static HostArtObject* NextWithin(HostArtObject* art, const HostArtObject* top) {
  // Descends into the first child if there is one; otherwise it climbs toward `top` until an
  // ancestor has a next sibling, never passing `top`.
  if (art->firstChild) return art->firstChild;
  for (HostArtObject* a = art; a != top; a = a->parent)
    if (a->next) return a->next;
  return nullptr;
}

void HostDocument::Select(HostArtObject* art, bool selected) {
  // Because the walk stops at art, its siblings and their content are left untouched.
  for (HostArtObject* a = art; a; a = NextWithin(a, art)) a->selected = selected;
}

HostArtObject* HostDocument::NextInDocumentOrder(HostArtObject* art) const {
  return NextWithin(art, &root_);
}

HostArtObject* HostDocument::FindById(const std::string& id) {
  if (id.empty()) return nullptr;
  // Starts after the root, so the root itself is never matched.
  for (HostArtObject* a = NextInDocumentOrder(&root_); a; a = NextInDocumentOrder(a)) {
    if (a->element && id == a->element.attribute("id").value()) return a;
  }
  return nullptr;
}
