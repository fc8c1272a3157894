// Finishing, per-page, shift, tray and overlay location defaults.
#include "default_steps.h"
#include "section_defaults.h"

namespace vx::defaults {
namespace {

void BindingShifts(VpdFile* f, OEMDEV& r) {
  if (const auto v = ReadDefaultNumber(f, "BindShift_Front")) {
    r.nBindingUp = SHORT(*v);
    // Adding 127, half of 254, rounds a value of 0 or more to the nearest whole number: 7 gives
    // 7127 / 254 = 28, where plain division of 7000 would give 27.
    r.nBindingUp_Inch = SHORT((*v * 1000 + 127) / 254);
  }
  if (const auto v = ReadDefaultNumber(f, "BindShift_Back")) {
    r.nBindingDown = SHORT(*v);
    r.nBindingDown_Inch = SHORT((*v * 1000 + 127) / 254);
  }
}

// Millimetres in the section, tenths of a millimetre and hundredths of an
// inch in the record.
std::optional<LONG> ShiftTenths(VpdFile* f, LPCSTR section) {
  const auto v = ReadDefaultNumber(f, section);
  if (!v) return std::nullopt;
  return *v * 10;
}
std::optional<LONG> ShiftInch(VpdFile* f, LPCSTR section) {
  const auto v = ShiftTenths(f, section);
  if (!v) return std::nullopt;
  // Works on the tenths, not on the section's millimetres: 5 mm is 50 tenths, and (5000 + 127) /
  // 254 = 20 hundredths of an inch.
  return (*v * 100 + 127) / 254;
}

// Reads each section twice, once for each unit, so the metric and the inch field come from the
// same number. If the section has none, both keep their old values.
void ImageShifts(VpdFile* f, OEMDEV& r) {
  VX_SET_IF(r.nFrontImgShiftX, ShiftTenths(f, "ImgShiftPrn_FrontH"));
  VX_SET_IF(r.nFrontImgShiftX_Inch, ShiftInch(f, "ImgShiftPrn_FrontH"));
  VX_SET_IF(r.nFrontImgShiftY, ShiftTenths(f, "ImgShiftPrn_FrontV"));
  VX_SET_IF(r.nFrontImgShiftY_Inch, ShiftInch(f, "ImgShiftPrn_FrontV"));
  VX_SET_IF(r.nBackImgShiftX, ShiftTenths(f, "ImgShiftPrn_BackH"));
  VX_SET_IF(r.nBackImgShiftX_Inch, ShiftInch(f, "ImgShiftPrn_BackH"));
  VX_SET_IF(r.nBackImgShiftY, ShiftTenths(f, "ImgShiftPrn_BackV"));
  VX_SET_IF(r.nBackImgShiftY_Inch, ShiftInch(f, "ImgShiftPrn_BackV"));
}

}  // namespace

// Writes to two places: the per-page list values go to c.per_page, the rest to the OEMDEV. Both
// are references into the caller's settings, so each change takes effect at once, and a section
// without a default leaves its field alone.
void Finishing(BuildContext& c) {
  VpdFile* f = c.file;
  OEMDEV& r = c.r;
  VX_SET_IF(r.bPaperOption1, DefaultValue(f, "PaperOption1"));
  VX_SET_IF(r.bPaperOption2, DefaultValue(f, "PaperOption2"));
  VX_SET_IF(r.nStapleMode, DefaultValue(f, "Staple"));
  VX_SET_IF(r.nPunchNum, DefaultValue(f, "HolePunch"));
  VX_SET_IF(r.nFoldingMode, DefaultValue(f, "Folding"));
  VX_SET_IF(r.nLayoutMode, DefaultValue(f, "Combination"));
  VX_SET_IF(r.nOutBin, DefaultValue(f, "OutputTray"));
  VX_SET_IF(r.nOutputMode, DefaultValue(f, "OutputOrder"));
  VX_SET_IF(c.per_page.nStaple, DefaultValue(f, "PerPageListStaple"));
  VX_SET_IF(c.per_page.nPaperSource, ReadDefaultTrayCode(f, "PerPageListPaperSrc"));
  VX_SET_IF(c.per_page.nPrintType, DefaultValue(f, "PerPageListPrintType"));
  VX_SET_IF(c.per_page.nInsertPages, ReadDefaultNumber(f, "PPSInsertPage"));
  // Has to be done before FontsAndBinding, which compares the two shifts to set bBindingSame.
  BindingShifts(f, r);
  ImageShifts(f, r);
  VX_SET_IF(r.nPageLoopNum, ReadDefaultNumber(f, "DivideFinish"));
  VX_SET_IF(r.nOHPMode, DefaultValue(f, "OHP_Interleave"));
  VX_SET_IF(r.nFrontCoverTray, ReadDefaultTrayCode(f, "FCoverTray"));
  VX_SET_IF(r.nBackCoverTray, ReadDefaultTrayCode(f, "BCoverTray"));
  VX_SET_IF(r.CoverPrinter.nSeparatorTray, ReadDefaultTrayCode(f, "SeparatePageTray"));
  VX_SET_IF(r.nOHPTray, ReadDefaultTrayCode(f, "OHPIntTray"));
  VX_SET_IF(r.dwOvlSrcType, DefaultRowValue(f, "OvlForm_Location", c.model->pOvlFormLocation));
}

}  // namespace vx::defaults
