// Which paper a job or a page really prints on, through the output-size
// modes (356, 357: the document's paper; 358: half-size output), custom sizes
// (256 user-defined, 512-522 custom papers, bit 0x1000 spooler forms) and
// half-size pages (booklets imposed by the printer, bLayout, bMusenToji).
// Lengths are in 0.1 mm. Every output pointer may be null; outputs are
// cleared first; name and text point into the model's paper entry.
#pragma once

#include <vx/device_model.h>
#include <vx/page_settings.h>
#include <vx/pdev.h>

#pragma pack(push, 1)
struct PaperInfo {
  LONG nWidth;
  LONG nLength;
  LONG nMargin[4];      // left, top, right, bottom
  BYTE block[120];      // printable-area block of the paper entry
  LONG nValues[7];      // the seven values that follow it
};
#pragma pack(pop)
static_assert(sizeof(PaperInfo) == 172);

struct PaperSizeResult {
  LONG cx;
  LONG cy;
};
struct PaperMargins {
  LONG left, top, right, bottom;
};

inline constexpr SHORT kOutputOnPaper = 356;
inline constexpr SHORT kOutputOnPaperToo = 357;
inline constexpr SHORT kOutputHalfSize = 358;
inline constexpr SHORT kUserDefinedPaper = 256;

// ---- Paper list look-ups ----
bool IsCustomPaperCode(LONG code);
const PaperSizeEntry* FindPaperEntry(const DeviceModel* model, LONG id);
LONG FindFullSizePaper(const DeviceModel* model, LONG code);
LONG PaperSize_ResolveOutput(const DeviceModel* model, LONG paper, LONG output);

// ---- Paper resolution ----
BOOL GetHalfSizePageInfo(const DeviceModel* model, const OEMDEV* oem, LPCSTR* name, SHORT* id, PaperInfo* info,
                         LPCSTR* text);
BOOL GetPaperEntryHalfInfo(const DeviceModel* model, LONG code, BOOL use_output_size, const OEMDEV* oem,
                           LPCSTR* name, SHORT* id, PaperInfo* info, LPCSTR* text);
BOOL GetJobPaperDimensions(const DeviceModel* model, const OEMDEV* oem, PaperSizeResult* size,
                           PaperMargins* margins);
BOOL GetJobPaperInfo(const DeviceModel* model, const OEMDEV* oem, LPCSTR* name, SHORT* id, PaperInfo* info,
                     LPCSTR* text);
BOOL IsOutputPaperFromOriginal(const DeviceModel* model, const OEMDEV* oem);
// GetJobPaperInfo of a copy of the job's settings with the page's paper,
// output paper and media type applied.
BOOL GetPagePaperInfo(const DeviceModel* model, const PDEV* pdev, const PageSettingsRecord* page, LPCSTR* name,
                      SHORT* id, PaperInfo* info);
