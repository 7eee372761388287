// Effect lists: chains of settings objects linked through `next`, owned by
// whoever holds the head. Their text form is, for each object, its type id as
// "%d\n" followed by its record (a branch's child list follows the branch
// record), and "-1" at the end.
//
// Lists read from files are untrusted: nesting (branches, tags and
// backgrounds holding lists) is limited to kMaxEffectListNesting levels and
// every count is bounded by its array, so reading, copying and destroying a
// list read from any input stays within a bounded stack.
#pragma once

#include <cstdio>

#include "effects/effect_settings.h"

// Lists nested deeper than this inside one another are not read.
constexpr int kMaxEffectListNesting = 32;

// A default-constructed settings object of the type id (0..15); null for an
// unknown id or when allocation fails.
CEffectSettings* NewEffectSettings(int typeId);

// Reads one object's record with its Read and brings every value that has a
// range (effects/effect_fields.h) into it, so that stored looks keep loading
// while no reader hands a renderer a value beyond what it draws sensibly.
// Every reader of a look reads its records through here. False when the
// record cannot be read completely.
bool ReadEffectRecord(std::FILE* f, CEffectSettings* settings);

// Writes the list and its terminator; false on a stream error.
bool WriteEffectList(std::FILE* f, const CEffectSettings* list);
// Reads a list written by WriteEffectList. The list ends at its "-1", at an
// id that is not an effect of a list (the id is consumed), at the end of the
// input, or where a record cannot be read completely or allocated; the
// objects read up to there are returned (null for none).
CEffectSettings* ReadEffectList(std::FILE* f);
// As ReadEffectList, for the readers of records that contain a list: stores
// the list in *list and returns false when the list was cut short (input
// ended or was malformed, an allocation failed, or nesting went too deep)
// rather than ended by its terminator or an unknown id. The enclosing record
// then cannot be complete either.
bool ReadNestedEffectList(std::FILE* f, CEffectSettings** list);
// Destroys every object of the list and sets the head to null.
void DeleteEffectList(CEffectSettings** list);

// 1 when any object of the list answers HasRenderedAlpha with non-zero.
int HasRenderedAlpha(const CEffectSettings* list);
// 1 when every object of the list is a lens flare or a highlight (an empty
// list included): the list makes an image meant to be added onto what lies
// beneath.
int IsAdditiveImage(const CEffectSettings* list);
// The first object of the list whose rendering is not implemented yet
// (CanRender 0), or null when the whole list can be rendered.
const CEffectSettings* FirstUnrenderableEffect(const CEffectSettings* list);
