// CEffectSettings: the parameters of one effect, the base of every settings
// class. Settings objects know how to render themselves over a curve group,
// copy themselves and write and read their record of the effect-list text
// format. They are chained into singly linked effect lists through `next`;
// a list owns its objects (see effects/effect_list.h).
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/bitmap_header.h"
#include "base/block_object.h"

class CCurveGroup;
class FPRect;

// Where a procedural effect works.
enum ApplyType : int {
  ApplyNone = 0,         // renders its own image over the shape
  ApplyToPrevious = 1,   // modifies the rendering of the effect before it
  ApplyToComposite = 2,  // modifies the composite built so far
};

// Type ids returned by GetTypeID; they are also the record tags of the
// effect-list text format.
enum EffectTypeID : int {
  kContourGradientEffect = 0,
  kMarbleEffect = 1,
  kNoiseEffect = 2,
  kOutlineEffect = 3,
  kBlurEffect = 4,
  kHighlightEffect = 5,
  kBranchEffect = 6,
  kBevelEffect = 7,
  kShadowEffect = 8,
  kLensFlareEffect = 9,
  kTagEffect = 10,
  kExtrudeEffect = 11,
  kRasterEffect = 12,
  kStarEffect = 13,
  kBackgroundEffect = 14,
  kOffsetEffect = 15,
  kEffectTypeCount = 16,
};

// The display name of an effect type ("Contour Gradient", "Drop Shadow"...);
// an empty string for an unknown id.
const char* EffectName(int typeId);

class CEffectSettings : public CBlockObject {
 public:
  std::int32_t version = 1;               // record version
  std::int32_t deleteOriginal = 0;        // delete the source paths; not in files
  std::uint32_t backgroundColor = 0xFFFFFFFF;  // flattening colour; not in files
  CEffectSettings* next = nullptr;        // next object of the effect list

  CEffectSettings() = default;
  // Copies the plain fields; the copy is not linked into any list.
  CEffectSettings(const CEffectSettings& o)
      : version(o.version), deleteOriginal(o.deleteOriginal), backgroundColor(o.backgroundColor) {}
  // Copies the plain fields; the target keeps its own place in its list.
  CEffectSettings& operator=(const CEffectSettings& o);
  virtual ~CEffectSettings() = default;

  // Renders the effect for *group into a new 32-bit bitmap: on return *header
  // describes it and *bits holds its pixels, or *bits is null when nothing was
  // rendered. An effect may replace *group. This base renders nothing: it
  // zeroes the header and leaves *bits null. Classes override it when their
  // renderer exists, and then answer CanRender with 1.
  virtual void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits);
  // 1 when the effect's rendering (Render and, for procedural effects,
  // ApplyProceduralRender) is implemented; containers whose rendering is to
  // draw nothing answer 1. Callers refuse a list holding an effect that
  // answers 0 rather than render it wrongly.
  virtual int CanRender() const { return 0; }

  virtual int IsProcedural() const { return 0; }
  virtual ApplyType ApplyProceduralTo() const { return ApplyNone; }
  // Modifies an existing bitmap in place: the previous effect's rendering or
  // the composite so far (see effects/procedural_target.h). `index` is the
  // number of renderings made so far including the one being modified.
  // Returns 1 when the effect took part, 0 when it is not procedural.
  virtual int ApplyProceduralRender(CCurveGroup* group, int index, FPRect* previousRect,
                                    BITMAPINFOHEADER* previousHeader, std::uint8_t* previousBits,
                                    FPRect* compositeRect, BITMAPINFOHEADER* compositeHeader,
                                    std::uint8_t* compositeBits);
  virtual int IsBranch() const { return 0; }
  virtual int GetTypeID() const { return -1; }
  // A new object of the same class with the same parameters and an empty
  // `next`; owned sub-objects are copied deeply. Null on allocation failure.
  virtual CEffectSettings* Copy() const = 0;
  virtual int HasRenderedAlpha() const { return 0; }
  // Multiplies the effect's length parameters by the factor.
  virtual void Scale(float /*factor*/) {}
  // Writes the record (the fields after the type id); false on a stream error.
  virtual bool Write(std::FILE* f) const;
  // Reads the record. False when the input ended or was malformed before the
  // record was complete; the object then holds a mix of read and default
  // values and is discarded by the list readers.
  virtual bool Read(std::FILE* f);

  // Copies this object and its successors. A failure part way truncates the
  // copied list there; null when the head cannot be copied.
  CEffectSettings* CopyList() const;
};

// The version line every record but the offset's begins with.
bool WriteVersion(std::FILE* f, int version);
bool ReadVersion(std::FILE* f, std::int32_t* version);
