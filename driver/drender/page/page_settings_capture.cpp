// CapturePageSettings / RestorePageSettings copy the same 42 fields in
// opposite directions, so the field list is written once.
#include <cstring>
#include <memory>

#include "model/feed_edge.h"
#include "page/page_settings_capture.h"

namespace {

// Calls copy(settings field, page field) for each field; const-ness of
// either side picks the direction.
template <typename Settings, typename Page, typename Copy>
void ForEachPageField(Settings& oem, Page& page, Copy copy) {
  // The settings field comes first in each pair and the page field second; both lambdas below
  // depend on that order. A field added here is captured and restored at once. One that is left
  // out is not carried by a page, and reads as zero in the image that TestPageFeedEdgeState
  // builds.
  copy(oem.nPaperSize, page.nPaperSize);
  copy(oem.sizPaper, page.sizPaper);
  copy(oem.nOutPaperSize, page.nOutPaperSize);
  copy(oem.sizOutPaper, page.sizOutPaper);
  copy(oem.nMediaType, page.nMediaType);
  copy(oem.nDefaultSource, page.nDefaultSource);
  copy(oem.nOrientation, page.nOrientation);
  copy(oem.nScale, page.nScale);
  copy(oem.nBinding, page.nBinding);
  copy(oem.bBinding, page.bBinding);
  copy(oem.nBindingUp, page.nBindingUp);
  copy(oem.nBindingDown, page.nBindingDown);
  copy(oem.bNup, page.bNup);
  copy(oem.nNup, page.nNup);
  copy(oem.nDuplex, page.nDuplex);
  copy(oem.bRotate180, page.bRotate180);
  copy(oem.nPageLayout, page.nPageLayout);
  copy(oem.bPageBorder, page.bPageBorder);
  copy(oem.bImgShift, page.bImgShift);
  copy(oem.nFrontImgShiftX, page.nFrontImgShiftX);
  copy(oem.nFrontImgShiftY, page.nFrontImgShiftY);
  copy(oem.nBackImgShiftX, page.nBackImgShiftX);
  copy(oem.nBackImgShiftY, page.nBackImgShiftY);
  copy(oem.bWmk, page.bWmk);
  copy(oem.wWmkListPos, page.wWmkListPos);
  copy(oem.WmkInfo, page.WmkInfo);
  copy(oem.bHeadFooter, page.bHeadFooter);
  copy(oem.bNumbering, page.bNumbering);
  copy(oem.nNumberingType, page.nNumberingType);
  copy(oem.nNumberingDensity, page.nNumberingDensity);
  copy(oem.nNumberingColor, page.nNumberingColor);
  copy(oem.nNumberingMode, page.nNumberingMode);
  copy(oem.nNumberingStartNum, page.nNumberingStartNum);
  copy(oem.bDateStamp, page.bDateStamp);
  copy(oem.nDateStampType, page.nDateStampType);
  copy(oem.nDateStampMode, page.nDateStampMode);
  copy(oem.bPageStamp, page.bPageStamp);
  copy(oem.nPageStampMode, page.nPageStampMode);
  copy(oem.nPageStampStartPage, page.nPageStampStartPage);
  copy(oem.nPageStampStartNum, page.nPageStampStartNum);
}

// Both parameters share one T, so a field whose type differs between the two records fails to
// compile instead of being converted silently. Copying the bytes lets the same line serve numbers,
// arrays and whole structures such as WmkInfo.
template <typename T>
void CopyField(T& to, const T& from) {
  std::memcpy(&to, &from, sizeof to);
}

}  // namespace

void CapturePageSettings(const PDEV* pdev, PageSettingsRecord* page) {
  // Clears the whole record first, so members outside the field list, and any padding, hold zero
  // rather than leftover bytes.
  std::memset(page, 0, sizeof *page);
  ForEachPageField(pdev->DevMode.devmode.oem, *page, [](const auto& from, auto& to) { CopyField(to, from); });
  page->byJobOpen = pdev->bJobHeaderWritten ? 1 : 0;
  page->byTabPageMode = PAGE_TAB_MODE_NONE;
}

// Overwrites just the listed fields and leaves the rest of `settings` as it was. The resolution
// and nBindingMode, for instance, are not in the list, so they keep the values the caller had.
void RestorePageSettings(OEMDEV* settings, const PageSettingsRecord* page) {
  // The lambda takes its arguments the other way round from the one in CapturePageSettings,
  // because here the settings side is the target.
  ForEachPageField(*settings, *page, [](auto& to, const auto& from) { CopyField(to, from); });
}

BOOL TestPageFeedEdgeState(SHORT feed_orientation, const PageSettingsRecord* page) {
  auto image = std::make_unique<OEMDEV>();
  // The image starts from zero rather than from the PDEV's job, so the answer depends on this
  // page's record alone, even if the job settings have changed since the capture. Settings that a
  // page does not carry are therefore zero in the test.
  std::memset(image.get(), 0, sizeof(OEMDEV));
  RestorePageSettings(image.get(), page);
  return TestFeedEdgeState(ModuleDeviceModel(), feed_orientation, image.get());
}
