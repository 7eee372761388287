// Host documents read from and written to SVG.
//
// Reading builds the art tree from the file: groups with their transforms;
// path, rect, circle, ellipse, line, polyline and polygon as paths (several
// subpaths as a compound path); text as text objects; images holding an
// embedded PNG as rasters (their pixels decoded when first needed); art tags
// and the document dictionary from elements of Quillfire's own namespace. The parsed file is kept: writing
// changes only what the suites changed (new, disposed and edited art, tags,
// the dictionary) and leaves everything else as it stood, byte for byte.
//
// Files are untrusted: no DTD is expanded and no external file or URL is
// read (an image that refers to one is kept, not followed); size, element
// count, nesting depth, anchors, text, numbers and the pixels of all
// pictures together are bounded. A file that
// breaks a bound or is not well-formed gives an error and no document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "hostapp/host_document.h"
#include "hostapp/raster_limits.h"

constexpr const char* kQuillfireSvgNamespace = "urn:quillfire:svg";

struct SvgLimits {
  std::size_t maxFileBytes = std::size_t(64) << 20;
  std::size_t maxNodes = 2000000;
  int maxDepth = 256;
  std::size_t maxAnchors = 20000000;  // in all paths together
  std::size_t maxTextBytes = 1 << 16; // per text element
  std::size_t maxStyleRules = 10000;
  // Pixels the document's pictures may hold once decoded (each is decoded
  // when its pixels are first needed).
  std::uint64_t maxPixels = kMaxDocumentPixels;
};

// Null with *error set when the bytes are not an SVG document the host can
// hold.
std::unique_ptr<HostDocument> ReadSvg(const char* bytes, std::size_t size, std::string* error,
                                      const SvgLimits& limits = SvgLimits());
std::unique_ptr<HostDocument> ReadSvgFile(const char* path, std::string* error,
                                          const SvgLimits& limits = SvgLimits());

// The document as SVG text. Brings the kept file up to date first.
bool WriteSvg(HostDocument* document, std::string* out, std::string* error);
// Replaces the file's content as a whole (ReplaceFileContent): a failed
// write leaves what was there; a link is written through to its target, and
// the file keeps its permissions and owner.
bool WriteSvgFile(HostDocument* document, const char* path, std::string* error);
