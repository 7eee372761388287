// The current document.
#include "hostapp/dictionary.h"
#include "hostapp/suite_tables.h"

namespace {

// Counts the caller's new dictionary reference before handing the pointer out, and checks for a
// document before checking the out-parameter.
HostErr GetDictionary(HostDictionary* dictionary) {
  HostDocument* doc = CurrentDocument();
  if (!doc) return kHostNoDocumentErr;
  if (!dictionary) return kHostBadParameterErr;
  ++doc->Dictionary()->references;
  *dictionary = doc->Dictionary();
  return kHostNoErr;
}

}  // namespace

const DocumentSuite kHostDocumentSuite = {GetDictionary};
