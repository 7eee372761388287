// The extrude renderer: draws an outline as a solid extruded into depth. The
// side walls that face the viewer are Gouraud-shaded by how squarely they
// turn toward a light, the front face is flat, and the edges are optionally
// traced in a dark colour. Everything is drawn in object coordinates at four
// times the output size and box-reduced at the end.
//
// The geometry comes from CExtrude: the visible wall edges in painting order
// (farthest first) and the same edges moved to the extrusion depth. Each wall
// is filled as its own small edge set over what the walls before it left, so
// painting order resolves visibility without a depth buffer.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"
#include "extrude/view3d.h"
#include "geometry/matrix.h"
#include "geometry/point.h"
#include "geometry/rect.h"
#include "raster/scan_converter.h"

class CCurveGroup;
class CCurveSeg;
class CExtrudeSettings;

class CExtrudeRenderer : public ScanConverter {
 public:
  // Draws into the given bitmap (not owned), fitting the rectangle `fit` of
  // object coordinates into it. Takes ownership of the three groups: the
  // wall edges, their back edges (node by node) and the outline. All three
  // must be split where they turn in y.
  CExtrudeRenderer(const BITMAPINFOHEADER& header, std::uint8_t* pixels, const FPRect& fit,
                   CCurveGroup* walls, CCurveGroup* backs, CCurveGroup* outline);
  ~CExtrudeRenderer() override;

  // Takes the light, shininess, colours, edge switch, depth and view.
  void CopySettings(const CExtrudeSettings& settings);

  // Clears the bitmap, then fills each wall in order and the front face over
  // them, tracing edges when they are switched on. False when an allocation
  // failed (the picture is then incomplete).
  bool Render() override;

  // The colour of the wall along segment s at parameter t (object
  // coordinates): the side colour where the wall turns from the light, the
  // light colour where it faces it squarely, between them by the cosine
  // raised to the shininess. Opaque.
  std::uint32_t Shade(const CCurveSeg* s, float t) const;

  // The light direction the wall and back edges are split by before the
  // settings are copied in: (-1, 1) normalised.
  static RPoint2 InitialLightDirection();

 private:
  // The scan edge chain of one wall: its front and back curves (boundaries)
  // and the connectors across it. Edges to trace are copied to *traced.
  bool MakeWallEdges(const CCurveGroup* wall, const CCurveGroup* back, ScanEdge** chain,
                     ScanEdge** traced) const;
  // The coloured edges of one segment appended at *tail.
  bool AddSegmentEdges(CCurveSeg* s, ScanEdge*** tail, ScanEdge** traced, int* scanlines) const;
  // The connectors of wall segment p appended at *tail.
  bool AddConnectors(const CCurveSeg* p, int scanlines, ScanEdge*** tail, ScanEdge** traced) const;
  // One connector from p at t to the matching point at depth d; none when it
  // spans no scanline.
  bool AddConnector(const CCurveSeg* p, float t, bool boundary, bool trace, ScanEdge*** tail,
                    ScanEdge** traced) const;
  // Where the view sees the object point f moved to depth d, in object
  // coordinates.
  RPoint2 BackPoint(const RPoint2& f) const;

  // Fills the chain over what is drawn, then traces the copied edges and the
  // level straight segments of the curves given.
  bool FillAndTrace(ScanEdge* chain, ScanEdge* traced, const CCurveGroup* curves,
                    const CCurveGroup* more);
  bool DrawWall(CCurveGroup* wall, CCurveGroup* back);
  bool DrawFrontFace();

  // Edge drawing, in the edge colour.
  void TraceEdge(ScanEdge* e);
  void TraceLevelSegments(const CCurveGroup* curves);
  void PlotBlock(long x, long y);

  float depth_ = 0.0f;
  CView3D view_;
  CMatrix backToObject_;  // 2D part of the inverse object-to-view matrix
  RPoint2 lightDirection_ = InitialLightDirection();
  float shininess_ = 1.0f;
  CCurveGroup* walls_;
  CCurveGroup* backs_;
  CCurveGroup* outline_;
  FPRect fitRect_;
  CMatrix fit_;  // object coordinates to bitmap pixels
  std::uint32_t frontColor_ = 0, sideColor_ = 0, edgeColor_ = 0, lightColor_ = 0;
  int drawEdges_ = 0;
};

// Renders the extrusion of the outline *group with the settings' depth,
// light, colours and view into a new bitmap (*bits null when nothing could be
// made). The group must be nested by containment and oriented. At four times
// the size when keepLarge is set, else at one pixel per unit. On success
// *group is replaced (the old group destroyed) by the visible wall edges
// followed by their back edges; otherwise it is unchanged. Nothing is drawn
// for a depth that is negative or not finite, or a view distance that is not
// a finite positive number: the back face would not lie behind the front.
void RenderExtrusion(CCurveGroup** group, CExtrudeSettings* settings, BITMAPINFOHEADER* header,
                     std::uint8_t** bits, int keepLarge);
