// A tag as text: the one-element effect list that holds it (its type id, its
// record with its own effect list, then the list's end), converted in memory
// with the effect-list writer and reader, so that renders running at the same
// time never share a file.
#pragma once

#include <string>

class CEffectSettings;
class CTagSettings;

// The tag's text; false when memory runs out for the stream, std::bad_alloc
// when it runs out for the text (nothing is leaked either way).
bool TagToText(const CTagSettings& tag, std::string* text);
// The effect list the text holds, read with ReadEffectList (untrusted text:
// the reader's bounds apply). Null for empty text, text that holds no list,
// or when memory runs out.
CEffectSettings* TextToEffectList(const std::string& text);
