// Paper resolution for jobs and pages.
#include <cstring>

#include "model/paper_info.h"

namespace {

bool IsDocumentOutput(LONG output) { return output == kOutputOnPaper || output == kOutputOnPaperToo; }

// Accepts null, so callers can clear optional outputs without testing each one.
template <typename T>
void Clear(T* out) {
  if (out) *out = T{};
}

}  // namespace

BOOL GetPaperEntryHalfInfo(const DeviceModel* model, LONG code, BOOL use_output_size, const OEMDEV* oem,
                           LPCSTR* name, SHORT* id, PaperInfo* info, LPCSTR* text) {
  // Clearing comes before the first return, so a caller that ignores FALSE reads zeros and null
  // pointers, not old values.
  Clear(name), Clear(id), Clear(info), Clear(text);
  if (!model || !PaperSize_GetHalfSizeOf(model, code, use_output_size, oem, info)) return FALSE;
  // The measurements are already in info. What remains is the identity: a custom paper reports the
  // user-defined row's own keyword, value and text, while a listed paper reports the half-size
  // fields of its row.
  if (IsCustomPaperCode(code)) {
    const PaperSizeEntry* entry = PaperSize_FindEntry(model, kUserDefinedPaper);
    if (name) *name = entry->head.szKeyword;
    if (id) *id = static_cast<SHORT>(entry->head.nValue);
    if (text) *text = entry->szText;
    return TRUE;
  }
  const PaperSizeEntry* entry = PaperSize_FindEntry(model, code);
  if (name) *name = entry->szHalfKeyword;
  if (id) *id = static_cast<SHORT>(entry->nHalfNumber);
  if (text) *text = entry->szHalfText;
  return TRUE;
}

BOOL GetHalfSizePageInfo(const DeviceModel* model, const OEMDEV* oem, LPCSTR* name, SHORT* id, PaperInfo* info,
                         LPCSTR* text) {
  Clear(name), Clear(id), Clear(info), Clear(text);
  if (!model || !oem || !HalfSizePageApplies(model, *oem)) return FALSE;
  // The output modes are not papers in themselves, so they are turned into a real code first:
  // output 356 with document paper 20 looks up 20.
  const LONG code = PaperSize_ResolveOutput(model, oem->nPaperSize, oem->nOutPaperSize);
  return GetPaperEntryHalfInfo(model, code, !IsOutputSizeMode(oem->nOutPaperSize), oem, name, id, info, text);
}

BOOL GetJobPaperDimensions(const DeviceModel* model, const OEMDEV* oem, PaperSizeResult* size,
                           PaperMargins* margins) {
  Clear(size), Clear(margins);
  if (!model || !oem) return FALSE;
  // Results are built in locals and stored only at the end, so the failing return below leaves
  // both outputs cleared.
  PaperSizeResult s{};
  PaperMargins m{};
  PaperInfo half{};
  const LONG output = oem->nOutPaperSize;
  // A half-size page takes precedence over the other two sources. Output kOutputHalfSize skips
  // this test and goes on to the branches below.
  if (output != kOutputHalfSize && GetHalfSizePageInfo(model, oem, nullptr, nullptr, &half, nullptr)) {
    s = {half.nWidth, half.nLength};
    m = {half.nMargin[0], half.nMargin[1], half.nMargin[2], half.nMargin[3]};
  } else if (IsOutputSizeMode(output)) {
    s = {oem->sizPaper.cx, oem->sizPaper.cy};
    m = {oem->rcMargin.left, oem->rcMargin.top, oem->rcMargin.right, oem->rcMargin.bottom};
  } else {
    // Custom papers share one row of the list, which supplies just their margins; their size comes
    // from the job's settings. Code 515, for example, is looked up as kUserDefinedPaper.
    const bool custom = IsCustomPaperCode(output);
    const PaperSizeEntry* entry = FindPaperEntry(model, custom ? kUserDefinedPaper : output);
    if (!entry) return FALSE;
    if (!custom) {
      s = {entry->nWidth, entry->nLength};
    } else {
      // The user-defined paper keeps its size in a field of its own; the other custom codes use
      // the general output size.
      const OemSize16 out = output == kUserDefinedPaper ? oem->sizOutUserDefPaperMM : oem->sizOutPaper;
      s = {out.cx, out.cy};
    }
    m = {entry->nMargin[0], entry->nMargin[1], entry->nMargin[2], entry->nMargin[3]};
  }
  if (size) *size = s;
  if (margins) *margins = m;
  return TRUE;
}

BOOL GetJobPaperInfo(const DeviceModel* model, const OEMDEV* oem, LPCSTR* name, SHORT* id, PaperInfo* info,
                     LPCSTR* text) {
  Clear(name), Clear(id), Clear(info), Clear(text);
  if (!model || !oem) return FALSE;
  const LONG output = oem->nOutPaperSize;
  // The answer of the half-size look-up is final here, even FALSE: there is no fallback to the
  // full-size paper.
  if (output != kOutputHalfSize && HalfSizePageApplies(model, *oem))
    return GetHalfSizePageInfo(model, oem, name, id, info, text);
  LONG code = IsOutputSizeMode(output) ? oem->nPaperSize : output;
  // The replaced code is also what id returns, so a caller cannot tell from id which custom paper
  // the job uses.
  if (IsCustomPaperCode(code)) code = kUserDefinedPaper;
  const PaperSizeEntry* entry = FindPaperEntry(model, code);
  PaperSizeResult size{};
  PaperMargins margins{};
  // Dimensions are resolved before anything is stored, so name, id and info are either all filled
  // or all left cleared.
  if (!entry || !GetJobPaperDimensions(model, oem, &size, &margins)) return FALSE;
  if (name) *name = entry->head.szKeyword;
  if (id) *id = static_cast<SHORT>(code);
  if (info) {
    // The row's values go in first and the job's size and margins over them. In the reverse order
    // a custom paper would get the row's size instead of its own.
    FillFromEntry(*entry, info);
    info->nWidth = size.cx;
    info->nLength = size.cy;
    info->nMargin[0] = margins.left, info->nMargin[1] = margins.top;
    info->nMargin[2] = margins.right, info->nMargin[3] = margins.bottom;
  }
  if (text) *text = entry->szText;
  return TRUE;
}

BOOL IsOutputPaperFromOriginal(const DeviceModel* model, const OEMDEV* oem) {
  if (!model || !oem) return FALSE;
  if (oem->nOutPaperSize == kOutputHalfSize) return TRUE;
  // With a half-size page the sheet differs from the document's paper, so these outputs then count
  // as not from the original.
  if (IsDocumentOutput(oem->nOutPaperSize)) return !HalfSizePageApplies(model, *oem);
  return FALSE;
}

BOOL GetPagePaperInfo(const DeviceModel* model, const PDEV* pdev, const PageSettingsRecord* page, LPCSTR* name,
                      SHORT* id, PaperInfo* info) {
  Clear(name), Clear(id), Clear(info);
  if (!pdev || !page) return FALSE;
  // Works on a copy so that the page's paper never leaks into the job's settings. Fields not
  // replaced below, such as those that decide on half-size pages, still come from the job. The
  // returned name points into the model and outlives the copy.
  OEMDEV copy = pdev->DevMode.devmode.oem;
  copy.nPaperSize = page->nPaperSize;
  copy.sizPaper = page->sizPaper;
  copy.nOutPaperSize = page->nOutPaperSize;
  copy.sizOutPaper = page->sizOutPaper;
  copy.nMediaType = page->nMediaType;
  return GetJobPaperInfo(model, &copy, name, id, info, nullptr);
}
