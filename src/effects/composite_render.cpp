#include "effects/composite_render.h"

#include <cstring>
#include <new>

#include "curves/curve_group.h"
#include "curves/growable_array.h"
#include "effects/blur_settings.h"
#include "effects/effect_limits.h"
#include "effects/effect_list.h"
#include "effects/extrude_settings.h"
#include "effects/shadow_settings.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/composite.h"
#include "raster/rendering.h"

namespace {

FPRect GroupBounds(const CCurveGroup* g) {
  if (g) return g->GetBounds();
  FPRect r;
  r.SetEmpty();
  return r;
}

// The working state of one call.
class Compositor {
 public:
  Compositor(CCurveGroup* group, BITMAPINFOHEADER* header, std::uint8_t** bits, FPRect* rect)
      : group_(group), callerHeader_(header), callerBits_(bits), callerRect_(rect) {}

  bool Start();
  bool ApplyLeadingProcedural(CEffectSettings** list);
  bool RenderLayers(CEffectSettings** list);
  void Finish();
  void Abandon();
  CCurveGroup* Group() const { return group_; }

 private:
  bool AddLayer(const FPRect& r, const BITMAPINFOHEADER& header, std::uint8_t* bits);
  bool PrepareOffset();
  FPRect LayerRect(const CEffectSettings& e) const;
  void ApplyNoiseToLayer(CEffectSettings* e, CRendering* layer);
  void DestroyLayers();

  CCurveGroup* group_;           // G, the group the effects render
  CCurveGroup* savedShape_ = nullptr;  // S, the shape at the first offset
  BITMAPINFOHEADER* callerHeader_;
  std::uint8_t** callerBits_;
  FPRect* callerRect_;
  GrowableArray layers_;         // CRendering*, in compositing order
  FPRect total_;                 // T, the union of the layers so far
  int index_ = 0;                // n, layers made (leading procedural ones aside)
  bool inputIsLayer_ = false;    // the caller's bitmap is layer 0
};

bool Compositor::Start() {
  if (!layers_.Init(sizeof(CRendering*), 10)) return false;
  if (*callerBits_) {
    total_ = *callerRect_;
    index_ = 1;
    if (!AddLayer(*callerRect_, *callerHeader_, *callerBits_)) return false;
    inputIsLayer_ = true;
  } else {
    total_ = GroupBounds(group_);
  }
  return true;
}

bool Compositor::AddLayer(const FPRect& r, const BITMAPINFOHEADER& header, std::uint8_t* bits) {
  auto* layer = new (std::nothrow) CRendering;
  if (!layer) return false;
  layer->rect = r;
  layer->header = header;
  layer->bits = bits;
  if (layers_.Add(&layer)) return true;
  layer->bits = nullptr;  // the pixels stay with the caller of AddLayer
  delete layer;
  return false;
}

// Procedural effects at the head of the list draw on the input bitmap, or
// each on a zeroed bitmap of the group's size that becomes a layer.
bool Compositor::ApplyLeadingProcedural(CEffectSettings** list) {
  while (*list && (*list)->IsProcedural()) {
    CEffectSettings* e = *list;
    if (index_ > 0) {
      e->ApplyProceduralRender(group_, index_, &total_, callerHeader_, *callerBits_, &total_,
                               callerHeader_, *callerBits_);
    } else {
      BITMAPINFOHEADER header;
      MakeBitmapHeader(PixelExtent(total_.GetWidth()), PixelExtent(total_.GetHeight()), &header);
      std::uint8_t* bits = AllocateBitmap(header);
      if (!bits) return false;
      e->ApplyProceduralRender(group_, 0, &total_, callerHeader_, nullptr, &total_, &header, bits);
      if (!AddLayer(total_, header, bits)) {
        BlockFree(bits);
        return false;
      }
    }
    *list = e->next;
    delete e;
  }
  return true;
}

// Every offset starts from the shape as it was at the first offset, not from
// the result of an earlier one.
bool Compositor::PrepareOffset() {
  if (!savedShape_) {
    savedShape_ = group_ ? group_->Copy() : nullptr;
    return savedShape_ || !group_;
  }
  CCurveGroup* fresh = savedShape_->Copy();
  if (!fresh) return false;
  delete group_;
  group_ = fresh;
  return true;
}

// The area of the layer just rendered: the group's bounds, widened by the
// margin of the effects that draw beyond the shape; a blur tells where it drew.
FPRect Compositor::LayerRect(const CEffectSettings& e) const {
  FPRect r = GroupBounds(group_);
  switch (e.GetTypeID()) {
    case kShadowEffect: {  // the shadow extends right and down
      const int width = BoundedEffectWidth(static_cast<const CShadowSettings&>(e).width);
      r.xMax += width;
      r.yMin -= width;
      break;
    }
    case kBlurEffect:  // the bitmap's margin depends on which blur drew it
      r = static_cast<const CBlurSettings&>(e).drawnRect;
      break;
    case kExtrudeEffect: {
      const auto& extrude = static_cast<const CExtrudeSettings&>(e);
      FPRect projected = extrude.GetView3D()->GetProjectedRect(r, extrude.extrudeDepth);
      r.Union(projected);
      break;
    }
    default:
      break;
  }
  return r;
}

// Applies, in list order, the procedural effects right after e that modify
// the previous rendering (noise), and removes them from the list. Each
// bitmap goes with the rectangle it covers, so that what the effect draws
// lands where it belongs in the document: the layer with its own rectangle,
// the caller's bitmap with the caller's.
void Compositor::ApplyNoiseToLayer(CEffectSettings* e, CRendering* layer) {
  CEffectSettings** link = &e->next;
  while (*link && (*link)->IsProcedural()) {
    CEffectSettings* p = *link;
    if (p->ApplyProceduralTo() != ApplyToPrevious) {
      link = &p->next;
      continue;
    }
    p->ApplyProceduralRender(group_, index_ + 1, &layer->rect, &layer->header, layer->bits,
                             callerRect_, callerHeader_, *callerBits_);
    *link = p->next;
    delete p;
  }
}

bool Compositor::RenderLayers(CEffectSettings** list) {
  while (*list) {
    CEffectSettings* e = *list;
    if (e->GetTypeID() == kOffsetEffect && !PrepareOffset()) return false;

    // The layer record exists before the render so that its pixels always
    // have an owner.
    auto* layer = new (std::nothrow) CRendering;
    if (!layer) return false;
    e->Render(&group_, &layer->header, &layer->bits);
    layer->rect = LayerRect(*e);
    ApplyNoiseToLayer(e, layer);
    if (layers_.GetCount() == 0) total_ = layer->rect;
    else total_.Union(layer->rect);
    if (!layers_.Add(&layer)) {
      delete layer;
      return false;
    }
    // The remaining procedural effects after e modify its layer, in order;
    // the first effect that is not procedural answers 0 and ends the pass.
    // Both of the bitmaps offered are the layer, so both go with the layer's
    // rectangle: a bevel, highlight or noise then lights or grains the
    // pixels where they lie in the document, whichever bitmap it chooses.
    while (e->next && e->next->ApplyProceduralRender(group_, index_ + 1, &layer->rect,
                                                     &layer->header, layer->bits, &layer->rect,
                                                     &layer->header, layer->bits)) {
      CEffectSettings* p = e->next;
      delete e;
      e = p;
      *list = e;
    }
    ++index_;
    *list = e->next;
    delete e;
  }
  return true;
}

void Compositor::DestroyLayers() {
  auto** layers = static_cast<CRendering**>(layers_.GetData());
  for (int i = 0; i < layers_.GetCount(); ++i) delete layers[i];
  layers_.Release();
}

void Compositor::Finish() {
  delete savedShape_;
  savedShape_ = nullptr;
  CompositeRenderings(static_cast<CRendering* const*>(layers_.GetData()), layers_.GetCount(),
                      callerHeader_, callerBits_, 1);
  *callerRect_ = total_;
  DestroyLayers();
}

// Ends the call early: the caller's bitmap and rectangle are left alone.
void Compositor::Abandon() {
  delete savedShape_;
  savedShape_ = nullptr;
  if (inputIsLayer_) static_cast<CRendering**>(layers_.GetData())[0]->bits = nullptr;
  DestroyLayers();
}

}  // namespace

void CompositeRender(CCurveGroup** group, CEffectSettings* list, BITMAPINFOHEADER* header,
                     std::uint8_t** bits, FPRect* rect) {
  Compositor compositor(*group, header, bits, rect);
  bool done = compositor.Start() && compositor.ApplyLeadingProcedural(&list) &&
              compositor.RenderLayers(&list);
  if (done) compositor.Finish();
  else compositor.Abandon();
  DeleteEffectList(&list);
  *group = compositor.Group();
}
