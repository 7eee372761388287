// Shows what the 3D view computes: the projected bounds of the back face of an
// extruded rectangle (CView3D::GetProjectedRect) at a few extrusion depths and
// view rotations, plus where the rectangle's corners land on a 640 x 480
// screen. Writes OUT_DIR/view_bounds.txt (the table, also printed) and
// OUT_DIR/view_bounds.svg (one panel per rotation, the faces at every depth).
//
//   view_bounds OUT_DIR
#include <cmath>
#include <cstdio>
#include <string>

#include "extrude/view3d.h"
#include "geometry/rect.h"

namespace {

struct Rotation {
  const char* name;
  float pitch, yaw;  // radians, applied to the view matrix as RotateX then RotateY
};

const Rotation kRotations[] = {
    {"straight on", 0.0f, 0.0f},
    {"pitched 0.35", 0.35f, 0.0f},
    {"yawed -0.5", 0.0f, -0.5f},
    {"pitched 0.3, yawed 0.45", 0.3f, 0.45f},
};
const float kDepths[] = {0.0f, 25.0f, 60.0f, 125.0f};
const char* const kColours[] = {"#1f77b4", "#2ca02c", "#ff7f0e", "#d62728"};
constexpr int kDepthCount = sizeof kDepths / sizeof kDepths[0];

CView3D MakeView(const Rotation& r) {
  CView3D view;
  view.Init(RECT{0, 0, 640, 480});
  CMatrix3D m = CMatrix3D::MakeIdentity();
  m.RotateX(r.pitch);
  m.RotateY(r.yaw);
  view.SetViewMatrix(m);
  return view;
}

// Writes to both the terminal and the text file.
void Out(std::FILE* f, const char* text) {
  std::fputs(text, stdout);
  std::fputs(text, f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: view_bounds OUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::FILE* txt = std::fopen((dir + "/view_bounds.txt").c_str(), "w");
  std::FILE* svg = std::fopen((dir + "/view_bounds.svg").c_str(), "w");
  if (!txt || !svg) {
    std::fprintf(stderr, "view_bounds: cannot write into %s\n", dir.c_str());
    if (txt) std::fclose(txt);
    if (svg) std::fclose(svg);
    return 1;
  }

  const FPRect shape(-100, -50, 100, 50);
  char line[256];
  std::snprintf(line, sizeof line,
                "Extruded rectangle x %g..%g, y %g..%g; view distance 250; viewport 640 x 480\n",
                shape.xMin, shape.xMax, shape.yMin, shape.yMax);
  Out(txt, line);

  // One SVG panel of 300 x 240 per rotation, object plane y-up, scale 1.
  const int panelW = 300, panelH = 240;
  std::fprintf(svg,
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
               "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
               panelW * 2, panelH * 2);

  int panel = 0;
  for (const Rotation& rot : kRotations) {
    const CView3D view = MakeView(rot);
    float fovH = 0, fovV = 0;
    view.GetFOV(&fovH, &fovV);
    const RPoint3 eye = view.GetEyePoint();
    std::snprintf(line, sizeof line, "\nView %s: eye (%.2f, %.2f, %.2f), FOV %.4f x %.4f rad\n", rot.name, eye.x,
                  eye.y, eye.z, fovH, fovV);
    Out(txt, line);
    Out(txt, "  depth     xMin     xMax     yMin     yMax    width   height\n");

    const int ox = (panel % 2) * panelW + panelW / 2, oy = (panel / 2) * panelH + panelH / 2 + 10;
    std::fprintf(svg, "<text x=\"%d\" y=\"%d\">%s</text>\n", (panel % 2) * panelW + 8, (panel / 2) * panelH + 16,
                 rot.name);
    RPoint2 prev[4];
    for (int d = 0; d < kDepthCount; ++d) {
      const FPRect b = view.GetProjectedRect(shape, kDepths[d]);
      std::snprintf(line, sizeof line, "  %5.0f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f\n", kDepths[d], b.xMin, b.xMax,
                    b.yMin, b.yMax, b.GetWidth(), b.GetHeight());
      Out(txt, line);
      std::fprintf(svg, "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"none\" stroke=\"%s\"/>\n",
                   ox + b.xMin, oy - b.yMax, b.GetWidth(), b.GetHeight(), kColours[d]);
      for (int c = 0; c < 4; ++c) {
        const RPoint2 p = b.GetPoint(c);
        if (d > 0)
          std::fprintf(svg, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#999\"/>\n", ox + prev[c].x,
                       oy - prev[c].y, ox + p.x, oy - p.y);
        prev[c] = p;
      }
    }
    Out(txt, "  front corners on screen:");
    for (int c = 0; c < 4; ++c) {
      const RPoint2 p = shape.GetPoint(c);
      const RPoint3 s = view.ObjToScreen(RPoint3(p.x, p.y, 0.0f));
      std::snprintf(line, sizeof line, " (%.1f, %.1f)", s.x, s.y);
      Out(txt, line);
    }
    Out(txt, "\n");
    ++panel;
  }
  for (int d = 0; d < kDepthCount; ++d)
    std::fprintf(svg, "<text x=\"%d\" y=\"%d\" fill=\"%s\">depth %g</text>\n", 8 + 90 * d, panelH * 2 - 8,
                 kColours[d], kDepths[d]);
  std::fputs("</svg>\n", svg);

  const bool ok = std::fclose(txt) == 0;
  return (std::fclose(svg) == 0 && ok) ? 0 : 1;
}
