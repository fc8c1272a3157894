// Region objects and the clip region of DCs.
#include <algorithm>

#include "dc.h"
#include "regions.h"

namespace plat::gdi {

// Holds clip regions as lists of rectangles. A DC with no list is unclipped, while one with an
// empty list lets no pixel through. Region handles resolve to shared Region objects, and a DC
// stores a copy of the rectangles, not the handle. IntersectClipRect and ExcludeClipRect convert
// logical input to device coordinates first, whereas SelectClipRgn takes the region's coordinates
// as they are.
bool InClip(const DcState& s, LONG x, LONG y) { return !s.clip || Contains(*s.clip, x, y); }

namespace {

RECT Normalised(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

std::shared_ptr<Region> NewRegion(Rects rects) {
  auto region = std::make_shared<Region>();
  region->type = OBJ_REGION;
  std::erase_if(rects, IsEmpty);
  region->rects = std::move(rects);
  return region;
}

int ClipKind(Dc& dc) {
  if (!dc.s.clip) return SIMPLEREGION;
  return KindOf(*dc.s.clip);
}

}  // namespace

}  // namespace plat::gdi

using namespace plat::gdi;

extern "C" {

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return static_cast<HRGN>(AddObject(NewRegion({Normalised(left, top, right, bottom)})));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  auto d = Find<Region>(dest, OBJ_REGION);
  auto ra = Find<Region>(a, OBJ_REGION);
  // RGN_COPY ignores b, which may then be null; reusing ra lets the check on rb pass.
  auto rb = mode == RGN_COPY ? ra : Find<Region>(b, OBJ_REGION);
  if (!d || !ra || !rb || mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
  // Replaces the list in an existing region. DCs that selected dest earlier keep their own copy
  // and do not change.
  d->rects = Combine(ra->rects, rb->rects, mode);
  return KindOf(d->rects);
}

int GetRgnBox(HRGN handle, LPRECT rect) {
  auto region = Find<Region>(handle, OBJ_REGION);
  if (!region || !rect) return RGN_ERROR;
  *rect = BoundsOf(region->rects);
  return KindOf(region->rects);
}

BOOL PtInRegion(HRGN handle, int x, int y) {
  auto region = Find<Region>(handle, OBJ_REGION);
  return region && Contains(region->rects, x, y);
}

int SelectClipRgn(HDC handle, HRGN region_handle) {
  auto dc = FindDc(handle);
  if (!dc) return RGN_ERROR;
  if (!region_handle) {
    // Null removes the clip altogether, whereas an empty region would shut out every pixel.
    dc->s.clip.reset();
    return SIMPLEREGION;
  }
  auto region = Find<Region>(region_handle, OBJ_REGION);
  if (!region) return RGN_ERROR;
  dc->s.clip = region->rects;  // a copy: the region stays the caller's
  return ClipKind(*dc);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  auto dc = FindDc(handle);
  if (!dc) return RGN_ERROR;
  // The mapping is applied now, so a later change of mapping does not move the clip.
  const RECT r = ToDeviceRect(dc->s, Normalised(left, top, right, bottom));
  // An empty rectangle must leave an empty list here, since an unset clip would mean unclipped.
  dc->s.clip = dc->s.clip ? Combine(*dc->s.clip, {r}, RGN_AND) : (IsEmpty(r) ? Rects{} : Rects{r});
  return ClipKind(*dc);
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  auto dc = FindDc(handle);
  if (!dc) return RGN_ERROR;
  const RECT r = ToDeviceRect(dc->s, Normalised(left, top, right, bottom));
  // Subtraction needs a starting area, so an unset clip begins as the whole device.
  const Rects start = dc->s.clip ? *dc->s.clip : Rects{DeviceBounds(*dc)};
  dc->s.clip = Combine(start, {r}, RGN_DIFF);
  return ClipKind(*dc);
}

int GetClipBox(HDC handle, LPRECT rect) {
  auto dc = FindDc(handle);
  if (!dc || !rect) return RGN_ERROR;
  Rects visible{DeviceBounds(*dc)};
  if (dc->s.clip) visible = Combine(visible, *dc->s.clip, RGN_AND);
  const RECT box = BoundsOf(visible);
  const POINT a = ToLogical(dc->s, POINT{box.left, box.top});
  const POINT b = ToLogical(dc->s, POINT{box.right, box.bottom});
  *rect = Normalised(a.x, a.y, b.x, b.y);
  // The kind describes the visible part, so a clip wholly off the device reports as empty.
  return KindOf(visible);
}

}  // extern "C"
