// Paper, media, tray and copies defaults.
#include <vx/model_items.h>
#include <vx/vpd_reader.h>

#include "default_steps.h"
#include "section_defaults.h"

namespace vx::defaults {
namespace {

void ReadOutPaper(VpdFile* file, OEMDEV& r) {
  DWORD item = 0;
  VpdOutPaperItem out{};
  if (!DefaultItemOffset(file, "OutPaperSize", &item) || !VpdReadOutPaperItem(file, item, &out)) return;
  r.nOutPaperSize = SHORT(out.nValue);
  // For code 357 the output size is that of the input paper, so sizPaper must be stored before
  // this runs. Any other code brings its own size.
  r.sizOutPaper = out.nValue == 357 ? r.sizPaper : OemSize16{SHORT(out.nNumber1), SHORT(out.nNumber2)};
}

// Tenths of a millimetre in the inch unit of the user paper fields.
LONG ToInch(LONG tenths_mm, LONG unit) { return (tenths_mm * unit + 127) / 254; }

void UserPaper(BuildContext& c) {
  // The model decides whether the inch fields count 1000 or 100 to the inch. A width of 2100
  // tenths of a millimetre becomes 8268 in the first case and 827 in the second.
  const LONG unit = c.model->bPaperSizeFigureMFP ? 1000 : 100;
  if (const auto w = ReadDefaultNumber(c.file, "UserPaper_Width")) {
    // The input and the output paper get the same width. Width and length are handled separately,
    // so if only one has a default the other keeps its value.
    c.r.sizInUserDefPaperMM.cx = c.r.sizOutUserDefPaperMM.cx = SHORT(*w);
    c.r.sizInUserDefPaperIN.cx = c.r.sizOutUserDefPaperIN.cx = ToInch(*w, unit);
  }
  if (const auto l = ReadDefaultNumber(c.file, "UserPaper_Length")) {
    c.r.sizInUserDefPaperMM.cy = c.r.sizOutUserDefPaperMM.cy = SHORT(*l);
    c.r.sizInUserDefPaperIN.cy = c.r.sizOutUserDefPaperIN.cy = ToInch(*l, unit);
  }
}

}  // namespace

void PaperAndMedia(BuildContext& c, LPCSTR paper_keyword) {
  VpdFile* f = c.file;
  OEMDEV& r = c.r;
  VpdPaperSizeItem paper{};
  // Code, size and margins come from one paper item and change together; if it can't be read, all
  // of them stay.
  if (ReadDefaultPaper(f, paper_keyword, &paper)) {
    r.nPaperSize = SHORT(paper.nValue);
    r.sizPaper = {SHORT(paper.nWidth), SHORT(paper.nLength)};
    r.rcMargin = {SHORT(paper.nMargin[0]), SHORT(paper.nMargin[1]), SHORT(paper.nMargin[2]), SHORT(paper.nMargin[3])};
  }
  // Must follow the block above, because it may copy the sizPaper set there.
  ReadOutPaper(f, r);
  VX_SET_IF(r.nMediaType, DefaultValue(f, "MediaType"));
  // The same section fills the record's media type and that of the automatic tray, so the two
  // start out equal when it has a default.
  VX_SET_IF(r.PTInfoAuto.nPaperType2, DefaultValue(f, "MediaType"));
  VX_SET_IF(r.PTInfoAuto.nPaperWeight, DefaultValue(f, "MediaWeight"));
  VX_SET_IF(r.PTInfoAuto.nPaperColor, DefaultValue(f, "MediaColor"));
  VX_SET_IF(r.PTInfoAuto.nPaperPrePunched, DefaultValue(f, "MediaPrePunched"));
  VX_SET_IF(r.nDefaultSource, DefaultValue(f, "InTray"));
  VX_SET_IF(r.nCopies, ReadDefaultNumber(f, "Copies"));
  VX_SET_IF(r.bCollate, DefaultValue(f, "Collate"));
  // FontsAndBinding later copies the millimetre size set here into sizServerPaper.
  UserPaper(c);
}

}  // namespace vx::defaults
