/*
 * Converts looks between memory and JSON. Each effect type has a table of JsonField entries: a
 * name, a value kind, and a function giving the field's address in a settings object. The writer
 * walks these tables to emit one object per effect; the reader looks each key up in the same table
 * and stores through the same address. Read errors throw JsonError carrying the path of the bad
 * value, and LookFromJson turns that into the message. Effects are linked into their list before
 * their fields are read, so a throw part way releases what was read.
 */
#include "cli/look_json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <nlohmann/json.hpp>

#include "cli/colour_arg.h"
#include "cli/effect_fields.h"
#include "cli/look_input.h"
#include "cli/settings_member.h"
#include "effects/background_settings.h"
#include "effects/bevel_settings.h"
#include "effects/blur_settings.h"
#include "effects/branch_settings.h"
#include "effects/contour_gradient_settings.h"
#include "effects/effect_list.h"
#include "effects/extrude_settings.h"
#include "effects/highlight_settings.h"
#include "effects/lens_flare_element.h"
#include "effects/lens_flare_settings.h"
#include "effects/marble_settings.h"
#include "effects/noise_settings.h"
#include "effects/offset_settings.h"
#include "effects/outline_settings.h"
#include "effects/record_io.h"
#include "effects/shadow_settings.h"
#include "effects/star_settings.h"
#include "effects/tag_settings.h"

using Json = nlohmann::ordered_json;

namespace {

// Brackets nested deeper than this are refused before parsing; it bounds
// the effect-list nesting the reader and writer walk as well.
constexpr int kMaxJsonDepth = 64;

// ------------------------------------------------------------ values ---

// A float as the shortest decimal that reads back to the same float, held
// as a JSON number.
Json FloatJson(float v) {
  char buf[32];
  // to_chars without a precision gives the shortest text that reads back to the same float. For
  // example, 0.1f becomes "0.1", and reading that as a double writes 0.1 rather than the float's
  // exact 0.100000001490116.
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

Json ColourJson(std::uint32_t c) {
  char buf[10];
  static const char kHex[] = "0123456789abcdef";
  buf[0] = '#';
  // Channels are taken from the low byte up: 0xFF336699 is written "#996633ff", with red as the
  // low byte and alpha as the high byte.
  for (int channel = 0; channel < 4; ++channel) {  // red, green, blue, alpha
    int v = int(c >> (8 * channel)) & 0xFF;
    buf[1 + 2 * channel] = kHex[v >> 4];
    buf[2 + 2 * channel] = kHex[v & 15];
  }
  buf[9] = 0;
  return std::string(buf);
}

// Where a value sits in the document, for messages: "effects[2].width".
struct Place {
  std::string path;
  // Field and Item return new places and leave the caller's unchanged. For example,
  // {"effects"}.Item(2).Field("width") is "effects[2].width".
  Place Field(const std::string& name) const { return {path + "." + name}; }
  Place Item(std::size_t i) const { return {path + "[" + std::to_string(i) + "]"}; }
};

// Raised by the reader with the message; caught at the top.
struct JsonError {
  std::string message;
};

// Every read error goes through here; the throw unwinds through the nested readers to the catch in
// LookFromJson.
[[noreturn]] void Fail(const Place& at, const std::string& what) { throw JsonError{at.path + ": " + what}; }

float ReadFloatValue(const Json& v, const Place& at) {
  if (!v.is_number()) Fail(at, "expected a number");
  double d = v.get<double>();
  // The test is negated so that a value failing both comparisons is refused as well; the accepted
  // range is ±3.4e38.
  if (!(d >= -3.4e38 && d <= 3.4e38)) Fail(at, "number out of the float range");
  return float(d);
}

std::int32_t ReadIntValue(const Json& v, const Place& at) {
  // Numbers written with a fraction or exponent, such as 3.0 or 1e3, are not integers here. The
  // value is taken as 64 bits so that 3000000000 fails the range test instead of wrapping.
  if (!v.is_number_integer()) Fail(at, "expected a whole number");
  std::int64_t i = v.get<std::int64_t>();
  if (i < INT32_MIN || i > INT32_MAX) Fail(at, "whole number out of range");
  return std::int32_t(i);
}

std::uint32_t ReadColourValue(const Json& v, const Place& at) {
  std::uint32_t c = 0;
  // A non-string value and a string that ParseColourArg rejects fail with the same message.
  if (!v.is_string() || !ParseColourArg(v.get<std::string>().c_str(), &c))
    Fail(at, "expected a colour (\"#rrggbb\" or \"#rrggbbaa\")");
  return c;
}

const Json& ArrayOf(const Json& v, std::size_t low, std::size_t high, const Place& at) {
  // When low equals high, the message reads "exactly N", for example 2 values for a point. The
  // array is returned unchanged.
  if (!v.is_array() || v.size() < low || v.size() > high) {
    Fail(at, low == high ? "expected an array of " + std::to_string(low) + " values"
                         : "expected an array of " + std::to_string(low) + " to " +
                               std::to_string(high) + " values");
  }
  return v;
}

// ------------------------------------------------------- field tables ---

enum class Kind { kInt, kColour, kFloat, kPoint2, kPoint3, kName, kRamp, kList, kMatrices, kFlare };

// The address function maps a settings object to the member's storage. FieldJson and ReadField
// cast that address back according to kind, so a table entry's kind must match its member's type.
struct JsonField {
  const char* name;
  Kind kind;
  void* (*address)(CEffectSettings*);
};

// Kinds that need the whole object (ramp, matrices, flare elements) use the object itself as the
// address and cast it by effect type.
void* Itself(CEffectSettings* s) { return s; }

template <auto Member>
constexpr JsonField F(const char* name, Kind kind) {
  // The member pointer is a template argument, so each table entry holds a plain function pointer
  // to the MemberAddress instance for that member.
  return {name, kind, &MemberAddress<Member>};
}

// A ramp: the stops of a contour gradient or marble settings object.
struct RampRef {
  std::uint32_t* colors;
  float* positions;
  std::int32_t* count;
};
template <class C>
RampRef RampOf(CEffectSettings* s) {
  // s must really be a C; RampFor picks C from the type id.
  auto* c = static_cast<C*>(s);
  return {c->colors, c->positions, &c->count};
}

using K = Kind;
// Each table gives the order the writer emits fields in. The reader accepts the keys in any order
// and leaves absent ones at their defaults.
const JsonField kContourGradient[] = {{"ramp", K::kRamp, &Itself}};
const JsonField kMarble[] = {F<&CMarbleSettings::turbulence>("turbulence", K::kFloat),
                             F<&CMarbleSettings::speed>("speed", K::kFloat),
                             F<&CMarbleSettings::angle>("angle", K::kFloat),
                             {"ramp", K::kRamp, &Itself}};
const JsonField kNoise[] = {F<&CNoiseSettings::color>("color", K::kColour),
                            F<&CNoiseSettings::amount>("amount", K::kFloat),
                            F<&CNoiseSettings::applyType>("applyType", K::kInt)};
const JsonField kOutline[] = {F<&COutlineSettings::color>("color", K::kColour),
                              F<&COutlineSettings::width>("width", K::kInt),
                              F<&COutlineSettings::placement>("placement", K::kInt)};
const JsonField kBlur[] = {F<&CBlurSettings::objectColor>("objectColor", K::kColour),
                           F<&CBlurSettings::fadeColor>("fadeColor", K::kColour),
                           F<&CBlurSettings::width>("width", K::kInt),
                           F<&CBlurSettings::blendAlpha>("blendAlpha", K::kInt),
                           F<&CBlurSettings::returnShape>("returnShape", K::kInt)};
const JsonField kHighlight[] = {F<&CHighlightSettings::color>("color", K::kColour),
                                F<&CHighlightSettings::size>("size", K::kFloat),
                                F<&CHighlightSettings::lightPosition>("lightPosition", K::kPoint2),
                                F<&CHighlightSettings::shininess>("shininess", K::kFloat),
                                F<&CHighlightSettings::applyType>("applyType", K::kInt)};
// Branch children and tag effects are kList fields, so reading and writing recurse into them, one
// nesting level deeper.
const JsonField kBranch[] = {F<&CBranchSettings::name>("name", K::kName),
                             F<&CBranchSettings::children>("children", K::kList)};
const JsonField kBevel[] = {F<&CBevelSettings::option1>("option1", K::kInt),
                            F<&CBevelSettings::lightVector>("lightVector", K::kPoint3),
                            F<&CBevelSettings::spare1>("spare1", K::kFloat),
                            F<&CBevelSettings::spare2>("spare2", K::kFloat),
                            F<&CBevelSettings::size>("size", K::kFloat),
                            F<&CBevelSettings::color>("color", K::kColour),
                            F<&CBevelSettings::shininess>("shininess", K::kFloat),
                            F<&CBevelSettings::applyType>("applyType", K::kInt),
                            F<&CBevelSettings::option3>("option3", K::kInt)};
const JsonField kShadow[] = {F<&CShadowSettings::objectColor>("objectColor", K::kColour),
                             F<&CShadowSettings::fadeColor>("fadeColor", K::kColour),
                             F<&CShadowSettings::width>("width", K::kInt),
                             F<&CShadowSettings::blendAlpha>("blendAlpha", K::kInt),
                             F<&CShadowSettings::extra>("extra", K::kInt),
                             F<&CShadowSettings::softness>("softness", K::kFloat),
                             F<&CShadowSettings::falloff>("falloff", K::kFloat)};
const JsonField kLensFlare[] = {F<&CLensFlareSettings::angle>("angle", K::kFloat),
                                F<&CLensFlareSettings::referenceSize>("referenceSize", K::kInt),
                                F<&CLensFlareSettings::applyType>("applyType", K::kInt),
                                {"elements", K::kFlare, &Itself}};
const JsonField kTag[] = {F<&CTagSettings::name>("name", K::kName),
                          F<&CTagSettings::layer>("layer", K::kInt),
                          F<&CTagSettings::merge>("merge", K::kInt),
                          F<&CTagSettings::effects>("effects", K::kList)};
const JsonField kExtrude[] = {F<&CExtrudeSettings::lightDirection>("lightDirection", K::kPoint2),
                              F<&CExtrudeSettings::extrudeDepth>("extrudeDepth", K::kFloat),
                              F<&CExtrudeSettings::frontColor>("frontColor", K::kColour),
                              F<&CExtrudeSettings::extrudeBackground>("extrudeBackground", K::kColour),
                              F<&CExtrudeSettings::sideColor>("sideColor", K::kColour),
                              F<&CExtrudeSettings::extrudeFlag>("extrudeFlag", K::kInt),
                              {"matrices", K::kMatrices, &Itself}};
const JsonField kStar[] = {F<&CStarSettings::density>("density", K::kFloat),
                           F<&CStarSettings::starSize>("starSize", K::kFloat),
                           F<&CStarSettings::starSpare>("starSpare", K::kInt),
                           F<&CStarSettings::rayLength>("rayLength", K::kInt),
                           F<&CStarSettings::starWeight>("starWeight", K::kFloat),
                           F<&CStarSettings::color>("color", K::kColour)};
const JsonField kOffset[] = {F<&COffsetSettings::distance>("distance", K::kFloat)};

// A half-open range over one table; the default, with both pointers null, is an empty range.
struct FieldList {
  const JsonField* begin = nullptr;
  const JsonField* end = nullptr;
};
template <std::size_t N>
constexpr FieldList Fields(const JsonField (&f)[N]) {
  return {f, f + N};
}

// The fields of each effect type id, in record order; the raster mark has none.
FieldList FieldsOf(int typeId) {
  // Ids not listed here, the raster mark among them, get an empty range. Such an effect is written
  // with its name only, and any key given for it is refused when read.
  switch (typeId) {
    case kContourGradientEffect: return Fields(kContourGradient);
    case kMarbleEffect: return Fields(kMarble);
    case kNoiseEffect: return Fields(kNoise);
    case kOutlineEffect: return Fields(kOutline);
    case kBlurEffect: return Fields(kBlur);
    case kHighlightEffect: return Fields(kHighlight);
    case kBranchEffect: return Fields(kBranch);
    case kBevelEffect: return Fields(kBevel);
    case kShadowEffect: return Fields(kShadow);
    case kLensFlareEffect: return Fields(kLensFlare);
    case kTagEffect: return Fields(kTag);
    case kExtrudeEffect: return Fields(kExtrude);
    case kStarEffect: return Fields(kStar);
    case kOffsetEffect: return Fields(kOffset);
    default: return {};
  }
}

// The JSON name of an effect type: its command-line name, or branch, tag
// and raster for the containers.
const char* JsonEffectName(int typeId) {
  // Command-line names are tried first; the containers need the names below because
  // CommandEffectName returns null for them.
  if (const char* name = CommandEffectName(typeId)) return name;
  switch (typeId) {
    case kBranchEffect: return "branch";
    case kTagEffect: return "tag";
    case kRasterEffect: return "raster";
    default: return nullptr;
  }
}

int TypeIdOfName(const std::string& name) {
  // Every id is tried in turn and the first match wins. -1 means no type has this name, and
  // ReadEffect then refuses the effect.
  for (int id = 0; id < kEffectTypeCount; ++id) {
    const char* n = JsonEffectName(id);
    if (n && name == n) return id;
  }
  return -1;
}

RampRef RampFor(CEffectSettings* s) {
  // Only the contour-gradient and marble tables hold a kRamp field, so any type other than marble
  // here is a contour gradient.
  return s->GetTypeID() == kMarbleEffect ? RampOf<CMarbleSettings>(s)
                                         : RampOf<CContourGradientSettings>(s);
}

Json MatrixJson(const CMatrix3D& m) {
  // Twelve numbers: the nine of the 3x3 part row by row, then translation x, y and z. MatrixFrom
  // reads them back in the same order.
  Json a = Json::array();
  for (auto& row : m.m)
    for (float v : row) a.push_back(FloatJson(v));
  for (float v : {m.trans.x, m.trans.y, m.trans.z}) a.push_back(FloatJson(v));
  return a;
}

CMatrix3D MatrixFrom(const Json& v, const Place& at) {
  ArrayOf(v, 12, 12, at);
  CMatrix3D m;
  for (int i = 0; i < 9; ++i) m.m[i / 3][i % 3] = ReadFloatValue(v[i], at.Item(i));
  m.trans = RPoint3(ReadFloatValue(v[9], at.Item(9)), ReadFloatValue(v[10], at.Item(10)),
                    ReadFloatValue(v[11], at.Item(11)));
  return m;
}

// --------------------------------------------------------------- writer ---

Json ListJson(const CEffectSettings* list, int depth);

// The per-ray attributes of a primary flare, by name, and their arrays.
const char* const kRayNames[6] = {"angle", "width", "widthDeviation", "lengthDeviation",
                                  "brightness", "secondBrightness"};
float* RayValues(CPrimaryFlare* p, int k) {
  // The arrays are in the order of kRayNames, so index k names and addresses the same attribute; k
  // must be 0 to 5.
  float* arrays[6] = {p->rayAngles, p->rayWidths, p->rayWidthDeviations, p->rayLengthDeviations,
                      p->rayBrightness, p->raySecondBrightness};
  return arrays[k];
}

Json ElementJson(const CLensFlareSettings& s, int i) {
  const CFlareElement* e = s.elements[i];
  Json j;
  // Each element gets kind, position, scale, width, height and tint. Kind 0 adds the primary
  // flare's fields and rays; every other kind adds halo fields.
  j["kind"] = s.kinds[i];
  j["position"] = FloatJson(s.positions[i]);
  j["scale"] = FloatJson(s.scales[i]);
  j["width"] = e->width;
  j["height"] = e->height;
  j["tint"] = ColourJson(e->tint);
  if (e->kind == 0) {
    // The const_cast is there only because RayValues takes a non-const flare; the values are only
    // read.
    auto* p = const_cast<CPrimaryFlare*>(static_cast<const CPrimaryFlare*>(e));
    j["variability"] = FloatJson(p->variability);
    j["rayWidth"] = FloatJson(p->rayWidth);
    j["brightness"] = FloatJson(p->brightness);
    Json rays = Json::array();
    // One JSON object per ray, up to rayCount, each holding all six attributes.
    for (int r = 0; r < p->rayCount; ++r) {
      Json ray;
      for (int k = 0; k < 6; ++k) ray[kRayNames[k]] = FloatJson(RayValues(p, k)[r]);
      rays.push_back(ray);
    }
    j["rays"] = rays;
  } else {
    auto* h = static_cast<const CFlareHalo*>(e);
    j["dropoff"] = FloatJson(h->dropoff);
    j["brightness"] = FloatJson(h->brightness);
  }
  return j;
}

Json FieldJson(const JsonField& f, CEffectSettings* s, int depth) {
  void* p = f.address(s);
  // Each kind returns from the switch; the null after it is reached only by a kind outside the
  // enum.
  switch (f.kind) {
    case Kind::kInt: return *static_cast<std::int32_t*>(p);
    case Kind::kColour: return ColourJson(*static_cast<std::uint32_t*>(p));
    case Kind::kFloat: return FloatJson(*static_cast<float*>(p));
    case Kind::kPoint2: {
      auto* v = static_cast<RPoint2*>(p);
      return Json::array({FloatJson(v->x), FloatJson(v->y)});
    }
    case Kind::kPoint3: {
      auto* v = static_cast<RPoint3*>(p);
      return Json::array({FloatJson(v->x), FloatJson(v->y), FloatJson(v->z)});
    }
    case Kind::kName: return std::string(static_cast<const char*>(p));
    case Kind::kRamp: {
      RampRef r = RampFor(s);
      Json stops = Json::array();
      // Only the first count stops are written, each as {position, color}.
      for (int i = 0; i < *r.count; ++i)
        stops.push_back({{"position", FloatJson(r.positions[i])}, {"color", ColourJson(r.colors[i])}});
      return stops;
    }
    // A nested list is written one level deeper, and ListJson compares that depth with
    // kMaxEffectListNesting.
    case Kind::kList: return ListJson(*static_cast<CEffectSettings**>(p), depth + 1);
    case Kind::kMatrices: {
      // The matrices live in the settings' CView3D rather than in a member, so they are written
      // through its accessors as {object, view}.
      CView3D* view = static_cast<CExtrudeSettings*>(s)->GetView3D();
      return {{"object", MatrixJson(view->GetObjMatrix())}, {"view", MatrixJson(view->GetViewMatrix())}};
    }
    case Kind::kFlare: {
      auto* flare = static_cast<CLensFlareSettings*>(s);
      Json elements = Json::array();
      // Elements 0 to count-1 are written in order.
      for (int i = 0; i < flare->count; ++i) elements.push_back(ElementJson(*flare, i));
      return elements;
    }
  }
  return nullptr;
}

Json EffectJson(const CEffectSettings* s, int depth) {
  Json j;
  const char* name = JsonEffectName(s->GetTypeID());
  // A type without a JSON name is still written, with the effect name "unknown".
  j["effect"] = name ? name : "unknown";
  FieldList fields = FieldsOf(s->GetTypeID());
  for (const JsonField* f = fields.begin; f != fields.end; ++f)
    j[f->name] = FieldJson(*f, const_cast<CEffectSettings*>(s), depth);
  return j;
}

Json ListJson(const CEffectSettings* list, int depth) {
  Json a = Json::array();
  // Past the nesting limit, a list is written as empty rather than recursed into. For example, a
  // branch at depth kMaxEffectListNesting writes its children as [].
  if (depth > kMaxEffectListNesting) return a;
  for (const CEffectSettings* s = list; s; s = s->next) a.push_back(EffectJson(s, depth));
  return a;
}

Json BackgroundJson(const CBackgroundSettings& b) {
  Json j;
  j["kind"] = b.kind;
  j["color"] = ColourJson(b.color);
  j["boundaryWidth"] = b.boundaryWidth;
  j["boundaryHeight"] = b.boundaryHeight;
  // The background's effects start at depth 1, the depth ReadBackground reads them at.
  j["effects"] = ListJson(b.effects, 1);
  return j;
}

// --------------------------------------------------------------- reader ---

CEffectSettings* ReadList(const Json& v, const Place& at, int depth);

void ReadElement(const Json& v, CLensFlareSettings* flare, int i, const Place& at) {
  if (!v.is_object()) Fail(at, "expected an object");
  if (!v.contains("kind")) Fail(at, "missing \"kind\"");
  // The kind must be read first because it decides which element is created and which keys are
  // allowed.
  const int kind = ReadIntValue(v["kind"], at.Field("kind"));
  // Kinds outside 0 to 16 are refused before NewFlareElement is asked for one.
  if (kind < 0 || kind > 16) Fail(at.Field("kind"), "element kind out of range 0..16");
  CFlareElement* e = NewFlareElement(kind);
  if (!e) Fail(at, "out of memory");
  flare->elements[i] = e;
  flare->kinds[i] = kind;
  // count is raised as soon as the element is stored, so the element is counted in the flare
  // before any of its own fields can fail.
  flare->count = i + 1;
  // Kind 0 is handled as a primary flare and every other kind as a halo, so exactly one of primary
  // and halo is set.
  auto* primary = kind == 0 ? static_cast<CPrimaryFlare*>(e) : nullptr;
  auto* halo = kind == 0 ? nullptr : static_cast<CFlareHalo*>(e);
  // Keys are applied in the object's order. A key that belongs to the other element kind, such as
  // "rays" on a halo, falls through to the unknown-field error.
  for (auto& [key, value] : v.items()) {
    Place here = at.Field(key);
    if (key == "kind") continue;
    else if (key == "position") flare->positions[i] = ReadFloatValue(value, here);
    else if (key == "scale") flare->scales[i] = ReadFloatValue(value, here);
    else if (key == "width") e->width = ReadIntValue(value, here);
    else if (key == "height") e->height = ReadIntValue(value, here);
    else if (key == "tint") e->tint = ReadColourValue(value, here);
    else if (key == "brightness") (primary ? primary->brightness : halo->brightness) = ReadFloatValue(value, here);
    else if (primary && key == "variability") primary->variability = ReadFloatValue(value, here);
    else if (primary && key == "rayWidth") primary->rayWidth = ReadFloatValue(value, here);
    else if (primary && key == "rays") {
      ArrayOf(value, 0, kMaxFlareRays, here);
      // rayCount comes from the array's length. Attributes a ray leaves out keep whatever the
      // arrays already held at that index.
      primary->rayCount = std::int32_t(value.size());
      for (std::size_t r = 0; r < value.size(); ++r) {
        Place ray = here.Item(r);
        if (!value[r].is_object()) Fail(ray, "expected an object");
        for (auto& [rayKey, rayValue] : value[r].items()) {
          int k = 0;
          while (k < 6 && rayKey != kRayNames[k]) ++k;
          if (k == 6) Fail(ray, "unknown field '" + rayKey + "'");
          RayValues(primary, k)[r] = ReadFloatValue(rayValue, ray.Field(rayKey));
        }
      }
    } else if (halo && key == "dropoff") halo->dropoff = ReadFloatValue(value, here);
    else Fail(at, "unknown field '" + key + "'");
  }
}

void ReadField(const JsonField& f, const Json& v, CEffectSettings* s, const Place& at, int depth) {
  void* p = f.address(s);
  switch (f.kind) {
    case Kind::kInt: *static_cast<std::int32_t*>(p) = ReadIntValue(v, at); return;
    case Kind::kColour: *static_cast<std::uint32_t*>(p) = ReadColourValue(v, at); return;
    case Kind::kFloat: *static_cast<float*>(p) = ReadFloatValue(v, at); return;
    case Kind::kPoint2: {
      ArrayOf(v, 2, 2, at);
      *static_cast<RPoint2*>(p) = RPoint2(ReadFloatValue(v[0], at.Item(0)), ReadFloatValue(v[1], at.Item(1)));
      return;
    }
    case Kind::kPoint3: {
      ArrayOf(v, 3, 3, at);
      *static_cast<RPoint3*>(p) = RPoint3(ReadFloatValue(v[0], at.Item(0)), ReadFloatValue(v[1], at.Item(1)),
                                          ReadFloatValue(v[2], at.Item(2)));
      return;
    }
    case Kind::kName: {
      if (!v.is_string()) Fail(at, "expected a string");
      const std::string name = v.get<std::string>();
      // The length test leaves room for the terminating null that strcpy writes into the member.
      if (name.empty() || name.size() >= kSettingsNameSize) Fail(at, "name must have 1 to 255 characters");
      // Blanks, line breaks and nul are refused, so the name is one whitespace-free word.
      for (char c : name)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0') Fail(at, "name must be one word");
      std::strcpy(static_cast<char*>(p), name.c_str());
      return;
    }
    case Kind::kRamp: {
      // Stops are written over the existing ones. count is set only after every stop has parsed,
      // so a throw part way leaves the old count.
      ArrayOf(v, 0, kMaxRampStops, at);
      RampRef r = RampFor(s);
      for (std::size_t i = 0; i < v.size(); ++i) {
        Place stop = at.Item(i);
        // A stop must have exactly these two keys; a third key is refused.
        if (!v[i].is_object() || v[i].size() != 2 || !v[i].contains("position") || !v[i].contains("color"))
          Fail(stop, "expected {\"position\": number, \"color\": colour}");
        r.positions[i] = ReadFloatValue(v[i]["position"], stop.Field("position"));
        r.colors[i] = ReadColourValue(v[i]["color"], stop.Field("color"));
      }
      *r.count = std::int32_t(v.size());
      return;
    }
    case Kind::kList: {
      auto** list = static_cast<CEffectSettings**>(p);
      // The list already in the field is released, then replaced by the list read. ReadList
      // releases its own partial list when it throws.
      DeleteEffectList(list);
      *list = ReadList(v, at, depth + 1);
      return;
    }
    case Kind::kMatrices: {
      // Both keys are required and no others are allowed; each matrix must be 12 numbers, checked
      // by MatrixFrom.
      if (!v.is_object() || v.size() != 2 || !v.contains("object") || !v.contains("view"))
        Fail(at, "expected {\"object\": [12 numbers], \"view\": [12 numbers]}");
      CView3D* view = static_cast<CExtrudeSettings*>(s)->GetView3D();
      // The object matrix is set before the view matrix is read, so a bad view matrix leaves the
      // object matrix already changed.
      view->SetObjMatrix(MatrixFrom(v["object"], at.Field("object")));
      view->SetViewMatrix(MatrixFrom(v["view"], at.Field("view")));
      return;
    }
    case Kind::kFlare: {
      auto* flare = static_cast<CLensFlareSettings*>(s);
      ArrayOf(v, 0, kMaxFlareElements, at);
      // The elements given replace the default ones.
      for (int i = 0; i < flare->count; ++i) {
        delete flare->elements[i];
        flare->elements[i] = nullptr;
      }
      flare->count = 0;
      for (std::size_t i = 0; i < v.size(); ++i) ReadElement(v[i], flare, int(i), at.Item(i));
      return;
    }
  }
}

// Builds one effect; it is linked into the list being read before its
// fields are read, so that it is destroyed with the list on an error.
void ReadEffect(const Json& v, CEffectSettings** link, const Place& at, int depth) {
  if (!v.is_object()) Fail(at, "expected an effect object");
  if (!v.contains("effect") || !v["effect"].is_string()) Fail(at, "missing \"effect\" name");
  const std::string name = v["effect"].get<std::string>();
  const int typeId = TypeIdOfName(name);
  if (typeId < 0) Fail(at.Field("effect"), "unknown effect '" + name + "'");
  CEffectSettings* s = NewEffectSettings(typeId);
  if (!s) Fail(at, "out of memory");
  *link = s;
  FieldList fields = FieldsOf(typeId);
  // Fields absent from the JSON keep the defaults NewEffectSettings gave. A key missing from the
  // type's table fails, for example "width" on an offset effect.
  for (auto& [key, value] : v.items()) {
    if (key == "effect") continue;
    const JsonField* f = fields.begin;
    while (f != fields.end && key != f->name) ++f;
    if (f == fields.end) Fail(at, "unknown field '" + key + "' of " + name);
    ReadField(*f, value, s, at.Field(key), depth);
  }
  std::string why;
  // next is restored before any Fail, so the effects after this one stay linked and are released
  // with the list.
  CEffectSettings* after = s->next;
  s->next = nullptr;  // checks this object alone
  bool inRange = CheckEffectValues(s, &why);
  s->next = after;
  if (!inRange) Fail(at, why);
}

// A list whose objects are released when reading fails part way.
struct ListUnderConstruction {
  CEffectSettings* head = nullptr;
  ~ListUnderConstruction() { DeleteEffectList(&head); }
};

CEffectSettings* ReadList(const Json& v, const Place& at, int depth) {
  // The depth test comes before the type test, so a list nested too deeply fails even when it is
  // empty.
  if (depth > kMaxEffectListNesting) Fail(at, "effect lists nested too deeply");
  if (!v.is_array()) Fail(at, "expected an array of effects");
  ListUnderConstruction list;
  CEffectSettings** link = &list.head;
  for (std::size_t i = 0; i < v.size(); ++i) {
    ReadEffect(v[i], link, at.Item(i), depth);
    // link always points at the last effect's next pointer, so effects are appended in their JSON
    // order.
    link = &(*link)->next;
  }
  // The guard's copy of the head is cleared so that its destructor leaves the finished list alone.
  CEffectSettings* head = list.head;
  list.head = nullptr;
  return head;
}

void ReadBackground(const Json& v, CBackgroundSettings* b, const Place& at) {
  if (!v.is_object()) Fail(at, "expected a background object");
  for (auto& [key, value] : v.items()) {
    Place here = at.Field(key);
    // Keys may come in any order and absent ones keep their defaults; all values are range-checked
    // together once the loop ends.
    if (key == "kind") b->kind = ReadIntValue(value, here);
    else if (key == "color") b->color = ReadColourValue(value, here);
    else if (key == "boundaryWidth") b->boundaryWidth = ReadIntValue(value, here);
    else if (key == "boundaryHeight") b->boundaryHeight = ReadIntValue(value, here);
    else if (key == "effects") {
      DeleteEffectList(&b->effects);
      // Background effects start at depth 1, one level inside the look.
      b->effects = ReadList(value, here, 1);
    } else {
      Fail(at, "unknown field '" + key + "' of the background");
    }
  }
  std::string why;
  if (!CheckBackgroundValues(*b, &why)) Fail(at, why);
}

// The deepest bracket nesting of the text outside strings.
int BracketDepth(const std::string& text) {
  // Only brackets outside strings count. A backslash skips the next character, so an escaped quote
  // does not end a string. For example, "[[{}]]" gives 3.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

bool LooksLikeJson(const std::string& text) {
  for (char c : text) {
    // Only the four JSON white-space characters are skipped; the first other character decides,
    // and blank or empty text is not JSON.
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    return c == '{';
  }
  return false;
}

std::string LookToJson(const CEffectSettings* list, const CBackgroundSettings* background,
                       int deleteOriginal) {
  Json j;
  // deleteOriginal and background are written only when a background is given; a plain look writes
  // just "effects".
  if (background) {
    j["deleteOriginal"] = deleteOriginal;
    j["background"] = BackgroundJson(*background);
  }
  j["effects"] = ListJson(list, 0);
  // Two-space indentation and a trailing newline, for printing to a terminal.
  return j.dump(2) + "\n";
}

bool LookFromJson(const std::string& text, LoadedLook* look, std::string* error) {
  // The depth is checked on the raw text before the parser builds anything from it.
  if (BracketDepth(text) > kMaxJsonDepth) {
    *error = "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
    return false;
  }
  Json j;
  try {
    j = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The library's message names the line and column.
    std::string what = e.what();
    // The library message is kept from "at line" onward, or whole when that phrase is absent.
    std::size_t at = what.find("at line");
    *error = "not valid JSON " + (at == std::string::npos ? what : what.substr(at));
    return false;
  } catch (const Json::out_of_range&) {
    // A number beyond a double, such as 1e400: the parser stops on it.
    *error = "not valid JSON: a number too large to read";
    return false;
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
    return false;
  }
  // Read errors arrive as JsonError carrying the place. Any other std::exception from building
  // values is reported with its own text.
  try {
    Place root{"look"};
    if (!j.is_object()) Fail(root, "expected an object with \"effects\"");
    // Top-level keys are checked before anything is read, so a misspelt key fails even when the
    // rest of the look is valid.
    for (auto& [key, value] : j.items()) {
      if (key != "effects" && key != "background" && key != "deleteOriginal")
        Fail(root, "unknown field '" + key + "'");
    }
    if (!j.contains("effects")) Fail(root, "missing \"effects\"");
    if (j.contains("deleteOriginal")) {
      int flag = ReadIntValue(j["deleteOriginal"], {"deleteOriginal"});
      // Only 0 and 1 are accepted. When the key is absent, look->deleteOriginal keeps whatever
      // value it held.
      if (flag != 0 && flag != 1) Fail({"deleteOriginal"}, "expected 0 or 1");
      look->deleteOriginal = flag;
    }
    if (j.contains("background")) {
      // The background is attached to the look before it is read, so on a failure the look already
      // holds the partly read background.
      look->background = new (std::nothrow) CBackgroundSettings;
      if (!look->background) Fail(root, "out of memory");
      ReadBackground(j["background"], look->background, {"background"});
    }
    // Effects are read last, after the flag and the background, whatever their order in the text.
    look->list = ReadList(j["effects"], {"effects"}, 0);
  } catch (const JsonError& e) {
    *error = e.message;
    return false;
  } catch (const std::exception& e) {
    *error = std::string("cannot read the look: ") + e.what();
    return false;
  }
  return true;
}
