// The plug-in side inside the host application: a document read from SVG
// text (or an empty one), every suite acquired through a SuiteScope, and the
// messages the plug-in side shows, recorded instead of printed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/plugin_suites.h"
#include "hostapp/host_application.h"
#include "hostapp/svg_document.h"

class PluginFixture : public ::testing::Test {
 protected:
  PluginFixture() {
    app.SetDocument(std::make_unique<HostDocument>());
    app.SetMessageHandler([this](const HostMessage& m) {
      messages.push_back(m);
      return answer;
    });
    scope = std::make_unique<SuiteScope>(app.Basic());
  }
  ~PluginFixture() override { scope.reset(); }

  void SetUp() override { ASSERT_EQ(scope->Error(), kHostNoErr); }

  // Replaces the document with the SVG text.
  void Open(const std::string& svg) {
    std::string error;
    auto doc = ReadSvg(svg.data(), svg.size(), &error);
    ASSERT_TRUE(doc) << error;
    app.SetDocument(std::move(doc));
  }
  HostDocument* Doc() { return app.Document(); }
  HostArtObject* ById(const char* id) {
    HostArtObject* a = Doc()->FindById(id);
    EXPECT_TRUE(a) << id;
    return a;
  }
  // A new path with these anchors (corner points without handles when only
  // points are given).
  HostArt NewPath(const std::vector<PathSegment>& anchors, bool closed,
                  std::int16_t order = kPlaceAboveAll, HostArt reference = nullptr) {
    HostArt p = nullptr;
    EXPECT_EQ(Suites().art->NewArt(kPathArt, order, reference, &p), kHostNoErr);
    const auto n = static_cast<std::int16_t>(anchors.size());
    EXPECT_EQ(Suites().path->SetPathSegmentCount(p, n), kHostNoErr);
    EXPECT_EQ(Suites().path->SetPathSegments(p, 0, n, anchors.data()), kHostNoErr);
    EXPECT_EQ(Suites().path->SetPathClosed(p, closed), kHostNoErr);
    return p;
  }
  static PathSegment Corner(float x, float y) { return PathSegment{{x, y}, {x, y}, {x, y}, true}; }
  int ArtCount() {
    int n = 0;
    Doc()->ForEachArt([&](HostArtObject*) { ++n; });
    return n;
  }
  int MessagesWith(const std::string& text) {
    int n = 0;
    for (const HostMessage& m : messages) n += m.text == text;
    return n;
  }

  HostApplication app;
  std::unique_ptr<SuiteScope> scope;
  std::vector<HostMessage> messages;
  bool answer = false;  // the user's answer to questions
};
