// Pictures read from a file are decoded when their pixels are first needed:
// opening a document, listing its tags or moving its art costs no more than
// the file's own size, and the pixels count against the document's budget
// only once they are there.
#pragma once

#include <string>

#include "hostapp/host_document.h"

// Makes sure the raster's pixels are there, decoding its picture when it was
// not yet. False with *error set when the picture cannot be decoded or when
// its pixels would pass the document's pixel budget; the raster then stays as
// it was.
bool EnsureRasterPixels(HostDocument* document, HostArtObject* raster, std::string* error);
