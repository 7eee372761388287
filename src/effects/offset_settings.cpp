/*
 * Copies offset settings by non-throwing new, null when allocation fails, and stores the distance
 * as one float line.
 */
#include "effects/offset_settings.h"

#include <new>

#include "base/text_io.h"

CEffectSettings* COffsetSettings::Copy() const { return new (std::nothrow) COffsetSettings(*this); }

bool COffsetSettings::Write(std::FILE* f) const { return WriteFloatLine(f, distance); }

bool COffsetSettings::Read(std::FILE* f) { return ReadFloat(f, &distance); }
