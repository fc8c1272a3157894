// The Basic tab of the setting list: orientation, papers with their sizes,
// zoom, tray, media, the paper record's media rows and the copies rows.
#include <cstring>

#include <plat/text.h>
#include <vx/model_lists.h>
#include <vx/sheet_geometry.h>

#include <dproc/consistency_rules.h>
#include <dproc/devmode_procedures.h>
#include <dproc/setting_list.h>
#include <dproc/setting_views.h>

#include "setting_list_macros.h"

namespace vx::dproc::setting_list {
namespace {

constexpr SHORT kUserDefinedPaper = 256;
constexpr SHORT kOutputFollowsInput1 = 356;
constexpr SHORT kOutputFollowsInput2 = 357;

bool IsCustomPaper(LONG paper) {
  return paper == kUserDefinedPaper || (paper & 0x1000) != 0 || (paper >= 512 && paper <= 522);
}

// The page's public DEVMODE brought up to date from the bundle's record.
void PaperSize(const FillContext& c, LONG paper, BOOL output, SIZE* size) {
  *size = {};
  DEVMODEW devmode{};
  if (const DEVMODEW* live = GetPageDevMode(c.page)) std::memcpy(&devmode, live, sizeof devmode);
  devmode.dmSize = sizeof devmode;
  devmode.dmDriverExtra = 0;
  UpdateCmnDModeArea(&devmode, &c.s, nullptr, 0, nullptr);
  RECT margins{};
  GetPaperDimensions(&devmode, &c.s, 0, paper, output, size, &margins);
}

// "name (WxHmm)" or "name (WxH")" for a custom paper; the name alone else.
void PaperText(const FillContext& c, LONG paper, bool output, LPWSTR out) {
  WCHAR name[kSettingListTextUnits] = {};
  BYTE inch = 0;
  GetPaperDisplayName(paper, c.page, name, int(kSettingListTextUnits), output ? kPaperNameOutput : kPaperNameInput,
                      &inch);
  lstrcpynW(out, name, int(kSettingListTextUnits));
  if (!IsCustomPaper(paper)) return;
  // The user-defined paper's unit is the preset's, not the live record's.
  if (paper == kUserDefinedPaper) inch = output ? c.s.byUnitOutUserDefPaper : c.s.byUnitInUserDefPaper;
  WCHAR width[32], length[32];
  if (inch != 0) {
    const LONG scale = c.model->bPaperSizeFigureMFP != 0 ? 1000 : 100;
    SIZE inches{};
    if (paper == kUserDefinedPaper) {
      inches = output ? c.s.sizOutUserDefPaperIN : c.s.sizInUserDefPaperIN;
    } else {
      SIZE size{};
      PaperSize(c, paper, output, &size);
      inches = {(size.cx * scale + 127) / 254, (size.cy * scale + 127) / 254};
    }
    FormatScaledNumber(inches.cx, scale, width, 32);
    FormatScaledNumber(inches.cy, scale, length, 32);
    _snwprintf(out, kSettingListTextUnits, u"%s (%sx%s\")", name, width, length);
    return;
  }
  SIZE size{};
  PaperSize(c, paper, output, &size);
  FormatScaledNumber(size.cx, 10, width, 32);
  FormatScaledNumber(size.cy, 10, length, 32);
  _snwprintf(out, kSettingListTextUnits, u"%s (%sx%smm)", name, width, length);
}

void OutputPaperText(const FillContext& c, LPWSTR out) {
  const SHORT paper = c.s.nOutPaperSize;
  if (paper == kOutputFollowsInput1 || paper == kOutputFollowsInput2) {
    PaperText(c, c.s.nPaperSize, false, out);
    WCHAR choice[kSettingListTextUnits];
    ChoiceName(c.model, "OutPaperSize", paper, choice);
    if (choice[0] != 0) lstrcpyW(out, choice);
    return;
  }
  PaperText(c, paper, true, out);
}

// The paper record of the preset's tray, or none.
const PaperTrayInfo* PaperRecord(const FillContext& c) {
  if (c.s.nDefaultSource == InTrayTable()[0].sCode) return c.model->nMediaTypeDetail != 0 ? &c.s.PTInfoAuto : nullptr;
  if (c.model->nPaperSourceTraySetting == 0) return nullptr;
  const int slot = FindTrayMediaSlot(c.model, c.s.nDefaultSource, &c.s);
  return slot >= 0 && slot <= 9 ? &c.s.PTInfoEach[slot] : nullptr;
}

// The paper type the preset prints: that of its paper record, which the
// page shows and takes into the document's type before the job reads it;
// without one, the type the job reads. Empty when the job names none.
void MediaTypeText(const FillContext& c, LPWSTR out) {
  out[0] = 0;
  LONG media = 0;
  if (const PaperTrayInfo* record = PaperRecord(c)) media = MediaCode(record->nPaperType2);
  else if (!GetJobTrayMediaType(c.model, &c.s, &media)) return;
  ChoiceName(c.model, "MediaType", media, out);
}

const RowSpec kRows[] = {
    {"ES_Orientation", nullptr, 0, nullptr, SL_VALUE(Label(s.nOrientation == 1 ? "ES_Portrait" : "ES_Landscape", out)),
     nullptr},
    {"ES_PaperSize", nullptr, 0, nullptr, SL_VALUE(PaperText(c, s.nPaperSize, false, out)), nullptr},
    {"ES_OutPaperSize", nullptr, 0, nullptr, SL_VALUE(OutputPaperText(c, out)), nullptr},
    {"ES_Zoom", nullptr, 0, nullptr, SL_VALUE(Label(s.bScaleAuto != 0 ? "ES_ZoomAuto" : "ES_ZoomManual", out)),
     SL_VALUE(_snwprintf(out, kSettingListTextUnits, u"%d%%", int(s.nScale)))},
    {"ES_InTray", nullptr, 0, nullptr, SL_VALUE(ChoiceName(c.model, "InTray", s.nDefaultSource, out)), nullptr},
    {"ES_MediaType", nullptr, 0, nullptr, SL_VALUE(MediaTypeText(c, out)), nullptr},
    {"ES_MediaWeight", SL_WHEN(PaperRecord(c) != nullptr && c.model->nMediaWeight != 0), 0, nullptr,
     SL_VALUE(ChoiceName(c.model, "MediaWeight", PaperRecord(c)->nPaperWeight, out)), nullptr},
    {"ES_MediaColor", SL_WHEN(PaperRecord(c) != nullptr && c.model->nMediaColor != 0), 0, nullptr,
     SL_VALUE(ChoiceName(c.model, "MediaColor", PaperRecord(c)->nPaperColor, out)), nullptr},
    {"ES_MediaPrePunched", SL_WHEN(PaperRecord(c) != nullptr && c.model->nMediaPrePunched != 0), 0, nullptr,
     SL_VALUE(ChoiceName(c.model, "MediaPrePunched", PaperRecord(c)->nPaperPrePunched, out)), nullptr},
    {"ES_Copies", nullptr, 0, nullptr, SL_VALUE(Decimal(s.nCopies, out)), nullptr},
    {"ES_Collate", nullptr, 0, SL_MARK(s.bCollate), nullptr, nullptr},
    {"ES_JobOffset", SL_SWITCH(nJobOffset), 0, SL_MARK(s.bJobOffset), nullptr, nullptr},
    {"ES_PaperOption1", SL_SWITCH(nPaperOption1), 0, SL_MARK(s.bPaperOption1), nullptr, nullptr},
    {"ES_PaperOption2", SL_SWITCH(nPaperOption2), 0, SL_MARK(s.bPaperOption2), nullptr, nullptr},
};

}  // namespace

void FillBasic(const FillContext& context) { AppendRows(context, kRows); }

}  // namespace vx::dproc::setting_list
