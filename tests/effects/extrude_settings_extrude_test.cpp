// The extrude settings own a CExtrude: its view is the camera of the record,
// and its working group never travels with a copy.
#include <gtest/gtest.h>

#include <memory>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "effects/extrude_settings.h"
#include "text_file.h"

namespace {

// One functor serves both unique_ptr types below; each overload is a plain delete.
struct Deleter {
  void operator()(CEffectSettings* s) const { delete s; }
  void operator()(CCurveGroup* g) const { delete g; }
};

// A rotation plus a shift gives a matrix with no zero or one pattern, so defaults could not pass
// the round trip by accident.
CMatrix3D Turn(float angle, const RPoint3& shift) {
  CMatrix3D m = CMatrix3D::MakeIdentity();
  m.RotateZ(angle);
  m.Translate(shift);
  return m;
}

TEST(ExtrudeSettingsExtruder, RecordCarriesTheExtrudersView) {
  CExtrudeSettings s;
  s.extruder.GetView3D()->SetObjMatrix(Turn(0.3f, RPoint3(4, 5, 0)));
  s.extruder.GetView3D()->SetViewMatrix(Turn(-0.7f, RPoint3(-20, 8, 0)));
  // WrittenText collects what Write puts to the stream as a string, and ReadText feeds that string
  // back to Read.
  const std::string text = WrittenText([&](std::FILE* f) { return s.Write(f); });

  CExtrudeSettings back;
  ASSERT_TRUE(ReadText(text, [&](std::FILE* f) { return back.Read(f); }));
  const CView3D& v = *back.extruder.GetView3D();
  EXPECT_TRUE(v.GetObjMatrix().IsEqual(s.extruder.GetView3D()->GetObjMatrix()));
  EXPECT_TRUE(v.GetViewMatrix().IsEqual(s.extruder.GetView3D()->GetViewMatrix()));
  // The combined object-to-view matrix is checked too, so the read side must agree on it as well
  // as on both parts.
  EXPECT_TRUE(v.GetObjToViewMatrix().IsEqual(s.extruder.GetView3D()->GetObjToViewMatrix()));
}

TEST(ExtrudeSettingsExtruder, CopiesTakeTheViewButNotTheGroup) {
  // Counted before the scope so the check at its end shows that copies, assignment and extraction
  // left no block behind.
  const long before = LiveBlockCount();
  {
    CExtrudeSettings s;
    s.extruder.GetView3D()->SetViewMatrix(Turn(0.5f, RPoint3(30, 0, 0)));
    std::unique_ptr<CCurveGroup, Deleter> square(CCurveGroup::FromRect(FPRect(0, 0, 10, 10)));
    ASSERT_NE(square, nullptr);
    ASSERT_TRUE(s.extruder.SetCurveGroup(square.get()));

    std::unique_ptr<CEffectSettings, Deleter> copy(s.Copy());
    ASSERT_NE(copy, nullptr);
    auto& c = static_cast<CExtrudeSettings&>(*copy);
    EXPECT_TRUE(c.GetView3D()->GetViewMatrix().IsEqual(s.GetView3D()->GetViewMatrix()));
    // The copy takes the view but starts with no working group.
    EXPECT_EQ(c.extruder.ExtractCurveGroup(), nullptr);

    // Assigning over settings that hold a group releases it.
    ASSERT_TRUE(c.extruder.SetCurveGroup(square.get()));
    // Assignment from s, whose extruder still holds the square, must again leave the target
    // without a group.
    c = s;
    EXPECT_EQ(c.extruder.ExtractCurveGroup(), nullptr);

    // s kept its group through being copied and assigned from.
    std::unique_ptr<CCurveGroup, Deleter> held(s.extruder.ExtractCurveGroup());
    EXPECT_NE(held, nullptr);
  }
  EXPECT_EQ(LiveBlockCount(), before);
}

}  // namespace
