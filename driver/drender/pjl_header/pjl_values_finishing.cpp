// Values of finishing and layout: binding edge, duplex, staple and punch
// words, chapter pages, image shift, divided output, perfect binding, tab
// image shift, and the monochrome brightness and contrast steps.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <vx/device_model.h>
#include <vx/inter_sheet_list.h>

#include "model/tray_paper.h"
#include "pjl/page_range_list.h"
#include "pjl_header/pjl_job_rules.h"
#include "pjl_header/pjl_template_line.h"
#include "pjl_header/pjl_value_forms.h"

namespace {

using Kind = PjlSourceKind;
using Origin = PjlValueOrigin;

// Supplies the values of finishing and layout by translating fields of the job's settings into PJL
// words or decimal numbers. Binding, duplex, staple and punch values rely on the shared job rules,
// image shifts and the cover tray also consult the loaded model, and the rest read the settings
// alone. A provider whose feature is off either writes a neutral value such as "OFF" or 0, or
// returns 1 without writing, which leaves the zero-filled destination as an empty value. The table
// at the end ties placeholder names to these functions.
int Binding(const PjlRequest& r) { return PjlWord(r, PjlBindingWord(PjlJob(r))); }

int Duplex(const PjlRequest& r) { return PjlWord(r, PjlIsSimplex(PjlJob(r)) ? "OFF" : "ON"); }

int Staple(const PjlRequest& r) { return PjlWord(r, PjlStapleWord(PjlStapleMode(PjlJob(r)))); }

int HolePunch(const PjlRequest& r) {
  // No holes is written as a word and a punch as its count: 0 gives "OFF", 2 gives "2".
  const int holes = PjlPunchHoles(PjlJob(r));
  return holes == 0 ? PjlWord(r, "OFF") : PjlDecimal(r, "%ld", holes);
}

int Chapter(const PjlRequest& r) {
  // The parentheses zero the buffer, and n + 1 leaves room for the NUL. The nothrow form turns a
  // failed allocation into a null pointer, answered below with an empty value instead of an
  // exception.
  std::unique_ptr<char[]> pages(new (std::nothrow) char[r.n + 1]());
  if (pages == nullptr) return 1;
  // The per-page list is optional: without one the builder gets a null pointer and a count of 0,
  // together with the chapter text of the settings.
  const InterSheetListRecord* list = r.pdev->pPerPageList;
  BuildChapterPageList(list ? list->pEntries : nullptr, list ? list->nEntryCount : 0, PjlJob(r).szChapterPage,
                       pages.get(), r.n);
  return PjlWord(r, pages.get());
}

// An image shift as the header sends it: the field's value while Image Shift
// is on and the device shifts the pages; 0 while the box is off, on a model
// without image shift, and on one whose driver moves the pages itself
// (CalcImageShift), where the device would move them a second time.
int ImageShift(const PjlRequest& r, SHORT value) {
  const OEMDEV& job = PjlJob(r);
  const DeviceModel* model = ModuleDeviceModel();
  const bool device_shifts =
      job.bImgShift != 0 && model != nullptr && model->nImageShift != 0 && model->nImageShiftByDriver == 0;
  // With a field of 12 the header gets "12" when the device does the shift and "0" otherwise, so
  // the line keeps a number in both cases.
  return PjlDecimal(r, "%ld", device_shifts ? value : 0);
}
int FrontShiftH(const PjlRequest& r) { return ImageShift(r, PjlJob(r).nFrontImgShiftX); }
int FrontShiftV(const PjlRequest& r) { return ImageShift(r, PjlJob(r).nFrontImgShiftY); }
int FrontShiftI(const PjlRequest& r) { return ImageShift(r, PjlJob(r).nFrontImgShiftGap); }
int FrontShiftO(const PjlRequest& r) { return ImageShift(r, PjlJob(r).nFrontImgShiftOutOfs); }
int BackShiftH(const PjlRequest& r) { return ImageShift(r, PjlJob(r).nBackImgShiftX); }
int BackShiftV(const PjlRequest& r) { return ImageShift(r, PjlJob(r).nBackImgShiftY); }
int BackShiftI(const PjlRequest& r) { return ImageShift(r, PjlJob(r).nBackImgShiftGap); }
int BackShiftO(const PjlRequest& r) { return ImageShift(r, PjlJob(r).nBackImgShiftOutOfs); }
int DivideFinish(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).nPageLoopNum); }

// Perfect binding values are empty unless perfect binding is set.
int PbMode(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  if (!job.bPerfectBinding) return 1;
  const BYTE mode = job.nPBCoverMode;
  // Modes 2, 3 and 4 have words of their own; other modes are written as "BLANK".
  return PjlWord(r, mode == 2 ? "1IN1" : mode == 3 ? "2IN1" : mode == 4 ? "3IN1" : "BLANK");
}

// Writes the cover tray and its media type, weight and colour as one comma-separated value. The
// tray number selects the name: below 9 a "TRAY", from 9 to 13 a "PITRAY", above that "PBTRAY".
// Only the first range looks up media; the others carry three "NOSET" words so that the value
// keeps its four parts.
int PbTray(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  if (!job.bPerfectBinding) return 1;
  const DeviceModel* model = ModuleDeviceModel();
  const int tray = job.nPBCoverTray;
  char text[160] = {};
  if (tray < 9) {
    LPCSTR media[3] = {"NOSET", "NOSET", "NOSET"};
    // Tray records count from 0 and trays from 1, so tray 3 reads PTInfoEach[2]. Tray 0 has no
    // record and, as without a model, keeps the three "NOSET" words.
    if (tray > 0 && model != nullptr) {
      const PaperTrayInfo& info = job.PTInfoEach[tray - 1];
      media[0] = ChoiceTextOr(model->pMediaType, MediaCode(info.nPaperType2), "NOSET");
      media[1] = ChoiceTextOr(model->pMediaWeight, MediaCode(info.nPaperWeight), "NOSET");
      media[2] = ChoiceTextOr(model->pMediaColor, MediaCode(info.nPaperColor), "NOSET");
    }
    // The limit of 40 characters for each media text keeps the longest one-digit tray value at 128
    // characters, within the 160-byte buffer.
    std::snprintf(text, sizeof text, "TRAY%d,%.40s,%.40s,%.40s", tray, media[0], media[1], media[2]);
  } else if (tray <= 13) {
    // Subtracting 8 restarts the numbering: 9 becomes "PITRAY1" and 13 becomes "PITRAY5".
    std::snprintf(text, sizeof text, "PITRAY%d,NOSET,NOSET,NOSET", tray - 8);
  } else {
    std::snprintf(text, sizeof text, "PBTRAY,NOSET,NOSET,NOSET");
  }
  return PjlWord(r, text);
}

int PbDuplex(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  return job.bPerfectBinding ? PjlWord(r, job.bPBCoverDuplex ? "ON" : "OFF") : 1;
}
int PbTrim(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  return job.bPerfectBinding ? PjlWord(r, job.bPBCoverTriming ? "ON" : "OFF") : 1;
}
int PbSpin(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  return job.bPerfectBinding ? PjlDecimal(r, "%ld", job.nPBSpinWidth) : 1;
}
int TabImageShift(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  // Unlike the image shifts above, a tab shift that is off gives an empty value and not "0".
  return job.bTABImageShift ? PjlDecimal(r, "%ld", job.nTABImageShift) : 1;
}

// A step of five: the quotient toward zero, with its sign when positive.
int ColourStep(const PjlRequest& r, signed char value) {
  // Integer division drops the remainder: 12 gives 2 and is written "+2", -7 gives -1 and is
  // written "-1", and 3 gives a plain "0".
  const int step = value / 5;
  return PjlDecimal(r, step > 0 ? "%+ld" : "%ld", step);
}
int Brightness(const PjlRequest& r) { return ColourStep(r, PjlJob(r).nMonoBrightness); }
int Contrast(const PjlRequest& r) { return ColourStep(r, PjlJob(r).nMonoContrast); }

// All entries are kDataFile, as the providers write fixed words, numbers, model texts or the built
// page list.
constexpr PjlValueProvider kProviders[] = {
    {"Binding", Kind::kOther, Origin::kDataFile, Binding},
    {"Duplex", Kind::kOther, Origin::kDataFile, Duplex},
    {"Staple", Kind::kOther, Origin::kDataFile, Staple},
    {"HolePunch", Kind::kOther, Origin::kDataFile, HolePunch},
    {"Chapter", Kind::kOther, Origin::kDataFile, Chapter},
    {"ImgShiftMFP_FrontH", Kind::kOther, Origin::kDataFile, FrontShiftH},
    {"ImgShiftMFP_FrontV", Kind::kOther, Origin::kDataFile, FrontShiftV},
    {"ImgShiftMFP_FrontI", Kind::kOther, Origin::kDataFile, FrontShiftI},
    {"ImgShiftMFP_FrontO", Kind::kOther, Origin::kDataFile, FrontShiftO},
    {"ImgShiftMFP_BackH", Kind::kOther, Origin::kDataFile, BackShiftH},
    {"ImgShiftMFP_BackV", Kind::kOther, Origin::kDataFile, BackShiftV},
    {"ImgShiftMFP_BackI", Kind::kOther, Origin::kDataFile, BackShiftI},
    {"ImgShiftMFP_BackO", Kind::kOther, Origin::kDataFile, BackShiftO},
    {"DivideFinish", Kind::kOther, Origin::kDataFile, DivideFinish},
    {"PBMode", Kind::kOther, Origin::kDataFile, PbMode},
    {"PBTray", Kind::kOther, Origin::kDataFile, PbTray},
    {"PBDuplex", Kind::kOther, Origin::kDataFile, PbDuplex},
    {"PBTrim", Kind::kOther, Origin::kDataFile, PbTrim},
    {"PBSpin", Kind::kOther, Origin::kDataFile, PbSpin},
    {"TISInfo", Kind::kOther, Origin::kDataFile, TabImageShift},
    {"ColAdj_Brightness", Kind::kOther, Origin::kDataFile, Brightness},
    {"ColAdj_Contrast", Kind::kOther, Origin::kDataFile, Contrast},
};

}  // namespace

std::span<const PjlValueProvider> PjlFinishingValueProviders() { return kProviders; }
