// Extrude: the shape as a shaded solid extruded away from the viewer and seen
// through a perspective camera.
//
// The extruded-solid builder `extruder` owns the camera; the record stores
// its view's object and view matrices. The builder's working group belongs
// to this object alone: copies take the camera only.
#pragma once

#include "effects/effect_settings.h"
#include "extrude/extrude.h"
#include "geometry/point.h"

class CExtrudeSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 2;

  CExtrude extruder;
  RPoint2 lightDirection = DefaultLightDirection();  // unit length
  float extrudeDepth = 50.0f;
  std::uint32_t frontColor = 0xFF000080;
  std::uint32_t extrudeBackground = 0xFFFFFFFF;  // flattening colour of this effect
  float shininess = 3.0f;                         // not in the record
  std::int32_t extrudeFlag = 0;
  std::uint32_t sideColor = 0xFFC0C0C0;
  std::int32_t drawEdges = 1;                     // not in the record
  std::uint32_t edgeColor = 0xFF000000;           // not in the record
  std::uint32_t lightColor = 0xFFFFFFFF;          // not in the record

  CExtrudeSettings() { version = kVersion; }

  // (1, 1) normalised.
  static RPoint2 DefaultLightDirection();

  CView3D* GetView3D() { return extruder.GetView3D(); }
  const CView3D* GetView3D() const { return extruder.GetView3D(); }

  int GetTypeID() const override { return kExtrudeEffect; }
  // Renders the extrusion of a copy of *group, nested by containment and
  // oriented; *group itself is not changed.
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override;
  int CanRender() const override { return 1; }
  // Copies the parameters and the camera; the copy's extruder holds no group.
  CEffectSettings* Copy() const override;
  // The record ends with the camera's object matrix, then its view matrix.
  bool Write(std::FILE* f) const override;
  // extrudeBackground is in records from version 2 on.
  bool Read(std::FILE* f) override;
};
