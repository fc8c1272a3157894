// Values of the per-page settings: the thirteen fields of the current
// per-page entry and the entry index. Names for which the system has no
// source give empty values.
#include <cstdio>
#include <cstring>

#include <vx/device_model.h>
#include <vx/inter_sheet_list.h>
#include <vx/isperpage.h>
#include <vx/model_lists.h>

#include "model/tray_paper.h"
#include "pjl_header/pjl_job_rules.h"
#include "pjl_header/pjl_template_line.h"
#include "pjl_header/pjl_value_forms.h"
#include "xl/xl_encoder.h"

namespace {

using Kind = PjlSourceKind;
using Origin = PjlValueOrigin;

// The post-inserter trays are the tray table's rows of these names, whatever
// codes the data file gave them.
constexpr LPCSTR kPostInserterRows[] = {"PITray1", "PITray2"};

// Code and name must match on the same row, so a tray that merely shares a code with a
// post-inserter row under another name does not count.
bool IsPostInserterTray(LONG tray) {
  const InTrayTableRow* table = InTrayTable();
  for (int i = 0; i < kInTrayTableRows; ++i)
    for (LPCSTR name : kPostInserterRows)
      if (table[i].sCode == tray && std::strcmp(table[i].szName, name) == 0) return true;
  return false;
}

// Everything the word functions need for one entry. The references borrow from the job and the
// PDEV's list, so a context must not outlive the PerPageParam call that builds it.
struct PageContext {
  const OEMDEV& job;
  const InterSheetListRecord& list;
  const ISPerPage& entry;
  LONG kind;
  LPCSTR name;
};

// Kind 0, which PerPageParam uses when the PDEV has no kinds array, gives BLANK, as does anything
// above 3.
LPCSTR PrintWord(LONG kind) { return kind >= 1 && kind <= 3 ? "PRINT" : "BLANK"; }

// Kind 2 is ON whatever the job says. Kind 3 follows the job, where nDuplex 1 means OFF and other
// values mean ON. Remaining kinds, 1 included, are OFF.
LPCSTR DuplexWord(const PageContext& c) {
  if (c.kind == 2) return "ON";
  if (c.kind == 3) return c.job.nDuplex == 1 ? "OFF" : "ON";
  return "OFF";
}

// The tray of the entry and its media words (type, weight, colour, punched).
struct TrayWords {
  LPCSTR tray = "";
  LPCSTR media[3] = {"NOSET", "NOSET", "NOSET"};
  LPCSTR punched = "OFF";
};

// Starts from the defaults in TrayWords and overwrites only what the lookups find, so an early
// return still leaves a complete set of words.
TrayWords TrayOf(const PageContext& c) {
  TrayWords out;
  LONG tray = c.entry.nPaperSource;
  // The body marker is replaced by the job's default source first, because the lookups below all
  // work on the resulting tray code.
  if (tray == ISPERPAGE_BODY_SOURCE) tray = c.job.nDefaultSource;
  if (LPCSTR text = TrayTableText(tray)) out.tray = text;
  // A post-inserter tray leaves before the paper lookup: it keeps its tray text, with NOSET for
  // the three media words and OFF for punched.
  if (IsPostInserterTray(tray)) return out;
  const PaperTrayInfo* record = FindTrayPaperRecord(&c.job, tray);
  const DeviceModel* model = ModuleDeviceModel();
  if (record == nullptr || model == nullptr) return out;
  out.media[0] = ChoiceTextOr(model->pMediaType, MediaCode(record->nPaperType2), "NOSET");
  out.media[1] = ChoiceTextOr(model->pMediaWeight, MediaCode(record->nPaperWeight), "NOSET");
  out.media[2] = ChoiceTextOr(model->pMediaColor, MediaCode(record->nPaperColor), "NOSET");
  out.punched = record->nPaperPrePunched ? "ON" : "OFF";
  return out;
}

// The count is used only when the entry asks for tab paper. A count of 1 gives TAB, 3 gives TAB3,
// and 0 or 16 gives NONE. The longest result, TAB15, fits the 16 characters with room to spare.
void TabWord(const PageContext& c, char (&out)[16]) {
  LONG tabs = 0;
  // Byte 62 is not a multiple of four, so the LONG is copied out bytewise rather than read through
  // a cast pointer.
  std::memcpy(&tabs, c.list.TabSetting + 16, sizeof tabs);  // tab count at byte 62 of the record
  if (!c.entry.fgUseTabPaper || tabs < 1 || tabs > 15) std::snprintf(out, sizeof out, "NONE");
  else if (tabs == 1) std::snprintf(out, sizeof out, "TAB");
  else std::snprintf(out, sizeof out, "TAB%ld", long(tabs));
}

// Code 255 follows the job's staple settings, code 1 takes the job's mode even when bStaple is
// off, and 261 to 266 name the position themselves. Other codes mean OFF.
LPCSTR StapleWord(const PageContext& c) {
  const SHORT code = c.entry.nStaple;
  int mode = 0;
  if (code == 255) {
    // Tested before bStaple, so centre stapling wins even if ordinary stapling is off.
    if (c.job.bCenterStapleFold) return "CENTER";
    mode = c.job.bStaple ? c.job.nStapleMode : 0;
  } else if (code == 1) {
    mode = c.job.nStapleMode;
  } else {
    switch (code) {
      case 261: return "LEFT1POINT";
      case 262: return "RIGHT1POINT";
      case 263: case 264: case 265: return "ANY2POINT";
      case 266: return "CENTER";
      default: return "OFF";
    }
  }
  return PjlStapleWord(mode);
}

// Maps the job's punch number to a hole count in groups of three. For example, nHolePunch 255 with
// bPunch set and nPunchNum 8 falls in 7 to 9 and gives "3". Numbers outside 4 to 12 give OFF.
LPCSTR PunchWord(const PageContext& c) {
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr || !model->nPPSHolePunch) return "OFF";
  int number = 0;
  // Only 255 respects bPunch; an entry with 1 takes the job's number regardless.
  if (c.entry.nHolePunch == 255) number = c.job.bPunch ? c.job.nPunchNum : 0;
  else if (c.entry.nHolePunch == 1) number = c.job.nPunchNum;
  if (number >= 4 && number <= 6) return "2";
  if (number >= 7 && number <= 9) return "3";
  if (number >= 10 && number <= 12) return "4";
  return "OFF";
}

int PerPageParam(const PjlRequest& r) {
  const InterSheetListRecord* list = r.pdev->pPerPageList;
  const WORD index = r.pdev->wPerPageIndex;
  // This check must precede the context, which binds a reference to pEntries[index]. An index
  // equal to the count is already past the end.
  if (list == nullptr || list->pEntries == nullptr || index >= list->nEntryCount) return 0;
  const LONG kind = r.pdev->pPerPageKinds != nullptr ? r.pdev->pPerPageKinds[index] : 0;
  LPCSTR name = r.pdev->pPerPageNames != nullptr && r.pdev->pPerPageNames[index] ? r.pdev->pPerPageNames[index] : "";
  const PageContext c{PjlJob(r), *list, list->pEntries[index], kind, name};
  const TrayWords tray = TrayOf(c);
  char tab[16] = {};
  TabWord(c, tab);
  char text[kPjlValueCapacity] = {};
  // The precisions bound the texts that come from tables or from outside, so one long tray, media
  // or entry name cannot crowd out the other fields. The entry name goes last.
  std::snprintf(text, sizeof text, "%s,%s,%s,%.127s,%.40s,%.40s,%.40s,%s,%s,%s,%s,%s,%.200s", PrintWord(kind),
                PjlBindingWord(c.job), DuplexWord(c), tray.tray, tray.media[0], tray.media[1], tray.media[2],
                tray.punched, tab, StapleWord(c), PunchWord(c), c.entry.fgStapleEnd == 1 ? "END" : "CONT", name);
  return CopyPjlOutsideValue(text, r.use_utf8, r.destination, r.n);
}

// The digits after the eight letters of PPSIndex are an offset from the current entry: PPSIndex2
// with wPerPageIndex 3 gives 5. An offset of 0 gives no value. The sum is cut to 16 bits, so 65535
// plus 1 prints 0.
int PerPageIndex(const PjlRequest& r) {
  const DWORD offset = ParseDigitString(r.name + 8);
  if (offset < 1) return 0;
  return PjlDecimal(r, "%ld", long(WORD(r.pdev->wPerPageIndex + offset)));
}

// Returns 1 without writing to the destination, unlike PerPageParam, which returns 0 when there is
// no entry.
int Empty(const PjlRequest&) { return 1; }

constexpr PjlValueProvider kProviders[] = {
    // The entry's name comes from outside, so the whole value is treated so.
    {"PPSParam", Kind::kOther, Origin::kOutside, PerPageParam},
    {"PPSIndex", Kind::kOther, Origin::kDataFile, PerPageIndex},
    {"PPSInsertPage", Kind::kOther, Origin::kDataFile, Empty},
    {"PPSParam2", Kind::kOther, Origin::kDataFile, Empty},
    {"PPSMediaPrePrinted", Kind::kOther, Origin::kDataFile, Empty},
};

}  // namespace

// The span views a constexpr array with static storage, so callers may keep it.
std::span<const PjlValueProvider> PjlPerPageValueProviders() { return kProviders; }
