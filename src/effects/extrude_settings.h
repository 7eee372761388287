// Extrude: the shape as a shaded solid extruded away from the viewer and seen
// through a perspective camera.
//
// The camera is held here as the CView3D whose object and view matrices the
// record stores. The extruded-solid builder (CExtrude, extrude/extrude.h) is
// to take its place as the `extruder` member owning that view; GetView3D is
// the one way the rest of the code reaches the camera, so that change stays
// inside this class.
#pragma once

#include "effects/effect_settings.h"
#include "extrude/view3d.h"
#include "geometry/point.h"

class CExtrudeSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 2;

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

  CView3D* GetView3D() { return &view_; }
  const CView3D* GetView3D() const { return &view_; }

  int GetTypeID() const override { return kExtrudeEffect; }
  // Copies the parameters and the camera's matrices.
  CEffectSettings* Copy() const override;
  // The record ends with the camera's object matrix, then its view matrix.
  bool Write(std::FILE* f) const override;
  // extrudeBackground is in records from version 2 on.
  bool Read(std::FILE* f) override;

 private:
  CView3D view_;
};
