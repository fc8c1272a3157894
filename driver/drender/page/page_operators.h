// The page-level PCL XL operators: BeginPage with the page's source,
// orientation, paper size, media type and sides; EndPage with the copy count
// and the job's side counters; and the page transforms SetPageOrigin,
// SetPageRotation, SetPageScale and ExecStream.
//
// The printer's values for trays, paper sizes and media types come from the
// "BeginPage" items of VORMEX_M.VPD (pBeginPageItems): an item names a table
// ("BP_InTray", "BP_OutPaperSize", "BP_MediaType", "BP_DoubleSides"), its
// variants map a model keyword (variant name) to a value (variant text): a
// number, a PCL XL enumeration name, a "VDU/" string sent as VendorUnique,
// or, for media types, the media text itself.
#pragma once

#include <vx/page_settings.h>
#include <vx/pdev.h>

#include "pjl/pjl_templates.h"

using BeginPageItem = PjlTemplateVariant;

inline constexpr char kBeginPageInTray[] = "BP_InTray";
inline constexpr char kBeginPageOutPaperSize[] = "BP_OutPaperSize";
inline constexpr char kBeginPageMediaType[] = "BP_MediaType";
inline constexpr char kBeginPageDoubleSides[] = "BP_DoubleSides";

// The items of the named table (exact name), or null.
const BeginPageItem* FindBeginPageTable(const char* name, const PDEV* pdev);
// Index of the item with that exact name, or -1.
LONG FindBeginPageItem(const BeginPageItem* items, const char* name);

// How a table value is sent.
enum class BeginPageValueKind { kNumber, kVendorUnique, kName };
BeginPageValueKind ClassifyBeginPageValue(const char* value);
// Row values of the built-in enumeration names; -1 for a name not listed.
LONG FindMediaSourceEnum(const char* name);
LONG FindMediaSizeEnum(const char* name);

// BeginPage for one page; may substitute the record's paper (a document
// paper the output list lacks is printed on the model's default paper).
void WriteXLBeginPage(PDEV* pdev, PageSettingsRecord* page);
// BeginPage from the job's current settings.
void BeginPageFromSettings(PDEV* pdev);
// The sides the page about to end takes: 1 for a two-sided page (2 when a
// new sheet must start on an even count), else a whole sheet (2, or 3 when a
// back side is left empty).
LONG CountPageSides(const PDEV* pdev);
// Counts the sides of the page, then PageCopies and EndPage.
void WriteXLEndPage(PDEV* pdev, WORD copies);

void WriteXLSetPageOrigin(PDEV* pdev);
void WriteXLSetPageRotation(PDEV* pdev, SHORT degrees);
// Scales in millionths: 1,000,000 is 1.0.
void WriteXLSetPageScale(PDEV* pdev, LONG scale_x, LONG scale_y);
void WriteXLExecStream(PDEV* pdev, const char* stream_name);
