// Look-ups in the model's paper list and the paper a settings record prints on.
#include <cstring>

#include <plat/text.h>
#include <vx/paper_lookup.h>

namespace {

// Finds rows in the model's paper list and works out which paper a settings record prints on, with
// its size and its half-size page. PaperSize_ResolveOutput is the shared step: it turns the
// document paper and the output setting into one paper code, which the size, print position and
// half-page functions then use. Listed papers take their measures from their row, while custom
// codes take them from the settings.
const OptionHead* FirstPaper(const DeviceModel* model) {
  return model ? reinterpret_cast<const OptionHead*>(model->pPaperSize) : nullptr;
}

}  // namespace

// Width and length are left to the caller, because they come from the settings for custom paper
// and from the row's half-size fields for listed paper.
void FillFromEntry(const PaperSizeEntry& entry, HalfSizePageRecord* out) {
  std::memcpy(out->nMargin, entry.nMargin, sizeof out->nMargin);
  std::memcpy(out->block, entry.block2, sizeof out->block);
  std::memcpy(out->nBlock3, entry.block3, sizeof out->nBlock3);
  out->nMarginFlag = entry.nMarginFlag;
  out->nBlock2Flag = entry.nBlock2Flag;
  out->nBlock3Flag = entry.nBlock3Flag;
}

bool IsStoredPaperCode(LONG code) {
  // Either the form bit is set, whatever the other bits are, or the code lies in the custom range,
  // both ends included.
  return (code & kSpoolerFormBit) != 0 || (code >= kCustomPaperFirst && code <= kCustomPaperLast);
}

bool IsCustomPaperCode(LONG code) { return IsStoredPaperCode(code) || code == kUserDefinedPaper; }

// These three values say how to derive the output paper from the document paper; any other value
// is itself a paper code.
bool IsOutputSizeMode(LONG output) {
  return output == kOutputOnPaper || output == kOutputOnPaperToo || output == kOutputHalfSize;
}

// Half-size output and explicit paper codes leave sizOutPaper unchanged.
void FollowDocumentPaperSize(OEMDEV* settings) {
  if (settings->nOutPaperSize == kOutputOnPaper || settings->nOutPaperSize == kOutputOnPaperToo)
    settings->sizOutPaper = settings->sizPaper;
}

// The cast back to PaperSizeEntry relies on the head being the first member of the row.
const PaperSizeEntry* PaperSize_FindEntry(const DeviceModel* model, LONG code) {
  return reinterpret_cast<const PaperSizeEntry*>(OptionFindValue(FirstPaper(model), code));
}

// Searches backwards through the half-size links: it returns the paper whose half is the given
// one. If the A3 row names A4 as its half, the code of A4 gives the code of A3. Custom codes come
// back unchanged, and 0 means that the paper is unknown or that no row links to it.
LONG PaperSize_GetDoubleSizeCode(const DeviceModel* model, LONG code) {
  if (IsCustomPaperCode(code)) return code;
  const PaperSizeEntry* half = PaperSize_FindEntry(model, code);
  if (!half) return 0;
  for (const OptionHead* row = FirstPaper(model); OptionIsRow(row); row = OptionNext(row)) {
    auto* entry = reinterpret_cast<const PaperSizeEntry*>(row);
    if (entry->bHalfSizeLink && lstrcmpiA(entry->szHalfKeyword, half->head.szKeyword) == 0) return row->nValue;
  }
  return 0;
}

LONG PaperSize_ResolveOutput(const DeviceModel* model, LONG paper, LONG output) {
  if (output == kOutputOnPaper || output == kOutputOnPaperToo) return paper;
  if (output == kOutputHalfSize) {
    LONG full = PaperSize_GetDoubleSizeCode(model, paper);
    // With no double-size paper in the list, the document paper itself is used.
    return full ? full : paper;
  }
  return output;
}

// Only a listed paper whose second number is 0 gives FALSE; custom codes and codes missing from
// the list count as TRUE.
BOOL IsPrintPositionPaper(const DeviceModel* model, SHORT paper, SHORT output) {
  const LONG code = PaperSize_ResolveOutput(model, paper, output);
  if (IsCustomPaperCode(code)) return TRUE;
  const PaperSizeEntry* entry = PaperSize_FindEntry(model, code);
  return entry == nullptr || entry->nNumbers[1] != 0;
}

// Either output pointer may be null. On FALSE neither is written, so the caller must check the
// result before using them.
BOOL PaperSize_GetDimensions(const DeviceModel* model, const OEMDEV* settings, LONG* width, LONG* length) {
  if (!settings) return FALSE;
  const LONG output = settings->nOutPaperSize;
  const LONG paper = PaperSize_ResolveOutput(model, settings->nPaperSize, output);
  LONG w = 0, l = 0;
  if (IsCustomPaperCode(paper)) {
    OemSize16 size{};
    if (paper == kUserDefinedPaper)
      size = output == kUserDefinedPaper ? settings->sizOutUserDefPaperMM : settings->sizInUserDefPaperMM;
    else
      size = paper == output ? settings->sizOutPaper : settings->sizServerPaper;
    w = size.cx, l = size.cy;
    // PaperSize_GetDoubleSizeCode returns custom codes unchanged, so the doubling is done here:
    // the old length becomes the width and twice the old width the length. A size of 210 by 297
    // gives 297 by 420.
    if (output == kOutputHalfSize) w = size.cy, l = 2 * LONG(size.cx);
  } else {
    const PaperSizeEntry* entry = PaperSize_FindEntry(model, paper);
    if (!entry) return FALSE;
    w = entry->nWidth, l = entry->nLength;
  }
  if (width) *width = w;
  if (length) *length = l;
  return TRUE;
}

// Duplex value 3 counts only when the driver does not make the booklet itself; a null model is
// treated as a booklet made by the printer.
bool HalfSizePageApplies(const DeviceModel* model, const OEMDEV& settings) {
  const bool printer_booklet = settings.nDuplex == 3 && !(model && model->nBookletByDriver);
  return printer_booklet || settings.bLayout || settings.bMusenToji;
}

// The record is cleared first, so a FALSE result leaves it zeroed. Passing a null record just asks
// whether a half-size page exists.
BOOL PaperSize_GetHalfSizeOf(const DeviceModel* model, LONG code, BOOL use_output_sizes, const OEMDEV* settings,
                             HalfSizePageRecord* out) {
  if (out) *out = HalfSizePageRecord{};
  if (!settings) return FALSE;
  if (IsCustomPaperCode(code)) {
    // Custom paper has no row of its own, so margins and blocks come from the user-defined paper's
    // row; without that row the call fails.
    const PaperSizeEntry* entry = PaperSize_FindEntry(model, kUserDefinedPaper);
    if (!entry) return FALSE;
    const bool user = code == kUserDefinedPaper;
    const OemSize16 size = use_output_sizes ? (user ? settings->sizOutUserDefPaperMM : settings->sizOutPaper)
                                            : (user ? settings->sizInUserDefPaperMM : settings->sizPaper);
    if (out) {
      // Halving the length and swapping the sides turns 210 by 297 into 148 by 210; the odd unit
      // is dropped by the integer division.
      out->nWidth = size.cy / 2;
      out->nLength = size.cx;
      FillFromEntry(*entry, out);
    }
    return TRUE;
  }
  const PaperSizeEntry* entry = PaperSize_FindEntry(model, code);
  if (!entry || !entry->bHalfSizeLink) return FALSE;
  if (out) {
    out->nWidth = entry->nHalfWidth;
    out->nLength = entry->nHalfLength;
    FillFromEntry(*entry, out);
  }
  return TRUE;
}

BOOL PaperSize_GetHalfSizePage(const DeviceModel* model, const OEMDEV* settings, HalfSizePageRecord* out) {
  if (out) *out = HalfSizePageRecord{};
  if (!settings || !HalfSizePageApplies(model, *settings)) return FALSE;
  const LONG code = PaperSize_ResolveOutput(model, settings->nPaperSize, settings->nOutPaperSize);
  // The output sizes are used only when the output setting names a paper itself; in the three
  // derived modes the custom size is that of the document.
  return PaperSize_GetHalfSizeOf(model, code, !IsOutputSizeMode(settings->nOutPaperSize), settings, out);
}
