// A host application with an empty document and every suite acquired the way
// a plug-in acquires them: through the basic suite, by name and version.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/host_suites.h"
#include "hostapp/host_application.h"

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app.SetDocument(std::make_unique<HostDocument>());
    basic = app.Basic();
    Acquire(kBlocksSuiteName, kBlocksSuiteVersion, &blocks);
    Acquire(kAccessSuiteName, kAccessSuiteVersion, &access);
    Acquire(kMenuSuiteName, kMenuSuiteVersion, &menu);
    Acquire(kArtSuiteName, kArtSuiteVersion, &art);
    Acquire(kArtSetSuiteName, kArtSetSuiteVersion, &artSet);
    Acquire(kPathSuiteName, kPathSuiteVersion, &path);
    Acquire(kPathStyleSuiteName, kPathStyleSuiteVersion, &pathStyle);
    Acquire(kRasterSuiteName, kRasterSuiteVersion, &raster);
    Acquire(kTextSuiteName, kTextSuiteVersion, &text);
    Acquire(kTagSuiteName, kTagSuiteVersion, &tag);
    Acquire(kDocumentSuiteName, kDocumentSuiteVersion, &document);
    Acquire(kDictionarySuiteName, kDictionarySuiteVersion, &dict);
    Acquire(kDictionaryIteratorSuiteName, kDictionaryIteratorSuiteVersion, &dictIter);
  }

  template <class Suite>
  void Acquire(const char* name, int version, const Suite** slot) {
    const void* table = nullptr;
    ASSERT_EQ(basic->AcquireSuite(name, version, &table), kHostNoErr) << name;
    *slot = static_cast<const Suite*>(table);
  }

  // A new object through the art suite; fails the test when refused.
  HostArt New(std::int16_t kind, std::int16_t order = kPlaceAboveAll, HostArt reference = nullptr) {
    HostArt made = nullptr;
    EXPECT_EQ(art->NewArt(kind, order, reference, &made), kHostNoErr);
    return made;
  }

  // The children of a container, bottom first, through first child and sibling.
  std::vector<HostArt> Children(HostArt container) {
    std::vector<HostArt> out;
    HostArt child = nullptr;
    EXPECT_EQ(art->GetArtFirstChild(container, &child), kHostNoErr);
    while (child) {
      out.push_back(child);
      EXPECT_EQ(art->GetArtSibling(child, &child), kHostNoErr);
    }
    return out;
  }

  HostApplication app;
  const BasicSuite* basic = nullptr;
  const BlocksSuite* blocks = nullptr;
  const AccessSuite* access = nullptr;
  const MenuSuite* menu = nullptr;
  const ArtSuite* art = nullptr;
  const ArtSetSuite* artSet = nullptr;
  const PathSuite* path = nullptr;
  const PathStyleSuite* pathStyle = nullptr;
  const RasterSuite* raster = nullptr;
  const TextSuite* text = nullptr;
  const TagSuite* tag = nullptr;
  const DocumentSuite* document = nullptr;
  const DictionarySuite* dict = nullptr;
  const DictionaryIteratorSuite* dictIter = nullptr;
};
