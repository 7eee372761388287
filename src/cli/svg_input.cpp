/*
 * Turns an SVG file into effect shapes through a host application. LooksLikeSvg looks at the first
 * bytes. OpenSvgSelection loads the document, selects the named elements or every top-level
 * object, and hands the document to the application. ConvertSvgSelection then converts that
 * selection, which needs the plug-in suites acquired. ReadSvgShapes runs these steps in order, and
 * its application and suite scope last only for the call.
 */
#include "cli/svg_input.h"

#include <cstdio>

#include "host/plugin_suites.h"
#include "host/selection_effect.h"
#include "hostapp/host_application.h"
#include "hostapp/svg_document.h"

bool LooksLikeSvg(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char head[64];
  const std::size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  // Only the first 64 bytes are examined. A UTF-8 byte order mark is skipped, and an empty file or
  // one of only white space gives false.
  std::size_t i = n >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF ? 3 : 0;
  while (i < n && (head[i] == ' ' || head[i] == '\t' || head[i] == '\n' || head[i] == '\r')) ++i;
  return i < n && head[i] == '<';
}

bool OpenSvgSelection(HostApplication& app, const std::string& path,
                      const std::vector<std::string>& ids, std::string* error) {
  std::string why;
  std::unique_ptr<HostDocument> doc = ReadSvgFile(path.c_str(), &why);
  if (!doc) {
    *error = path + ": " + why;
    return false;
  }
  // The first unknown id returns before SetDocument, so the loaded document and any selections
  // already made are discarded with it.
  for (const std::string& id : ids) {
    HostArtObject* art = doc->FindById(id);
    if (!art) {
      *error = path + ": no shape, text or group has the id '" + id + "'";
      return false;
    }
    doc->Select(art, true);
  }
  if (ids.empty()) {
    // Only the root's direct children are selected, not each nested object on its own.
    for (HostArtObject* a = doc->Root()->firstChild; a; a = a->next) doc->Select(a, true);
  }
  app.SetDocument(std::move(doc));
  return true;
}

CCurveGroup* ConvertSvgSelection(const std::string& path, bool deleteOriginals, std::string* error) {
  // status starts as kConverted, so error is written only for the three failing statuses and stays
  // untouched otherwise.
  SelectionShapes status = SelectionShapes::kConverted;
  CCurveGroup* shapes = ConvertSelectionForEffect(deleteOriginals, &status);
  if (status == SelectionShapes::kNothingSelected) *error = path + ": holds no shape";
  if (status == SelectionShapes::kNothingClosed) *error = path + ": no closed shape is selected";
  if (status == SelectionShapes::kOutOfMemory) *error = "out of memory";
  return shapes;
}

CCurveGroup* ReadSvgShapes(const std::string& path, const std::vector<std::string>& ids,
                           std::string* error) {
  HostApplication app;
  if (!OpenSvgSelection(app, path, ids, error)) return nullptr;
  // The scope is created after the document is set and stays alive through the conversion, which
  // uses the acquired suites.
  SuiteScope scope(app.Basic());
  if (scope.Error() != kHostNoErr) {
    *error = "the host application's services are missing";
    return nullptr;
  }
  return ConvertSvgSelection(path, false, error);
}
