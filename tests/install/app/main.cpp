// A program outside the source tree: it sees only the installed package
// through the umbrella header, computes with the geometry values and the 3D
// view, prints the results and fails when one of them is wrong.
#include <quillfire/quillfire.h>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("%-44s %s\n", what, ok ? "ok" : "WRONG");
  if (!ok) ++failures;
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

}  // namespace

int main() {
  // Points and a 3D matrix: rotate a quarter turn about z, then move.
  const RPoint3 x(1, 0, 0), y(0, 1, 0);
  Check(x.Cross(y) == RPoint3(0, 0, 1), "RPoint3 cross product");
  CMatrix3D m = CMatrix3D::MakeIdentity();
  m.RotateZ(std::numbers::pi_v<float> / 2);
  m.Translate(RPoint3(10, 0, 0));
  const RPoint3 p = x * m;
  std::printf("(1, 0, 0) * M = (%g, %g, %g)\n", p.x, p.y, p.z);
  Check(p == RPoint3(10, 1, 0), "CMatrix3D maps a point");
  Check((m * m.Inverse()).IsIdentity() == 1, "CMatrix3D inverse");

  // Rectangles.
  FPRect r(5, 1, 2, 4);
  r.Union(RPoint2(-1, 9));
  std::printf("rect x %g..%g  y %g..%g\n", r.xMin, r.xMax, r.yMin, r.yMax);
  Check(r.xMin == -1 && r.xMax == 5 && r.yMin == 1 && r.yMax == 9, "FPRect corners and union");

  // The 3D view: projection and the bounds of a rectangle seen at depth 250.
  CView3D view;
  const RPoint3 s = view.ObjToScreen(RPoint3(10, 10, 0));
  std::printf("ObjToScreen(10, 10, 0) = (%g, %g, %g)\n", s.x, s.y, s.z);
  Check(Near(s.x, 110) && Near(s.y, 90) && Near(s.z, 0), "CView3D projects to the screen");
  const FPRect b = view.GetProjectedRect(FPRect(-40, -20, 40, 20), 250);
  std::printf("projected x %g..%g  y %g..%g\n", b.xMin, b.xMax, b.yMin, b.yMax);
  Check(Near(b.xMin, -20) && Near(b.xMax, 20) && Near(b.yMin, -10) && Near(b.yMax, 10),
        "CView3D projected rectangle");

  return failures == 0 ? 0 : 1;
}
