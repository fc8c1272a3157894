// BeginPage: vendor-unique operators the tables ask for, then MediaSource
// (on change), Orientation, MediaSize or CustomMediaSize, MediaType (on
// change), the sides mode (on change), and the operator.
#include <cstring>

#include <vx/paper_lookup.h>

#include "model/model_predicates.h"
#include "model/paper_info.h"
#include "model/renderer_model.h"
#include "model/tray_paper.h"
#include "page/page_operators.h"
#include "page/page_settings_capture.h"
#include "state/page_state.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

namespace {

// One table value looked up for the page: absent, or its text and kind.
struct TableValue {
  const char* text = nullptr;
  BeginPageValueKind kind = BeginPageValueKind::kNumber;

  bool found() const { return text != nullptr; }
  bool is(BeginPageValueKind k) const { return found() && kind == k; }
  BYTE number() const { return BYTE(ParseDigitString(text)); }
};

// The keyword of the row of a model choice list whose code is `code`.
const char* KeywordOfCode(const void* rows, LONG code) {
  const OptionHead* row = OptionFindValue(rows, code);
  return row != nullptr ? row->szKeyword : nullptr;
}

// The value of the item named `keyword` in the named table; a vendor-unique
// value is written at once.
TableValue LookUp(PDEV* pdev, const char* table_name, const char* keyword) {
  TableValue value;
  if (keyword == nullptr) return value;
  const BeginPageItem* items = FindBeginPageTable(table_name, pdev);
  const LONG index = FindBeginPageItem(items, keyword);
  if (index < 0) return value;
  value.text = items[index].szText;
  value.kind = ClassifyBeginPageValue(value.text);
  if (value.kind == BeginPageValueKind::kVendorUnique) WriteXLVendorUnique(pdev, value.text);
  return value;
}

bool InOutputList(const DeviceModel* model, LONG code) {
  return OptionFindValue(model->pOutPaperSize, code) != nullptr;
}

// A document paper that the output list lacks is printed on the model's
// default paper when the output follows the document paper.
void SubstitutePaper(const PDEV* pdev, const DeviceModel* model, PageSettingsRecord* page) {
  const OEMDEV& job = pdev->DevMode.devmode.oem;
  const SHORT fallback = RendererModel().nDefaultInPaper;
  if (job.nOutPaperSize != kOutputOnPaperToo || IsCustomPaperCode(job.nPaperSize)) return;
  if (InOutputList(model, job.nPaperSize) || fallback == -1) return;
  page->nPaperSize = fallback;
  if (const PaperSizeEntry* entry = FindPaperEntry(model, fallback)) {
    page->sizPaper = {SHORT(entry->nWidth), SHORT(entry->nLength)};
  }
}

// The media type loaded in the page's tray, where the model keeps one per
// tray (MediaCode): that of the tray's record as the job header finds it
// (PTInfoAuto for the automatic tray, else the record whose nValue is the
// tray, the bypass tray's too), so the header and every page name the same
// type; the page's own type for a tray without a record.
LONG TrayMediaType(const PDEV* pdev, const DeviceModel* model, const PageSettingsRecord* page) {
  if (!model->nMediaTypeDetail) return MediaCode(page->nMediaType);
  const PaperTrayInfo* record = FindTrayPaperRecord(&pdev->DevMode.devmode.oem, page->nDefaultSource);
  return MediaCode(record != nullptr ? record->nPaperType2 : page->nMediaType);
}

BYTE MediaSourceValue(const TableValue& tray) {
  if (tray.is(BeginPageValueKind::kNumber)) return tray.number();
  if (tray.is(BeginPageValueKind::kName)) {
    const LONG value = FindMediaSourceEnum(tray.text);
    return value < 0 ? 1 : BYTE(value);
  }
  return 1;
}

void WriteMediaSize(PDEV* pdev, const TableValue& paper, SHORT size_code, const PaperInfo& info) {
  LONG value = -1;
  if (size_code != kUserDefinedPaper) {
    if (paper.is(BeginPageValueKind::kNumber)) value = paper.number();
    if (paper.is(BeginPageValueKind::kName)) value = FindMediaSizeEnum(paper.text);
  }
  if (value >= 0) {
    XLSequence().UByte(BYTE(value)).Attr(xlattr::MediaSize).Write(pdev);
    return;
  }
  XLSequence()
      .UByte(xlenum::eTenthsOfAMillimeter)
      .Attr(xlattr::CustomMediaSizeUnits)
      .UInt16XY(WORD(info.nWidth), WORD(info.nLength))
      .Attr(xlattr::CustomMediaSize)
      .Write(pdev);
}

// SimplexPageMode or DuplexPageMode when the sides setting changed; the
// two sides fields follow the page even when nothing may be written.
void UpdateSides(PDEV* pdev, const PageSettingsRecord* page, bool write) {
  if (!IsPaperAcceptedByModel(pdev, page)) {
    pdev->byPageDuplex = 1;
    pdev->byLastDuplexSent = 1;
    if (write) XLSequence().UByte(xlenum::eSimplexFrontSide).Attr(xlattr::SimplexPageMode).Write(pdev);
    return;
  }
  pdev->byPageDuplex = page->nDuplex;
  if (page->nDuplex == pdev->byLastDuplexSent) return;
  pdev->byLastDuplexSent = page->nDuplex;
  if (!write) return;
  if (page->nDuplex == 1) {
    XLSequence().UByte(xlenum::eSimplexFrontSide).Attr(xlattr::SimplexPageMode).Write(pdev);
    return;
  }
  const bool portrait = page->nOrientation == 1;
  const bool turned = TestPageFeedEdgeState(portrait ? 1 : page->nOrientation, page);
  const BYTE binding = (portrait ? turned : !turned) ? xlenum::eDuplexVerticalBinding
                                                      : xlenum::eDuplexHorizontalBinding;
  XLSequence().UByte(binding).Attr(xlattr::DuplexPageMode).Write(pdev);
}

}  // namespace

void WriteXLBeginPage(PDEV* pdev, PageSettingsRecord* page) {
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr) SubstitutePaper(pdev, model, page);

  LPCSTR paper_keyword = nullptr;
  SHORT size_code = 0;
  PaperInfo info{};
  GetPagePaperInfo(model, pdev, page, &paper_keyword, &size_code, &info);
  const LONG media = model != nullptr ? TrayMediaType(pdev, model, page) : MediaCode(page->nMediaType);

  TableValue tray, paper, media_value;
  if (pdev->pBeginPageItems != nullptr && model != nullptr) {
    tray = LookUp(pdev, kBeginPageInTray, KeywordOfCode(model->pInTray, page->nDefaultSource));
    paper = LookUp(pdev, kBeginPageOutPaperSize, paper_keyword);
    if (FindBeginPageTable(kBeginPageMediaType, pdev) != nullptr) {
      media_value = LookUp(pdev, kBeginPageMediaType, KeywordOfCode(model->pMediaType, media));
    }
  }

  if (page->nDefaultSource != pdev->nLastPageSource) {
    pdev->nLastPageSource = page->nDefaultSource;
    XLSequence().UByte(MediaSourceValue(tray)).Attr(xlattr::MediaSource).Write(pdev);
  }

  const bool portrait = page->nOrientation == 1;
  const BYTE orientation = BYTE((portrait ? 0 : 1) + (page->bRotate180 ? 2 : 0));
  pdev->wPageOrientation = page->nOrientation;
  XLSequence().UByte(orientation).Attr(xlattr::Orientation).Write(pdev);

  WriteMediaSize(pdev, paper, size_code, info);

  // The PDEV keeps the 16-bit field as the record does.
  if (SHORT(media) != pdev->nLastPageMediaType) {
    pdev->nLastPageMediaType = SHORT(media);
    if (media_value.is(BeginPageValueKind::kName)) {
      WriteXLUByteArray(pdev, reinterpret_cast<const BYTE*>(media_value.text),
                        DWORD(std::strlen(media_value.text)));
      WriteXLAttrId(pdev, xlattr::MediaType);
    }
  }

  UpdateSides(pdev, page, FindBeginPageTable(kBeginPageDoubleSides, pdev) != nullptr);
  WriteXLOperator(pdev, xlop::BeginPage);
  ResetGraphicsStateCache(pdev);
}

void BeginPageFromSettings(PDEV* pdev) {
  PageSettingsRecord page;
  CapturePageSettings(pdev, &page);
  WriteXLBeginPage(pdev, &page);
}
