/*
 * Extrude settings: Render hands a rebuilt, oriented copy of the group to the extrusion renderer
 * and then frees it. Write and Read keep one field order, ending with the camera's object and view
 * matrices. Read stages the matrices in local copies and applies them only once the whole record
 * has been read.
 */
#include "effects/extrude_settings.h"

#include <cmath>
#include <cstring>
#include <new>

#include "base/text_io.h"
#include "curves/curve_group.h"
#include "effects/record_io.h"
#include "extrude/extrude_renderer.h"

RPoint2 CExtrudeSettings::DefaultLightDirection() {
  // Each component is 1/sqrt(2), about 0.7071, so the vector has length 1.
  const float k = 1.0f / std::sqrt(2.0f);
  return RPoint2(k, k);
}

CEffectSettings* CExtrudeSettings::Copy() const {
  return new (std::nothrow) CExtrudeSettings(*this);
}

void CExtrudeSettings::Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) {
  std::memset(header, 0, sizeof *header);
  *bits = nullptr;
  // The work is done on a copy. A null group, or a copy that cannot be made, leaves the zeroed
  // header and null bits.
  CCurveGroup* copy = group && *group ? (*group)->Copy() : nullptr;
  if (!copy) return;
  bool ok = true;
  // From here on, copy is whatever RebuildByContainment returned, and that is the pointer deleted
  // on failure.
  copy = copy->RebuildByContainment(&ok);
  if (!ok) {
    delete copy;
    return;
  }
  copy->NormalizeOrientation();
  // The address is passed so the renderer may replace the group; the delete frees whatever copy
  // holds afterwards.
  RenderExtrusion(&copy, this, header, bits, 0);
  delete copy;
}

bool CExtrudeSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteFloatPairLine(f, lightDirection.x, lightDirection.y) &&
         WriteFloatLine(f, extrudeDepth) && WriteUnsignedLine(f, frontColor) &&
         WriteUnsignedLine(f, extrudeBackground) && WriteUnsignedLine(f, sideColor) &&
         WriteIntLine(f, extrudeFlag) && GetView3D()->GetObjMatrix().Write(f) &&
         GetView3D()->GetViewMatrix().Write(f);
}

bool CExtrudeSettings::Read(std::FILE* f) {
  if (!ReadVersion(f, &version) || !ReadFloatPair(f, &lightDirection.x, &lightDirection.y) ||
      !ReadFloat(f, &extrudeDepth) || !ReadUnsigned(f, &frontColor)) {
    return false;
  }
  // A version 1 record has no extrudeBackground line, so the field keeps its current value.
  if (version > 1 && !ReadUnsigned(f, &extrudeBackground)) return false;
  // Seeding with the current matrices means a failure part way leaves the camera unchanged.
  CMatrix3D objMatrix = GetView3D()->GetObjMatrix();
  CMatrix3D viewMatrix = GetView3D()->GetViewMatrix();
  if (!ReadUnsigned(f, &sideColor) || !ReadInt(f, &extrudeFlag) || !objMatrix.Read(f) ||
      !viewMatrix.Read(f)) {
    return false;
  }
  GetView3D()->SetObjMatrix(objMatrix);
  GetView3D()->SetViewMatrix(viewMatrix);
  // A record read as version 1 is held as kVersion from here.
  version = kVersion;
  return true;
}
