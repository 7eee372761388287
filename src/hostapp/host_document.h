// A document of the host application: its art tree under an invisible root
// group, the document dictionary and, when it was read from SVG, the parsed
// file that writing updates in place.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

#include "hostapp/art_object.h"

class HostDocument {
 public:
  HostDocument();
  ~HostDocument();
  HostDocument(const HostDocument&) = delete;
  HostDocument& operator=(const HostDocument&) = delete;

  HostArtObject* Root() { return &root_; }
  HostDictionary Dictionary() { return dictionary_; }
  pugi::xml_document& Svg() { return svg_; }

  // A new object of `kind` placed by the paint order (see ArtSuite::NewArt);
  // null with *err set when the order or reference does not allow it.
  HostArtObject* NewArt(std::int16_t kind, std::int16_t paintOrder, HostArtObject* reference,
                        HostErr* err);
  // A new object inside `container` (which may be the root) right below
  // `before`, or on top when `before` is null. Throws bad_alloc.
  HostArtObject* InsertArt(std::int16_t kind, HostArtObject* container, HostArtObject* before);
  // Unlinks the object, removes its element from the SVG, and destroys it
  // with everything inside it.
  void DisposeArt(HostArtObject* art);
  // True for a live object of this document other than the root.
  bool Owns(const HostArtObject* art) const { return live_.count(art) != 0; }

  // Treats every object's geometry as changed since reading, so that writing
  // writes all of it anew.
  void ForgetReadGeometry();

  // The pixels the document's rasters hold, counted against a budget (by
  // default kMaxDocumentPixels). TakePixels counts `n` more and is false,
  // counting nothing, when that would pass the budget; GiveBackPixels counts
  // `n` fewer. Pictures read from a file count once decoded.
  void SetPixelBudget(std::uint64_t budget) { pixelBudget_ = budget; }
  std::uint64_t PixelBudget() const { return pixelBudget_; }
  std::uint64_t HeldPixels() const { return heldPixels_; }
  bool TakePixels(std::uint64_t n);
  void GiveBackPixels(std::uint64_t n) { heldPixels_ -= std::min(n, heldPixels_); }

  // The object read from the element with this id; null when no modelled
  // object has it (an id of an element the document keeps but does not
  // model, such as a gradient, finds nothing).
  HostArtObject* FindById(const std::string& id);

  // Selects or deselects an object together with everything inside it.
  void Select(HostArtObject* art, bool selected);
  // Every object in document order: a container before its content, the
  // bottom-most first.
  template <class Visit>
  void ForEachArt(Visit visit) {
    for (HostArtObject* a = NextInDocumentOrder(&root_); a; a = NextInDocumentOrder(a)) visit(a);
  }
  HostArtObject* NextInDocumentOrder(HostArtObject* art) const;


 private:
  void Destroy(HostArtObject* art);

  HostArtObject root_;
  HostDictionary dictionary_;
  std::unordered_set<const HostArtObject*> live_;
  pugi::xml_document svg_;
  std::uint64_t pixelBudget_;
  std::uint64_t heldPixels_ = 0;
};
