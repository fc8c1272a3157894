// Which paper a job or a page really prints on, through the output-size
// modes (356, 357: the document's paper; 358: half-size output), custom sizes
// (256 user-defined, 512-522 custom papers, bit 0x1000 spooler forms) and
// half-size pages (booklets imposed by the printer, bLayout, bMusenToji).
// Lengths are in 0.1 mm. Every output pointer may be null; outputs are
// cleared first; name and text point into the model's paper entry.
#pragma once

#include <vx/device_model.h>
#include <vx/paper_lookup.h>
#include <vx/page_settings.h>
#include <vx/pdev.h>

// The paper information record: size, margins, the printable-area block and
// the values after it, laid out as the shared half-size page.
using PaperInfo = HalfSizePageRecord;

struct PaperSizeResult {
  LONG cx;
  LONG cy;
};
struct PaperMargins {
  LONG left, top, right, bottom;
};

// The paper list look-ups and output resolution are vx/paper_lookup.h.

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
