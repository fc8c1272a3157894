// Paper helpers of the pages: the dimensions of a paper code and the zoom
// that fits the document paper on the output paper; number and bitmap sizes.
#include <algorithm>
#include <cstdio>

#include <plat/muldiv.h>
#include <plat/win.h>
#include <vx/device_model.h>
#include <vx/paper_lookup.h>

#include <dproc/consistency_rules.h>

namespace vx::dproc {
namespace {

// Finds the size and margins of a paper code in one of three places: the sizes stored in the
// settings, the user-defined sizes beside them, or the paper table of the device model.
// UpdatePaperSizes writes what it finds back into the settings, and CalcFitToPaperZoom measures
// the document and the output paper the same way and compares their printable areas. The zoom for
// a stored output code reads sizOutPaper, a field UpdatePaperSizes fills, so the sizes should be
// current before the zoom is asked for.
constexpr LONG kZoomNone = 100;

struct Dimensions {
  SIZE size;
  RECT margins;
};

void UserPaperMargins(RECT* margins) {
  const DeviceModel* model = ModuleDeviceModel();
  // Without a model the caller's margins stay as they were; Measure and UpdatePaperSizes pass
  // zeroed ones, so there it means no margins.
  if (model == nullptr) return;
  *margins = {model->nUserPaperMargin[0], model->nUserPaperMargin[1], model->nUserPaperMargin[2],
              model->nUserPaperMargin[3]};
}

bool Measure(const OEMDEV* settings, LONG code, BOOL output, Dimensions* out) {
  *out = {};
  return GetPaperDimensions(nullptr, settings, 0, code, output, &out->size, &out->margins) != FALSE;
}

// The printable extent times 100 over the document's, rounded.
LONG Ratio(LONG to, LONG to_low, LONG to_high, LONG from, LONG from_low, LONG from_high) {
  return MulDiv(to - to_high - to_low, 100, from - from_high - from_low);
}

}  // namespace

// The output flag matters for stored and user-defined codes alone, which keep one size for the
// document and one for the output; a table entry serves both. On FALSE neither size nor margins
// has been written.
BOOL GetPaperDimensions(const DEVMODEW*, const OEMDEV* settings, ULONG_PTR, LONG code, BOOL output, SIZE* size,
                        RECT* margins) {
  if (settings == nullptr || size == nullptr || margins == nullptr) return FALSE;
  if (IsStoredPaperCode(code)) {
    const OemSize16& s = output ? settings->sizOutPaper : settings->sizServerPaper;
    *size = {s.cx, s.cy};
    UserPaperMargins(margins);
    return TRUE;
  }
  if (code == kUserDefinedPaper) {
    const OemSize16& s = output ? settings->sizOutUserDefPaperMM : settings->sizInUserDefPaperMM;
    *size = {s.cx, s.cy};
    UserPaperMargins(margins);
    return TRUE;
  }
  const PaperSizeEntry* entry = PaperSize_FindEntry(ModuleDeviceModel(), code);
  if (entry == nullptr) return FALSE;
  *size = {entry->nWidth, entry->nLength};
  *margins = {entry->nMargin[0], entry->nMargin[1], entry->nMargin[2], entry->nMargin[3]};
  return TRUE;
}

namespace {

// The output paper when the output is a paper of its own, or half of one.
void UpdateOutputSize(OEMDEV* settings, const ListedPaperSize& listed) {
  const SHORT output = settings->nOutPaperSize;
  const DeviceModel* model = ModuleDeviceModel();
  const LONG paper = PaperSize_ResolveOutput(model, settings->nPaperSize, output);
  LONG width = 0, length = 0;
  OemSize16 row{};
  if (IsStoredPaperCode(paper)) {
    // A stored code that is not listed leaves sizOutPaper with its former value.
    if (!listed(paper, &row)) return;
    // For half-size output the row is one half of the sheet, so two of them side by side make the
    // whole: a row of 2100 by 2970 gives 2970 by 4200.
    settings->sizOutPaper = output == kOutputHalfSize ? OemSize16{row.cy, SHORT(2 * row.cx)} : row;
  } else if (PaperSize_GetDimensions(model, settings, &width, &length)) {
    settings->sizOutPaper = {SHORT(width), SHORT(length)};
  } else {
    settings->sizOutPaper = settings->sizPaper;
  }
}

}  // namespace

void UpdatePaperSizes(OEMDEV* settings, const ListedPaperSize& listed) {
  SIZE size{};
  RECT margins{};
  // Sets sizPaper before the output size is worked out, because the branches below may copy it. If
  // the code is unknown, sizPaper and rcMargin keep their values.
  if (GetPaperDimensions(nullptr, settings, 0, settings->nPaperSize, FALSE, &size, &margins)) {
    settings->sizPaper = {SHORT(size.cx), SHORT(size.cy)};
    settings->rcMargin = {SHORT(margins.left), SHORT(margins.top), SHORT(margins.right), SHORT(margins.bottom)};
  }
  const SHORT output = settings->nOutPaperSize;
  if (output == kOutputOnPaper || output == kOutputOnPaperToo) settings->sizOutPaper = settings->sizPaper;
  else UpdateOutputSize(settings, listed);
}

LONG CalcFitToPaperZoom(const DEVMODEW*, const OEMDEV* settings, ULONG_PTR) {
  if (settings == nullptr) return kZoomNone;
  const DeviceModel* model = ModuleDeviceModel();
  Dimensions from{}, to{};
  if (!Measure(settings, settings->nPaperSize, FALSE, &from)) return kZoomNone;
  const LONG output = settings->nOutPaperSize;
  if (output == kOutputHalfSize) return kZoomNone;
  HalfSizePageRecord half{};
  // A half-size page takes precedence over the output code, which is measured only when there is
  // no such page.
  if (PaperSize_GetHalfSizePage(model, settings, &half)) {
    to = {{half.nWidth, half.nLength}, {half.nMargin[0], half.nMargin[1], half.nMargin[2], half.nMargin[3]}};
  } else if (output == kOutputOnPaper || output == kOutputOnPaperToo || !Measure(settings, output, TRUE, &to)) {
    return kZoomNone;
  }
  const LONG horizontal = Ratio(to.size.cx, to.margins.left, to.margins.right, from.size.cx, from.margins.left,
                                from.margins.right);
  const LONG vertical = Ratio(to.size.cy, to.margins.top, to.margins.bottom, from.size.cy, from.margins.top,
                              from.margins.bottom);
  // The smaller ratio makes both directions fit. With margins of 50 all round, 2100 by 2970 onto
  // 1480 by 2100 gives 1380/2000 = 69 across and 2000/2870 = 70 down, so 69 is used. A result
  // outside the permitted range becomes 100, not the nearest limit.
  const LONG zoom = std::min(horizontal, vertical);
  return zoom >= kZoomMin && zoom <= kZoomMax ? zoom : kZoomNone;
}

LONG MaxDigitCount(DWORD a, DWORD b) {
  char text[16];
  // The longest int, -2147483648, takes 11 characters and a NUL, so text is never cut short and
  // snprintf returns the true length.
  const int first = std::snprintf(text, sizeof text, "%d", int(a));
  const int second = std::snprintf(text, sizeof text, "%d", int(b));
  return std::max(first, second);
}

ULONGLONG GetBitmapSize(HBITMAP bitmap) {
  BITMAP description{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof description, &description) == 0) return 0;
  // Width is in the low half and height in the high half: 640 by 480 gives 0x000001E000000280.
  // Going through DWORD keeps a negative width from spreading its sign into the height.
  return ULONGLONG(DWORD(description.bmWidth)) | (ULONGLONG(DWORD(description.bmHeight)) << 32);
}

}  // namespace vx::dproc
