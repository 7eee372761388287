/*
 * Multiplies every length of each effect in a list, walking the `next` chain and descending into
 * nested list fields, using the per-type field table from EffectFields. Integer lengths are
 * rounded and saturated by ScaledWholeLength, float lengths are multiplied, and a matrix field
 * scales an extrusion's camera.
 */
#include "effects/look_scale.h"

#include <cmath>

#include "effects/effect_fields.h"
#include "effects/extrude_settings.h"

namespace {

// The scene an extrusion's camera sees grows by the factor: the eye's
// distance and both matrices' translations are lengths, their rotations are
// not.
void ScaleCamera(CExtrudeSettings* extrude, float factor) {
  CView3D* view = extrude->GetView3D();
  view->SetViewDistance(view->GetViewDistance() * factor);
  CMatrix3D object = view->GetObjMatrix();
  object.trans = object.trans * factor;
  view->SetObjMatrix(object);
  CMatrix3D seen = view->GetViewMatrix();
  seen.trans = seen.trans * factor;
  view->SetViewMatrix(seen);
}

void ScaleField(const EffectField& f, CEffectSettings* s, float factor) {
  void* p = f.address(s);
  switch (f.kind) {
    case FieldKind::kInt: {
      auto* v = static_cast<std::int32_t*>(p);
      *v = ScaledWholeLength(*v, factor);
      return;
    }
    case FieldKind::kFloat: *static_cast<float*>(p) *= factor; return;
    // A kMatrices field is taken as an extrusion camera, so `s` is cast to CExtrudeSettings.
    case FieldKind::kMatrices: ScaleCamera(static_cast<CExtrudeSettings*>(s), factor); return;
    // Other field kinds are left unchanged.
    default: return;
  }
}

}  // namespace

void ScaleLookLengths(CEffectSettings* list, float factor) {
  for (CEffectSettings* s = list; s; s = s->next) {
    const EffectFieldSpan fields = EffectFields(s->GetTypeID());
    for (const EffectField* f = fields.begin; f != fields.end; ++f) {
      // Nested lists are as deep as the readers allow (kMaxEffectListNesting).
      if (f->kind == FieldKind::kList) ScaleLookLengths(*static_cast<CEffectSettings**>(f->address(s)), factor);
      else if (f->Length()) ScaleField(*f, s, factor);
    }
  }
}

std::int32_t ScaledWholeLength(std::int32_t length, float factor) {
  // Multiplied in double so large products do not overflow float; nearbyint rounds halves to even
  // by default, so 7 x 1.5 = 10.5 gives 10.
  const double scaled = std::nearbyint(double(length) * double(factor));
  if (std::isnan(scaled)) return 0;
  // Saturates instead of overflowing the cast: 2000000000 x 2 gives INT32_MAX.
  if (scaled >= 2147483647.0) return INT32_MAX;
  if (scaled <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(scaled);
}
