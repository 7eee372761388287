// One member of a settings class reached from its effect settings base: the
// field descriptions (effects/effect_fields.h) hold such addresses, so one
// table row names a field once and every reader and writer of looks reaches
// the same member.
#pragma once

#include "effects/effect_settings.h"

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};

// The address of `Member` in `settings`, which must be of Member's class.
template <auto Member>
void* MemberAddress(CEffectSettings* settings) {
  using Class = typename MemberOf<decltype(Member)>::Class;
  return &(static_cast<Class*>(settings)->*Member);
}
