// Settings that are only valid together with others: the binding edge with
// the printed sheet's orientation, the N-up page order with the N-up kind,
// the booklet order and combination mode with the orientation, staple and
// punch positions with the binding edge. Each rule changes at most one field
// of the record (or of the page's live record) and answers 1 when it changed
// something, else 0. Beside them the watermark look-ups a preset needs and
// the paper and drawing helpers the pages share.
#pragma once

#include <functional>

#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/wmkinfo.h>

#include <vx/page_context.h>

namespace vx::dproc {

// ---- Fix-up rules -------------------------------------------------------------
LONG NormalizeBindingEdge(OEMDEV* settings);
LONG NormalizePageLayout(OEMDEV* settings);
LONG NormalizePunchNum(OEMDEV* settings);
LONG NormalizeBookletOrder(OEMDEV* settings);
LONG NormalizeLayoutMode(OEMDEV* settings);
// NormalizeBindingEdge on the page's record, on a model with four edges only.
LONG CheckBindingEdge(const PageContext* page);
LONG NormalizeStapleMode(const PageContext* page);
// Posters and driver booklets the host cannot spool are turned back to the
// module defaults; under an option-item host only, else 0.
LONG NormalizePosterNup(const PageContext* page);
LONG NormalizeDuplexForSpooling(const PageContext* page);
// The chain of the rules run on `candidate` through the page's live record,
// which is left as it was when the candidate is a separate record; the OR of
// the rules' answers, 0 for a null argument.
LONG CheckDModeConsistency(const PageContext* page, OEMDEV* candidate);

// ---- Watermarks -----------------------------------------------------------------
// A face the display does not list becomes "Arial".
void CheckWaterMarkFont(WmkInfo* watermark);
// Re-finds the list entry behind the settings' watermark (full match, else
// by the title of the remembered row) and points wWmkListPos at its row.
void FindWaterMarkRecord(const PageContext* page, OEMDEV* settings);

// ---- Pages' helpers --------------------------------------------------------------
// Characters of the longer of the two numbers written as signed decimals.
LONG MaxDigitCount(DWORD a, DWORD b);
// Width in the low, height in the high 32 bits; 0 when unreadable.
ULONGLONG GetBitmapSize(HBITMAP bitmap);
// Width, length and margins (0.1 mm) of a paper code, the output side's
// sizes when `output` is set; FALSE and nothing written for an unknown code.
BOOL GetPaperDimensions(const DEVMODEW* devmode, const OEMDEV* settings, ULONG_PTR reserved, LONG code, BOOL output,
                        SIZE* size, RECT* margins);
// The size (0.1 mm) of a custom paper or spooler form `code` as the caller's
// list of papers holds it; FALSE when the list lacks it.
using ListedPaperSize = std::function<bool(LONG code, OemSize16* size)>;
// The sizes choosing the record's nPaperSize writes, besides a custom size
// or a stored paper's own size (sizInUserDefPaperMM, sizServerPaper), which
// the chooser sets first: the document paper and its margins (sizPaper,
// rcMargin) as GetPaperDimensions reads them, and the output paper
// (sizOutPaper): the document paper when the output follows it, else the
// paper the output resolves to, a custom paper or form by `listed` (a
// half-size output on a sheet twice its size).
void UpdatePaperSizes(OEMDEV* settings, const ListedPaperSize& listed);
// The zoom range of the record's nScale, in percent.
inline constexpr LONG kZoomMin = 25, kZoomMax = 400;
// The zoom that fits the document paper's printable area on the output's,
// 25 to 400; 100 when it cannot be measured or leaves that range.
LONG CalcFitToPaperZoom(const DEVMODEW* devmode, const OEMDEV* settings, ULONG_PTR reserved);

}  // namespace vx::dproc
