/*
 * Copies, destroys, writes and reads a branch whose child list it owns; the record carries the
 * name only.
 */
#include "effects/branch_settings.h"

#include <cstring>
#include <new>

#include "effects/effect_list.h"

CBranchSettings::CBranchSettings(const CBranchSettings& o) : CEffectSettings(o) {
  // The whole name array is copied, bytes after the terminator included.
  std::memcpy(name, o.name, sizeof name);
}

CBranchSettings::~CBranchSettings() { DeleteEffectList(&children); }

CEffectSettings* CBranchSettings::Copy() const {
  auto* copy = new (std::nothrow) CBranchSettings(*this);
  if (copy && children) copy->children = children->CopyList();
  return copy;
}

bool CBranchSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteNameLine(f, name, "branch");
}

bool CBranchSettings::Read(std::FILE* f) {
  // Reading replaces only the version and name; the children list is left as it is.
  if (!ReadVersion(f, &version) || !ReadName(f, name)) return false;
  version = kVersion;
  return true;
}
