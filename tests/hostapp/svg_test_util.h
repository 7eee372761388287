// Helpers for the SVG document tests: reading a text into a document of the
// current host, and walking its art.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostapp/host_application.h"
#include "hostapp/svg_document.h"

// Reads `svg` as the host's current document; fails the test on an error.
inline HostDocument* Open(HostApplication& app, const std::string& svg) {
  std::string error;
  auto doc = ReadSvg(svg.data(), svg.size(), &error);
  EXPECT_TRUE(doc) << error << "\n" << svg;
  app.SetDocument(std::move(doc));
  return app.Document();
}

inline std::string Write(HostApplication& app) {
  std::string out, error;
  EXPECT_TRUE(WriteSvg(app.Document(), &out, &error)) << error;
  return out;
}

inline std::vector<HostArtObject*> AllArt(HostDocument* doc) {
  std::vector<HostArtObject*> out;
  doc->ForEachArt([&](HostArtObject* a) { out.push_back(a); });
  return out;
}

struct ArtBounds {
  float xMin = 1e30f, xMax = -1e30f, yMin = 1e30f, yMax = -1e30f;
};

inline void GrowBounds(ArtBounds& b, const HostArtObject* a) {
  for (const PathSegment& s : a->segments) {
    b.xMin = std::min(b.xMin, s.p.x);
    b.xMax = std::max(b.xMax, s.p.x);
    b.yMin = std::min(b.yMin, s.p.y);
    b.yMax = std::max(b.yMax, s.p.y);
  }
  for (const HostArtObject* c = a->firstChild; c; c = c->next) GrowBounds(b, c);
}
