// Fuzz target: SVG documents into the host application and back. Whatever
// reads must write, and what is written must read again. Every picture is
// decoded as a render would decode it (within a small pixel budget).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hostapp/host_application.h"
#include "hostapp/raster_pixels.h"
#include "hostapp/svg_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SvgLimits limits;
  limits.maxFileBytes = 1 << 20;
  limits.maxAnchors = 200000;
  limits.maxPixels = 1 << 22;
  std::string error;
  auto doc = ReadSvg(reinterpret_cast<const char*>(data), size, &error, limits);
  if (!doc) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  doc->ForEachArt([&](HostArtObject* a) {
    if (a->kind == kRasterArt) EnsureRasterPixels(doc.get(), a, &error);
  });
  HostApplication app;
  app.SetDocument(std::move(doc));
  std::string written;
  if (!WriteSvg(app.Document(), &written, &error)) std::abort();
  SvgLimits again = limits;
  again.maxFileBytes = written.size();
  if (!ReadSvg(written.data(), written.size(), &error, again)) std::abort();
  return 0;
}
