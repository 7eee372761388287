/*
 * Converts a look between its effect objects and JSON. The writer emits each effect's name and its
 * stored fields in record order through the shared field description, recursing into nested lists.
 * The reader parses the text, then looks each key up in the same description and writes into the
 * settings object before checking ranges. Reader errors are thrown as JsonError with a Place path
 * and turned into one message by LookFromJson. Partly read lists are released by
 * ListUnderConstruction, and a background by LoadedLook's destructor. Bracket depth is checked
 * before parsing.
 */
#include "io/look_json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <nlohmann/json.hpp>

#include "effects/background_settings.h"
#include "effects/contour_gradient_settings.h"
#include "effects/effect_fields.h"
#include "effects/effect_list.h"
#include "effects/extrude_settings.h"
#include "effects/lens_flare_element.h"
#include "effects/lens_flare_settings.h"
#include "effects/marble_settings.h"
#include "effects/record_io.h"
#include "io/colour_text.h"
#include "io/field_text.h"
#include "io/loaded_look.h"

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
  // to_chars without a precision gives the shortest digits that read back as the same float.
  // Storing them as a double writes 0.1f as 0.1 rather than the widened 0.10000000149011612.
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

Json ColourJson(std::uint32_t c) {
  char buf[10];
  static const char kHex[] = "0123456789abcdef";
  buf[0] = '#';
  // Bytes go out lowest first, so 0xFF336699 gives "#996633ff". There are always eight digits,
  // which ParseColourText reads back as the same word.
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
  // Each step builds a new path, so the Place passed down stays unchanged for sibling fields.
  Place Field(const std::string& name) const { return {path + "." + name}; }
  Place Item(std::size_t i) const { return {path + "[" + std::to_string(i) + "]"}; }
};

// Raised by the reader with the message; caught at the top.
struct JsonError {
  std::string message;
};

// JsonError derives from nothing, so only LookFromJson's catch for JsonError takes it.
[[noreturn]] void Fail(const Place& at, const std::string& what) { throw JsonError{at.path + ": " + what}; }

float ReadFloatValue(const Json& v, const Place& at) {
  if (!v.is_number()) Fail(at, "expected a number");
  double d = v.get<double>();
  // The negated comparison also refuses NaN, and the bounds lie just inside the float range, so
  // the narrowing below is defined.
  if (!(d >= -3.4e38 && d <= 3.4e38)) Fail(at, "number out of the float range");
  return float(d);
}

std::int32_t ReadIntValue(const Json& v, const Place& at) {
  // A number written with a fraction, even 2.0, is held as a floating value and refused here.
  if (!v.is_number_integer()) Fail(at, "expected a whole number");
  std::int64_t i = v.get<std::int64_t>();
  // Checked in 64 bits before narrowing, so 3000000000 is refused rather than wrapped.
  if (i < INT32_MIN || i > INT32_MAX) Fail(at, "whole number out of range");
  return std::int32_t(i);
}

std::uint32_t ReadColourValue(const Json& v, const Place& at) {
  std::uint32_t c = 0;
  // Any form ParseColourText accepts passes; for example, "#ff0000" becomes 0xFF0000FF.
  if (!v.is_string() || !ParseColourText(v.get<std::string>().c_str(), &c))
    Fail(at, "expected a colour (\"#rrggbb\" or \"#rrggbbaa\")");
  return c;
}

// The bounds are inclusive, so ArrayOf(v, 12, 12, at) demands exactly twelve values. It returns v
// unchanged.
const Json& ArrayOf(const Json& v, std::size_t low, std::size_t high, const Place& at) {
  if (!v.is_array() || v.size() < low || v.size() > high) {
    Fail(at, low == high ? "expected an array of " + std::to_string(low) + " values"
                         : "expected an array of " + std::to_string(low) + " to " +
                               std::to_string(high) + " values");
  }
  return v;
}

// ------------------------------------------------------------ fields ---

// A ramp: the stops of a contour gradient or marble settings object.
struct RampRef {
  // Points into the settings object. count is a pointer so that the reader can set it after
  // filling the stops.
  std::uint32_t* colors;
  float* positions;
  std::int32_t* count;
};
template <class C>
RampRef RampOf(CEffectSettings* s) {
  // s must really be a C; RampFor chooses C from the type id.
  auto* c = static_cast<C*>(s);
  return {c->colors, c->positions, &c->count};
}

// The fields a JSON look holds for a type: those of its record, in record
// order.
template <class Visit>
void ForEachStoredField(int typeId, Visit visit) {
  const EffectFieldSpan fields = EffectFields(typeId);
  for (const EffectField* f = fields.begin; f != fields.end; ++f) {
    // Fields that are not Stored are skipped by both writer and reader, so they never appear in
    // JSON.
    if (f->Stored()) visit(*f);
  }
}

// The type id of an effect name of a list; -1 for an unknown name and for
// the background, which is never an element of a list.
int ListElementTypeOf(const std::string& name) {
  // The background is refused here because it can only be the top-level "background" object.
  const int id = EffectTypeOfKeyName(name.c_str());
  return id == kBackgroundEffect ? -1 : id;
}

RampRef RampFor(CEffectSettings* s) {
  // Every type other than marble is taken as a contour gradient, so only ramp fields of those two
  // types may reach this.
  return s->GetTypeID() == kMarbleEffect ? RampOf<CMarbleSettings>(s)
                                         : RampOf<CContourGradientSettings>(s);
}

// Twelve numbers: the 3x3 part row by row, then translation x, y and z, in the order MatrixFrom
// reads them.
Json MatrixJson(const CMatrix3D& m) {
  Json a = Json::array();
  for (auto& row : m.m)
    for (float v : row) a.push_back(FloatJson(v));
  for (float v : {m.trans.x, m.trans.y, m.trans.z}) a.push_back(FloatJson(v));
  return a;
}

CMatrix3D MatrixFrom(const Json& v, const Place& at) {
  ArrayOf(v, 12, 12, at);
  CMatrix3D m;
  // Index i fills row i / 3, column i % 3; for example, v[5] goes to m[1][2].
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
// k indexes kRayNames, so both tables must keep the same order. Each array holds one value per
// ray.
float* RayValues(CPrimaryFlare* p, int k) {
  float* arrays[6] = {p->rayAngles, p->rayWidths, p->rayWidthDeviations, p->rayLengthDeviations,
                      p->rayBrightness, p->raySecondBrightness};
  return arrays[k];
}

Json ElementJson(const CLensFlareSettings& s, int i) {
  const CFlareElement* e = s.elements[i];
  Json j;
  // kinds[i] decides which element class the reader builds; the element's own kind only separates
  // primary (0) from halo here.
  j["kind"] = s.kinds[i];
  j["position"] = FloatJson(s.positions[i]);
  j["scale"] = FloatJson(s.scales[i]);
  j["width"] = e->width;
  j["height"] = e->height;
  j["tint"] = ColourJson(e->tint);
  if (e->kind == 0) {
    // The const_cast lets RayValues, which takes a non-const pointer, be called; the arrays are
    // only read.
    auto* p = const_cast<CPrimaryFlare*>(static_cast<const CPrimaryFlare*>(e));
    j["variability"] = FloatJson(p->variability);
    j["rayWidth"] = FloatJson(p->rayWidth);
    j["brightness"] = FloatJson(p->brightness);
    Json rays = Json::array();
    // Every ray is written with all six attributes, so reading back fills each ray array.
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

Json FieldJson(const EffectField& f, CEffectSettings* s, int depth) {
  // address locates the field inside s, and f.kind says how to interpret those bytes.
  void* p = f.address(s);
  switch (f.kind) {
    case FieldKind::kInt: return *static_cast<std::int32_t*>(p);
    case FieldKind::kColour: return ColourJson(*static_cast<std::uint32_t*>(p));
    case FieldKind::kFloat: return FloatJson(*static_cast<float*>(p));
    case FieldKind::kPoint2:
    // A direction is written like a point, as [x, y].
    case FieldKind::kDirection: {
      auto* v = static_cast<RPoint2*>(p);
      return Json::array({FloatJson(v->x), FloatJson(v->y)});
    }
    case FieldKind::kPoint3: {
      auto* v = static_cast<RPoint3*>(p);
      return Json::array({FloatJson(v->x), FloatJson(v->y), FloatJson(v->z)});
    }
    case FieldKind::kName: return std::string(static_cast<const char*>(p));
    case FieldKind::kRamp: {
      RampRef r = RampFor(s);
      Json stops = Json::array();
      for (int i = 0; i < *r.count; ++i)
        stops.push_back({{"position", FloatJson(r.positions[i])}, {"color", ColourJson(r.colors[i])}});
      return stops;
    }
    // Nested lists go one level deeper, which ListJson caps.
    case FieldKind::kList: return ListJson(*static_cast<CEffectSettings**>(p), depth + 1);
    case FieldKind::kMatrices: {
      CView3D* view = static_cast<CExtrudeSettings*>(s)->GetView3D();
      return {{"object", MatrixJson(view->GetObjMatrix())}, {"view", MatrixJson(view->GetViewMatrix())}};
    }
    case FieldKind::kFlare: {
      auto* flare = static_cast<CLensFlareSettings*>(s);
      Json elements = Json::array();
      for (int i = 0; i < flare->count; ++i) elements.push_back(ElementJson(*flare, i));
      return elements;
    }
  }
  // Reached only for a kind the switch does not name, giving JSON null.
  return nullptr;
}

// The JSON object `j` (holding the effect's name, or nothing) with the
// stored fields of the settings object added in record order.
Json FieldsJson(Json j, const CEffectSettings* s, int depth) {
  ForEachStoredField(s->GetTypeID(), [&](const EffectField& f) {
    // The const_cast is needed because address takes a non-const object; FieldJson only reads
    // through it.
    j[f.name] = FieldJson(f, const_cast<CEffectSettings*>(s), depth);
  });
  return j;
}

Json EffectJson(const CEffectSettings* s, int depth) {
  Json j;
  const char* name = EffectKeyName(s->GetTypeID());
  // A type without a key name is written as "unknown".
  j["effect"] = name ? name : "unknown";
  return FieldsJson(std::move(j), s, depth);
}

Json ListJson(const CEffectSettings* list, int depth) {
  Json a = Json::array();
  // Past the nesting limit the list is written empty rather than failing; the reader refuses lists
  // nested that deep.
  if (depth > kMaxEffectListNesting) return a;
  // Follows next links, so the array order is the list order.
  for (const CEffectSettings* s = list; s; s = s->next) a.push_back(EffectJson(s, depth));
  return a;
}

// A background has no "effect" key; its fields go straight into the object at depth 0.
Json BackgroundJson(const CBackgroundSettings& b) { return FieldsJson(Json::object(), &b, 0); }

// --------------------------------------------------------------- reader ---

CEffectSettings* ReadList(const Json& v, const Place& at, int depth);

void ReadElement(const Json& v, CLensFlareSettings* flare, int i, const Place& at) {
  if (!v.is_object()) Fail(at, "expected an object");
  if (!v.contains("kind")) Fail(at, "missing \"kind\"");
  // kind is read first, wherever it sits in the object, because the element class depends on it.
  const int kind = ReadIntValue(v["kind"], at.Field("kind"));
  if (kind < 0 || kind > 16) Fail(at.Field("kind"), "element kind out of range 0..16");
  CFlareElement* e = NewFlareElement(kind);
  if (!e) Fail(at, "out of memory");
  // The element is stored and count raised before its other keys are read, so a later failure
  // leaves it owned by the flare. Elements are read in order, so count grows by one each time.
  flare->elements[i] = e;
  flare->kinds[i] = kind;
  flare->count = i + 1;
  // Kind 0 is built as the primary flare, and every other kind as a halo.
  auto* primary = kind == 0 ? static_cast<CPrimaryFlare*>(e) : nullptr;
  auto* halo = kind == 0 ? nullptr : static_cast<CFlareHalo*>(e);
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
      // The size is bounded by kMaxFlareRays before rayCount is set, keeping the writes into the
      // ray arrays in bounds. A ray that omits an attribute leaves that entry as it was.
      ArrayOf(value, 0, kMaxFlareRays, here);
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

void ReadField(const EffectField& f, const Json& v, CEffectSettings* s, const Place& at, int depth) {
  void* p = f.address(s);
  switch (f.kind) {
    case FieldKind::kInt: *static_cast<std::int32_t*>(p) = ReadIntValue(v, at); return;
    case FieldKind::kColour: *static_cast<std::uint32_t*>(p) = ReadColourValue(v, at); return;
    case FieldKind::kFloat: *static_cast<float*>(p) = ReadFloatValue(v, at); return;
    case FieldKind::kPoint2:
    case FieldKind::kDirection: {
      ArrayOf(v, 2, 2, at);
      *static_cast<RPoint2*>(p) = RPoint2(ReadFloatValue(v[0], at.Item(0)), ReadFloatValue(v[1], at.Item(1)));
      return;
    }
    case FieldKind::kPoint3: {
      ArrayOf(v, 3, 3, at);
      *static_cast<RPoint3*>(p) = RPoint3(ReadFloatValue(v[0], at.Item(0)), ReadFloatValue(v[1], at.Item(1)),
                                          ReadFloatValue(v[2], at.Item(2)));
      return;
    }
    case FieldKind::kName: {
      if (!v.is_string()) Fail(at, "expected a string");
      const std::string name = v.get<std::string>();
      // The length must leave room for the terminator in the name buffer that strcpy below fills.
      if (name.empty() || name.size() >= kSettingsNameSize) Fail(at, "name must have 1 to 255 characters");
      for (char c : name)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0') Fail(at, "name must be one word");
      std::strcpy(static_cast<char*>(p), name.c_str());
      return;
    }
    case FieldKind::kRamp: {
      // At most kMaxRampStops stops, so the writes into the fixed stop arrays stay in bounds.
      ArrayOf(v, 0, kMaxRampStops, at);
      RampRef r = RampFor(s);
      for (std::size_t i = 0; i < v.size(); ++i) {
        Place stop = at.Item(i);
        // Exactly these two keys are required, so a misspelt key is an error rather than ignored.
        if (!v[i].is_object() || v[i].size() != 2 || !v[i].contains("position") || !v[i].contains("color"))
          Fail(stop, "expected {\"position\": number, \"color\": colour}");
        r.positions[i] = ReadFloatValue(v[i]["position"], stop.Field("position"));
        r.colors[i] = ReadColourValue(v[i]["color"], stop.Field("color"));
      }
      *r.count = std::int32_t(v.size());
      return;
    }
    case FieldKind::kList: {
      auto** list = static_cast<CEffectSettings**>(p);
      // The list already held is deleted first. ReadList releases its own partial list if reading
      // fails.
      DeleteEffectList(list);
      *list = ReadList(v, at, depth + 1);
      return;
    }
    case FieldKind::kMatrices: {
      // Exactly these two keys are required.
      if (!v.is_object() || v.size() != 2 || !v.contains("object") || !v.contains("view"))
        Fail(at, "expected {\"object\": [12 numbers], \"view\": [12 numbers]}");
      CView3D* view = static_cast<CExtrudeSettings*>(s)->GetView3D();
      // The object matrix is set before the view matrix is read, so a failure in "view" keeps the
      // new object matrix.
      view->SetObjMatrix(MatrixFrom(v["object"], at.Field("object")));
      view->SetViewMatrix(MatrixFrom(v["view"], at.Field("view")));
      return;
    }
    case FieldKind::kFlare: {
      auto* flare = static_cast<CLensFlareSettings*>(s);
      ArrayOf(v, 0, kMaxFlareElements, at);
      // The elements given replace the default ones.
      for (int i = 0; i < flare->count; ++i) {
        delete flare->elements[i];
        flare->elements[i] = nullptr;
      }
      flare->count = 0;
      // ReadElement raises count one element at a time, so count always matches the elements held.
      for (std::size_t i = 0; i < v.size(); ++i) ReadElement(v[i], flare, int(i), at.Item(i));
      return;
    }
  }
}

// Reads the members of the JSON object into the fields of the settings
// object (the key `skip` names no field), then checks their ranges.
void ReadFields(const Json& v, CEffectSettings* s, const char* skip, const Place& at, int depth) {
  const int typeId = s->GetTypeID();
  for (auto& [key, value] : v.items()) {
    // skip is the effect's name key; for a background it is null and every key must be a field.
    if (skip && key == skip) continue;
    const EffectField* f = FindEffectField(typeId, key.c_str());
    // Keys may come in any order or be left out; omitted fields keep the values the settings
    // object was built with.
    if (!f || !f->Stored()) Fail(at, "unknown field '" + key + "' of " + EffectKeyName(typeId));
    ReadField(*f, value, s, at.Field(key), depth);
  }
  double value = 0;
  // Ranges are checked once, after all given fields are set, and the message names only the first
  // field out of range.
  if (const EffectField* f = FirstFieldOutOfRange(s, &value)) Fail(at, OutOfRangeText(typeId, *f, value));
}

// Builds one effect; it is linked into the list being read before its
// fields are read, so that it is destroyed with the list on an error.
void ReadEffect(const Json& v, CEffectSettings** link, const Place& at, int depth) {
  if (!v.is_object()) Fail(at, "expected an effect object");
  if (!v.contains("effect") || !v["effect"].is_string()) Fail(at, "missing \"effect\" name");
  const std::string name = v["effect"].get<std::string>();
  // Both unknown names and the background's name give a negative id.
  const int typeId = ListElementTypeOf(name);
  if (typeId < 0) Fail(at.Field("effect"), "unknown effect '" + name + "'");
  CEffectSettings* s = NewEffectSettings(typeId);
  if (!s) Fail(at, "out of memory");
  *link = s;
  ReadFields(v, s, "effect", at, depth);
}

// A list whose objects are released when reading fails part way.
struct ListUnderConstruction {
  CEffectSettings* head = nullptr;
  ~ListUnderConstruction() { DeleteEffectList(&head); }
};

CEffectSettings* ReadList(const Json& v, const Place& at, int depth) {
  // The top list is depth 0, and each nested list is one more.
  if (depth > kMaxEffectListNesting) Fail(at, "effect lists nested too deeply");
  if (!v.is_array()) Fail(at, "expected an array of effects");
  ListUnderConstruction list;
  CEffectSettings** link = &list.head;
  for (std::size_t i = 0; i < v.size(); ++i) {
    ReadEffect(v[i], link, at.Item(i), depth);
    // Moves to the new effect's next pointer, so effects keep the array's order.
    link = &(*link)->next;
  }
  CEffectSettings* head = list.head;
  // Cleared so that the destructor does not delete the list being returned.
  list.head = nullptr;
  return head;
}

void ReadBackground(const Json& v, CBackgroundSettings* b, const Place& at) {
  if (!v.is_object()) Fail(at, "expected a background object");
  ReadFields(v, b, nullptr, at, 0);
}

// The deepest bracket nesting of the text outside strings.
int BracketDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so \" does not end the string. Brackets inside
      // strings never count.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Unbalanced closers may drive depth negative; only the deepest level reached is returned.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

bool LooksLikeJson(const std::string& text) {
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    // The first non-blank character alone decides; empty or all-blank text is not JSON.
    return c == '{';
  }
  return false;
}

std::string LookToJson(const CEffectSettings* list, const CBackgroundSettings* background,
                       int deleteOriginal) {
  Json j;
  if (background) {
    // deleteOriginal is written only together with a background.
    j["deleteOriginal"] = deleteOriginal;
    j["background"] = BackgroundJson(*background);
  }
  j["effects"] = ListJson(list, 0);
  return j.dump(2) + "\n";
}

bool LookFromJson(const std::string& text, LoadedLook* look, std::string* error) {
  // Checked on the raw text, so deeply nested input never reaches the parser or the reader's
  // recursion.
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
    // Keeps the part from "at line" on, or the whole message when that phrase is absent.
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
  try {
    Place root{"look"};
    if (!j.is_object()) Fail(root, "expected an object with \"effects\"");
    for (auto& [key, value] : j.items()) {
      // Any unknown top-level key fails before anything is built.
      if (key != "effects" && key != "background" && key != "deleteOriginal")
        Fail(root, "unknown field '" + key + "'");
    }
    if (!j.contains("effects")) Fail(root, "missing \"effects\"");
    if (j.contains("deleteOriginal")) {
      int flag = ReadIntValue(j["deleteOriginal"], {"deleteOriginal"});
      if (flag != 0 && flag != 1) Fail({"deleteOriginal"}, "expected 0 or 1");
      look->deleteOriginal = flag;
    }
    if (j.contains("background")) {
      // Assigned into look at once, so LoadedLook's destructor frees it even when its fields fail
      // to read.
      look->background = new (std::nothrow) CBackgroundSettings;
      if (!look->background) Fail(root, "out of memory");
      ReadBackground(j["background"], look->background, {"background"});
    }
    // The list is read last; on failure look->list stays as it was, while a background already
    // read stays in look.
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
