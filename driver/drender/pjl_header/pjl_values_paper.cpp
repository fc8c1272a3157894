// Values of the paper, the trays and their media: the output paper's PJL name,
// the custom size, the tray and media texts of the model's choice lists, and
// the cover trays with their media.
#include <cstdio>
#include <cstring>

#include <vx/device_model.h>
#include <vx/model_lists.h>
#include <vx/paper_lookup.h>
#include <vx/sheet_geometry.h>

#include "model/paper_info.h"
#include "model/tray_paper.h"
#include "pjl_header/pjl_value_forms.h"

namespace {

using Kind = PjlSourceKind;
using Origin = PjlValueOrigin;

// Supplies the values of the output paper, its custom size, the trays and their media. The
// providers combine a code from the job's settings with a choice list or tray table that gives its
// PJL text; custom sizes are computed from the job paper and the model's limits. Small functions
// fix the tray, the unit or the kind of media and pass them to shared helpers such as CustomSize,
// TrayMedia and CoverMedia. A lookup that cannot be made at all mostly returns 0 and fails the
// line, while a code missing from its list gives a fallback text.
const DeviceModel* Model() { return ModuleDeviceModel(); }

int OutPaperSize(const PjlRequest& r) {
  LPCSTR text = nullptr;
  // Only the PJL name is wanted, so the other outputs are null. A paper without a name fails the
  // line.
  if (!GetJobPaperInfo(Model(), &PjlJob(r), nullptr, nullptr, nullptr, &text) || text == nullptr) return 0;
  char name[160] = {};
  // Full bleed changes the start of the name: "WIDEA4" becomes "WFBA4", with the four letters of
  // "WIDE" replaced, and "A4" becomes "FBA4". Otherwise the name is copied unchanged, and the
  // zero-filled array keeps it terminated.
  if (PjlJob(r).bFullBleed != 1)
    std::strncpy(name, text, sizeof name - 1);
  else if (std::strncmp(text, "WIDE", 4) == 0)
    std::snprintf(name, sizeof name, "WFB%s", text + 4);
  else
    std::snprintf(name, sizeof name, "FB%s", text);
  return PjlWord(r, name);
}

// The job paper's width or length in 0.1 mm, clamped to the model's custom
// limits; in thousandths of an inch when asked.
int CustomSize(const PjlRequest& r, bool width, bool inch) {
  const DeviceModel* model = Model();
  PaperSizeResult size{};
  if (model == nullptr || !GetJobPaperDimensions(model, &PjlJob(r), &size, nullptr)) return 0;
  // One inch is 254 tenths of a millimetre, and adding 127, half the divisor, rounds to the
  // nearest thousandth. A width of 2100 gives (2100000 + 127) / 254 = 8268.
  auto convert = [inch](LONG v) { return inch ? LONG((v * 1000 + 127) / 254) : v; };
  const DWORD value = DWORD(convert(width ? size.cx : size.cy));
  // The limits go through the same conversion as the size, so the comparison is made in the output
  // unit and a clamped value equals the converted limit exactly.
  const DWORD low = DWORD(convert(width ? model->wUserPaperWidthMin : model->wUserPaperLengthMin));
  const DWORD high = DWORD(convert(width ? model->wUserPaperWidthMax : model->wUserPaperLengthMax));
  // With limits of 900 and 2000, a size of 2100 is written as 2000 and one of 800 as 900.
  const DWORD clamped = value < low ? low : (value > high ? high : value);
  return PjlDecimal(r, "%lu", long(clamped));
}
int CustomWidthM(const PjlRequest& r) { return CustomSize(r, true, false); }
int CustomHeightM(const PjlRequest& r) { return CustomSize(r, false, false); }
int CustomWidthI(const PjlRequest& r) { return CustomSize(r, true, true); }
int CustomHeightI(const PjlRequest& r) { return CustomSize(r, false, true); }

int InTray(const PjlRequest& r) {
  const DeviceModel* model = Model();
  // A source code that the list does not name gives an empty value, not a failed line.
  return PjlWord(r, ChoiceTextOr(model ? model->pInTray : nullptr, PjlJob(r).nDefaultSource, ""));
}

enum class Media { kType, kWeight, kColor };

// Picks the model's choice list for one kind of media; the result is null without a model.
const OptionTextEntry* MediaList(Media media) {
  const DeviceModel* model = Model();
  if (model == nullptr) return nullptr;
  return media == Media::kType ? model->pMediaType : media == Media::kWeight ? model->pMediaWeight
                                                                           : model->pMediaColor;
}

// The media of the job's tray.
int TrayMedia(const PjlRequest& r, Media media) {
  const DeviceModel* model = Model();
  const OEMDEV& job = PjlJob(r);
  LONG value = 0;
  if (media == Media::kType) {
    if (!GetJobTrayMediaType(model, &job, &value)) return 0;
  } else {
    if (model == nullptr || !model->nMediaTypeDetail) return 0;
    const PaperTrayInfo* record = FindTrayPaperRecord(&job, job.nDefaultSource);
    if (record == nullptr) return 0;
    // The stored field is passed through MediaCode first, because the lists are searched by that
    // code and not by the raw field.
    value = MediaCode(media == Media::kWeight ? record->nPaperWeight : record->nPaperColor);
  }
  return PjlWord(r, ChoiceTextOr(MediaList(media), value, ""));
}
int MediaType(const PjlRequest& r) { return TrayMedia(r, Media::kType); }
int MediaWeight(const PjlRequest& r) { return TrayMedia(r, Media::kWeight); }
int MediaColor(const PjlRequest& r) { return TrayMedia(r, Media::kColor); }

int OutputTray(const PjlRequest& r) {
  const DeviceModel* model = Model();
  if (model == nullptr || model->pOutputTray == nullptr) return 0;
  const OptionHead* row = &model->pOutputTray->head;
  for (; OptionIsRow(row); row = OptionNext(row)) {
    // A row with value 0 matches any output bin and ends the search. With rows 1, 3, 0 and bin 3
    // the second row is taken; if the 0 row stood before it, row 3 would never be reached.
    // Specific rows therefore have to precede it.
    if (row->nValue == PjlJob(r).nOutBin || row->nValue == 0)
      return PjlWord(r, reinterpret_cast<const OptionWideTextEntry*>(row)->szText);
  }
  // Reached when no row matches and the list has no 0 row; the line goes out with an empty value.
  return PjlWord(r, "");
}

int PaperArrangement(const PjlRequest& r) {
  const DeviceModel* model = Model();
  // A model without this list fails the line, whereas a setting that the list lacks gives an empty
  // value.
  if (model == nullptr || model->pPaperArrangementList == nullptr) return 0;
  return PjlWord(r, ChoiceTextOr(model->pPaperArrangementList, PjlJob(r).bPaperArrangement, ""));
}

// A cover or interleave tray's PJL text from the input-tray table. A tray
// number that names no row falls back to the automatic tray, as a page's
// unknown tray does, so the whole cover or interleave line still goes out.
int TrayWord(const PjlRequest& r, LONG tray) {
  LPCSTR text = TrayTableText(tray);
  return PjlWord(r, text != nullptr ? text : InTrayTable()[0].szDisplay);
}
// A cover tray: 0x7FFF is the body's tray.
int CoverTrayWord(const PjlRequest& r, LONG tray) {
  return TrayWord(r, tray == kDocumentTray ? PjlJob(r).nDefaultSource : tray);
}
int FrontCoverTray(const PjlRequest& r) { return CoverTrayWord(r, PjlJob(r).nFrontCoverTray); }
int BackCoverTray(const PjlRequest& r) { return CoverTrayWord(r, PjlJob(r).nBackCoverTray); }
// Goes straight to TrayWord, so the body-tray code that covers accept is not translated here.
int OhpTray(const PjlRequest& r) { return TrayWord(r, PjlJob(r).nOHPTray); }

// The media of a cover tray; "NOSET" for a value the list lacks.
int CoverMedia(const PjlRequest& r, LONG tray, Media media) {
  const DeviceModel* model = Model();
  const OEMDEV& job = PjlJob(r);
  LONG value = 0;
  switch (media) {
    // The tray number is handed on as the settings hold it, without the body-tray replacement of
    // CoverTrayWord; 0x7FFF still fits the SHORT this lookup takes.
    case Media::kType: value = GetTrayMediaType(model, SHORT(tray), &job); break;
    case Media::kWeight: value = GetTrayPaperWeight(model, tray, &job); break;
    case Media::kColor: value = GetTrayPaperColor(model, tray, &job); break;
  }
  // "NOSET" stands in for a missing text here, where the job's own tray would give an empty value.
  return PjlWord(r, ChoiceTextOr(MediaList(media), value, "NOSET"));
}
int CoverPrePunched(const PjlRequest& r, LONG tray) {
  return PjlWord(r, GetTrayPaperPrePunched(Model(), tray, &PjlJob(r)) ? "ON" : "OFF");
}
int FcType(const PjlRequest& r) { return CoverMedia(r, PjlJob(r).nFrontCoverTray, Media::kType); }
int FcWeight(const PjlRequest& r) { return CoverMedia(r, PjlJob(r).nFrontCoverTray, Media::kWeight); }
int FcColor(const PjlRequest& r) { return CoverMedia(r, PjlJob(r).nFrontCoverTray, Media::kColor); }
int FcPunched(const PjlRequest& r) { return CoverPrePunched(r, PjlJob(r).nFrontCoverTray); }
int BcType(const PjlRequest& r) { return CoverMedia(r, PjlJob(r).nBackCoverTray, Media::kType); }
int BcWeight(const PjlRequest& r) { return CoverMedia(r, PjlJob(r).nBackCoverTray, Media::kWeight); }
int BcColor(const PjlRequest& r) { return CoverMedia(r, PjlJob(r).nBackCoverTray, Media::kColor); }
int BcPunched(const PjlRequest& r) { return CoverPrePunched(r, PjlJob(r).nBackCoverTray); }

// The names must match the template's placeholders exactly, since the lookup compares whole
// strings. The FC and BC entries differ just in the cover tray they read.
constexpr PjlValueProvider kProviders[] = {
    {"OutPaperSize", Kind::kOther, Origin::kDataFile, OutPaperSize},
    {"CustomPaperWidthM", Kind::kOther, Origin::kDataFile, CustomWidthM},
    {"CustomPaperHeightM", Kind::kOther, Origin::kDataFile, CustomHeightM},
    {"CustomPaperWidthI", Kind::kOther, Origin::kDataFile, CustomWidthI},
    {"CustomPaperHeightI", Kind::kOther, Origin::kDataFile, CustomHeightI},
    {"InTray", Kind::kOther, Origin::kDataFile, InTray},
    {"MediaType", Kind::kOther, Origin::kDataFile, MediaType},
    {"MediaWeight", Kind::kOther, Origin::kDataFile, MediaWeight},
    {"MediaColor", Kind::kOther, Origin::kDataFile, MediaColor},
    {"OutputTray", Kind::kOther, Origin::kDataFile, OutputTray},
    {"PaperArrangement", Kind::kOther, Origin::kDataFile, PaperArrangement},
    {"FrontCoverTray", Kind::kOther, Origin::kDataFile, FrontCoverTray},
    {"BackCoverTray", Kind::kOther, Origin::kDataFile, BackCoverTray},
    {"OHPOpTray", Kind::kOther, Origin::kDataFile, OhpTray},
    {"FCTrayMediaType", Kind::kOther, Origin::kDataFile, FcType},
    {"FCTrayMediaWeight", Kind::kOther, Origin::kDataFile, FcWeight},
    {"FCTrayMediaColor", Kind::kOther, Origin::kDataFile, FcColor},
    {"FCTrayMediaPrePunched", Kind::kOther, Origin::kDataFile, FcPunched},
    {"BCTrayMediaType", Kind::kOther, Origin::kDataFile, BcType},
    {"BCTrayMediaWeight", Kind::kOther, Origin::kDataFile, BcWeight},
    {"BCTrayMediaColor", Kind::kOther, Origin::kDataFile, BcColor},
    {"BCTrayMediaPrePunched", Kind::kOther, Origin::kDataFile, BcPunched},
};

}  // namespace

// The table has static storage, so the span and pointers into it stay valid after the call.
std::span<const PjlValueProvider> PjlPaperValueProviders() { return kProviders; }
