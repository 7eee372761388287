// Outlines of a text object's glyphs: the font is matched through
// fontconfig, the characters shaped through HarfBuzz and each glyph's outline
// taken from FreeType.
#pragma once

#include "hostapp/host_document.h"

// A new group painted right above `text`, holding one path or compound path
// per glyph with ink, in document coordinates, styled like the text. Null
// when no font can be matched or opened. Throws bad_alloc.
HostArtObject* OutlineText(HostDocument* document, HostArtObject* text);
