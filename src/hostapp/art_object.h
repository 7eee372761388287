// One object of a host document's art tree. The tree is a doubly linked list
// of siblings under each container; a container's first child paints at the
// bottom. What an object holds depends on its kind; the other fields stay
// empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "host/host_suites.h"
#include "hostapp/affine.h"

struct ArtTag {
  std::string name;
  std::string type;
  std::string value;
};

struct HostArtObject {
  std::int16_t kind = kGroupArt;
  HostArtObject* parent = nullptr;
  HostArtObject* firstChild = nullptr;
  HostArtObject* lastChild = nullptr;
  HostArtObject* prev = nullptr;
  HostArtObject* next = nullptr;
  bool selected = false;
  bool hidden = false;
  std::vector<ArtTag> tags;

  // Path: anchors, closed flag and style. A path inside a compound path
  // paints with the compound path's style. `closedByHost` marks a subpath
  // that its file leaves open and the host closed (see ReadSvg): writing it
  // back adds no closing segment, so its stroke stays as it was drawn.
  std::vector<PathSegment> segments;
  bool closed = false;
  bool closedByHost = false;
  PathStyle style{};

  // Raster: record, pixels (bounds' width x height x channels bytes, rows
  // top first, channels interleaved) and placement. A picture read from a
  // file keeps its PNG instead, with no pixels, until they are first needed
  // (EnsureRasterPixels).
  RasterRecord raster{};
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> png;
  HostMatrix placement{1, 0, 0, 1, 0, 0};

  // Text: the characters (UTF-8), font family, size, the start of the
  // baseline in text space, and the text space's transform to the document.
  std::string text;
  std::string font;  // family names as a comma-separated list, first choice first
  int fontWeight = 400;
  bool italic = false;
  float fontSize = 0;
  HostPoint position{0, 0};
  Affine textTransform;

  // Where the object came from in its SVG file: its element (null for new art
  // and for the parts of a compound path), the transform from the element's
  // user space to document space, and what the suites changed since.
  pugi::xml_node element;
  Affine userToDocument;
  // The geometry as read, so that setting it back unchanged rewrites nothing:
  // anchors and closed flag of a path, number of parts of a compound path,
  // the record, a digest of the pixels and the placement of a raster.
  bool asRead = false;
  std::vector<PathSegment> readSegments;
  bool readClosed = false;
  int readParts = 0;
  RasterRecord readRecord{};
  std::uint64_t readPixels = 0;
  HostMatrix readPlacement{};
  bool geometryChanged = false;
  bool styleChanged = false;
  bool tagsChanged = false;
};

// Records the object's geometry as read (see HostArtObject::asRead).
void KeepReadGeometry(HostArtObject* art);
// Records a raster's pixels, decoded after reading, as the ones read.
void KeepReadPixels(HostArtObject* art);
// True when the object's geometry is still what was read.
bool GeometryAsRead(const HostArtObject* art);

// Number of bytes per pixel of a raster colour space, 0 for an unknown one.
int RasterChannels(std::int16_t colorSpace);

// The style of new art: black fill, no stroke, stroke width 1.
constexpr PathStyle kDefaultPathStyle{true, {kThreeColor, {0, 0, 0, 0}}, false,
                                      false, {kThreeColor, {0, 0, 0, 0}}, 1.0f};
