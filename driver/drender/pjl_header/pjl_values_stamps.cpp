// Values of the stamps, page numbers, numbering, header and footer, and copy
// protection.
#include <cstdio>

#include "pjl_header/pjl_value_forms.h"

namespace {

using Kind = PjlSourceKind;
using Origin = PjlValueOrigin;

// The stored format counts from 0 and the words from 1, so 0 gives DATE1 and 4 gives DATE5.
// Out-of-range formats also give DATE1.
LPCSTR DateWord(int format) {
  switch (format) {
    case 1: return "DATE2";
    case 2: return "DATE3";
    case 3: return "DATE4";
    case 4: return "DATE5";
    default: return "DATE1";
  }
}
// Unlike dates, format 0 means no time here, so TIME1 belongs to 1 and TIME2 to 2.
LPCSTR TimeWord(int format) { return format == 1 ? "TIME1" : format == 2 ? "TIME2" : "OFF"; }
// A cleared bTimeFormat hides whatever is left in wTimeFormat: the result is 0, which TimeWord
// turns into OFF.
int FormatTime(const OemDateTimeFormat& f) { return f.bTimeFormat ? f.wTimeFormat : 0; }

int DateStampType(const PjlRequest& r) { return PjlWord(r, "TYPE1"); }
// Without bDateTime there is no value at all and the result is 0, rather than a word such as OFF.
int DpeDate(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  return job.DateTimePageNo.bDateTime ? PjlWord(r, DateWord(job.DPE_DateTime.wDateFormat)) : 0;
}
// Two switches act here: bDateTime off gives no value, while bDateTime on with the time format off
// still writes the word OFF.
int DpeTime(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  return job.DateTimePageNo.bDateTime ? PjlWord(r, TimeWord(FormatTime(job.DPE_DateTime))) : 0;
}
int PageStampStartPage(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).nPageStampStartPage); }
int PageStampStartNumber(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).nPageStampStartNum); }
int DpePageStart(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).DateTimePageNo.nPN_StartPage); }
int DpePageNumber(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).DateTimePageNo.nPN_StartNum); }
int NumberingDensity(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).nNumberingDensity); }
// BLACK covers 0 and every other colour code besides 1 and 2.
int NumberingColor(const PjlRequest& r) {
  const BYTE color = PjlJob(r).nNumberingColor;
  return PjlWord(r, color == 1 ? "RED" : color == 2 ? "BLUE" : "BLACK");
}
int NumberingStart(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).nNumberingStartNum); }
int HfeDevSetting(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).nHFE_DevSetting); }
// Serves both the header and the footer names in the table, so the two share one start number.
int HfeStart(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).dwHFE_StartNumber); }
int StartNumber(const PjlRequest& r) { return PjlDecimal(r, "%ld", PjlJob(r).dwStartNumber); }

// The eight words of a copy-protect pattern, filled from the front.
int Pattern(const PjlRequest& r, bool second_form) {
  // The first form takes the time switch from nTimeFormat and ends with the serial number. The
  // second takes it from CP_DateTime and can add NUMBERING and JOBID.
  const OEMDEV& job = PjlJob(r);
  LPCSTR words[8] = {"OFF", "OFF", "OFF", "OFF", "OFF", "OFF", "OFF", "OFF"};
  int next = 0;
  // The stamp owns slot 0. Type 1 gives ARBITRARY by itself, while other types need bCopyProtect
  // as well to give FIXED.
  if (job.bStamp) {
    if (job.nStampType == 1) words[0] = "ARBITRARY";
    else if (job.bCopyProtect) words[0] = "FIXED";
    // Slot 0 stays reserved even if neither word was chosen: with bStamp set, type 0, bCopyProtect
    // off and a date, the list begins OFF,DATE.
    next = 1;
  }
  // TIME is considered only inside this branch, so it can appear only straight after DATE.
  if (job.bTimeDate) {
    words[next++] = "DATE";
    const bool time = second_form ? job.CP_DateTime.bTimeFormat != 0 : job.nTimeFormat != 0;
    if (time) words[next++] = "TIME";
  }
  // At most six slots fill up (stamp, DATE, TIME, SERIALNUMBER, NUMBERING, JOBID), so next stays
  // within the eight. A type 1 stamp with date, time and serial number gives
  // ARBITRARY,DATE,TIME,SERIALNUMBER and four times OFF.
  if (job.bSerialNo) words[next++] = "SERIALNUMBER";
  if (second_form && job.bDistributionNumber) words[next++] = "NUMBERING";
  if (second_form && job.bJobNumber) words[next++] = "JOBID";
  char text[128] = {};
  // The longest list has 49 letters and 7 commas, 56 characters, well inside the 128. A new word
  // must keep both this and the slot count in bounds.
  std::snprintf(text, sizeof text, "%s,%s,%s,%s,%s,%s,%s,%s", words[0], words[1], words[2], words[3], words[4],
                words[5], words[6], words[7]);
  return PjlWord(r, text);
}
int CpPattern(const PjlRequest& r) { return Pattern(r, false); }
int CpPattern2(const PjlRequest& r) { return Pattern(r, true); }
// Only the first of the eight positions can be non-zero, in line with Pattern, which puts the
// stamp in slot 0. Type 1 takes its index from nRecordStamp, other types from nFixedStamp; without
// both flags the index is 0.
int CpPatIdx(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  int index = 0;
  if (job.bCopyProtect && job.bStamp) index = job.nStampType == 1 ? job.nRecordStamp : job.nFixedStamp;
  char text[48] = {};
  std::snprintf(text, sizeof text, "%d,0,0,0,0,0,0,0", index);
  return PjlWord(r, text);
}

// Uses the job's nDateFormat, where CpDate2 uses the CP_DateTime block; bTimeDate switches both.
int CpDate(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  return job.bTimeDate ? PjlWord(r, DateWord(job.nDateFormat)) : 0;
}
int CpDate2(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  return job.bTimeDate ? PjlWord(r, DateWord(job.CP_DateTime.wDateFormat)) : 0;
}
// nTimeFormat needs no separate flag because its 0 already means OFF. CpTime2 goes through
// FormatTime since CP_DateTime keeps the flag and the format apart.
int CpTime(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  return job.bTimeDate ? PjlWord(r, TimeWord(job.nTimeFormat)) : 0;
}
int CpTime2(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  return job.bTimeDate ? PjlWord(r, TimeWord(FormatTime(job.CP_DateTime))) : 0;
}
// The codes are not in size order: 1 is NORMAL, 3 is LARGE, and 0, 2 and the rest are SMALL.
int CpPatSize(const PjlRequest& r) {
  const BYTE size = PjlJob(r).nPatternSize;
  return PjlWord(r, size == 1 ? "NORMAL" : size == 3 ? "LARGE" : "SMALL");
}
int CpEffect(const PjlRequest& r) { return PjlWord(r, PjlJob(r).nPattern == 1 ? "EFFECT2" : "EFFECT1"); }
int CpComposition(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  // bCompositeMethod picks which of two parallel sets of settings applies, CP or SS. Colour and
  // density choose the same way, so a change to this rule belongs in all of them.
  const int placement = job.bCompositeMethod ? job.nCPE_CP_Placement : job.nCPE_SS_Placement;
  return PjlWord(r, placement == 1 ? "COMPOSITION2" : "COMPOSITION1");
}
int CpColor(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  const int color = job.bCompositeMethod ? job.nCPE_CP_Color : job.nCPE_SS_Color;
  return PjlWord(r, color == 6 ? "MAGENTA" : color == 7 ? "CYAN" : "BLACK");
}
// Only -1 and 1 have words of their own; 0 and values beyond that range give DENSITYN.
int CpDensity(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  const int density = job.bCompositeMethod ? job.nCPE_CP_Density : job.nCPE_SS_Density;
  return PjlWord(r, density == -1 ? "DENSITYL1" : density == 1 ? "DENSITYD1" : "DENSITYN");
}
int CpContrast(const PjlRequest& r) {
  const OEMDEV& job = PjlJob(r);
  // Contrast is read only from the CP set. Without bCompositeMethod the 0 falls through to
  // CONTRASTN, whatever nCPE_CP_Contrast holds.
  switch (job.bCompositeMethod ? job.nCPE_CP_Contrast : 0) {
    case -2: return PjlWord(r, "CONTRASTM2");
    case -1: return PjlWord(r, "CONTRASTM1");
    case 1: return PjlWord(r, "CONTRASTP1");
    case 2: return PjlWord(r, "CONTRASTP2");
    default: return PjlWord(r, "CONTRASTN");
  }
}
// The code is an index, not degrees: 0 gives 45, 2 gives 315, and 1 or any other code gives 0.
int CpAngle(const PjlRequest& r) {
  const SHORT angle = PjlJob(r).nAngle;
  return PjlWord(r, angle == 0 ? "45" : angle == 2 ? "315" : "0");
}

// Each row ties a value name to its function. HFE_HeadStartNum and HFE_FootStartNum deliberately
// need no separate functions, as both read dwHFE_StartNumber.
constexpr PjlValueProvider kProviders[] = {
    {"DateStampType", Kind::kOther, Origin::kDataFile, DateStampType},
    {"DPE_DateTimeDate", Kind::kOther, Origin::kDataFile, DpeDate},
    {"DPE_DateTimeTime", Kind::kOther, Origin::kDataFile, DpeTime},
    {"PageStampStartPage", Kind::kOther, Origin::kDataFile, PageStampStartPage},
    {"PageStampStartNumber", Kind::kOther, Origin::kDataFile, PageStampStartNumber},
    {"DPE_PageNumStartPage", Kind::kOther, Origin::kDataFile, DpePageStart},
    {"DPE_PageNumStartNum", Kind::kOther, Origin::kDataFile, DpePageNumber},
    {"NumberingDensity", Kind::kOther, Origin::kDataFile, NumberingDensity},
    {"NumberingColor", Kind::kOther, Origin::kDataFile, NumberingColor},
    {"NumberingStartNumber", Kind::kOther, Origin::kDataFile, NumberingStart},
    {"HFE_SelectDevSetting", Kind::kOther, Origin::kDataFile, HfeDevSetting},
    {"HFE_HeadStartNum", Kind::kOther, Origin::kDataFile, HfeStart},
    {"HFE_FootStartNum", Kind::kOther, Origin::kDataFile, HfeStart},
    {"StartNumber", Kind::kOther, Origin::kDataFile, StartNumber},
    {"CP_Pattern", Kind::kOther, Origin::kDataFile, CpPattern},
    {"CP_Pattern2", Kind::kOther, Origin::kDataFile, CpPattern2},
    {"CP_PatIdx", Kind::kOther, Origin::kDataFile, CpPatIdx},
    {"CP_Date", Kind::kOther, Origin::kDataFile, CpDate},
    {"CP_Date2", Kind::kOther, Origin::kDataFile, CpDate2},
    {"CP_Time", Kind::kOther, Origin::kDataFile, CpTime},
    {"CP_Time2", Kind::kOther, Origin::kDataFile, CpTime2},
    {"CP_PatSize", Kind::kOther, Origin::kDataFile, CpPatSize},
    {"CP_Effect", Kind::kOther, Origin::kDataFile, CpEffect},
    {"CP_Composition", Kind::kOther, Origin::kDataFile, CpComposition},
    {"CP_Color", Kind::kOther, Origin::kDataFile, CpColor},
    {"CP_Density", Kind::kOther, Origin::kDataFile, CpDensity},
    {"CP_Contrast", Kind::kOther, Origin::kDataFile, CpContrast},
    {"CP_Angle", Kind::kOther, Origin::kDataFile, CpAngle},
};

}  // namespace

std::span<const PjlValueProvider> PjlStampValueProviders() { return kProviders; }
