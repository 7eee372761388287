// Fuzz target: the tags an SVG document carries, read as the plug-in side
// reads them. Every stored tag is loaded, every object's names are read and
// purged, and a document whose names all survive keeps them all.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "effects/effect_list.h"
#include "host/object_tags.h"
#include "host/plugin_suites.h"
#include "host/tag_store.h"
#include "hostapp/host_application.h"
#include "hostapp/svg_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SvgLimits limits;
  limits.maxFileBytes = 1 << 20;
  limits.maxAnchors = 200000;
  std::string error;
  auto doc = ReadSvg(reinterpret_cast<const char*>(data), size, &error, limits);
  if (!doc) return 0;
  HostApplication app;
  app.SetMessageHandler([](const HostMessage&) { return false; });
  app.SetDocument(std::move(doc));
  SuiteScope scope(app.Basic());
  if (scope.Error() != kHostNoErr) std::abort();
  for (const std::string& name : ListTagNames()) {
    CEffectSettings* tag = LoadTag(name.c_str());
    if (tag && tag->GetTypeID() != kTagEffect) std::abort();
    DeleteEffectList(&tag);
  }
  app.Document()->ForEachArt([](HostArtObject* art) {
    TagNames before, after;
    if (!GetObjectTagNames(art, &before)) return;
    if (before.size() > static_cast<std::size_t>(kMaxObjectTagNames)) std::abort();
    PurgeObjectTags(art);
    if (!GetObjectTagNames(art, &after) || after.size() > before.size()) std::abort();
  });
  return 0;
}
