// The rules of the layout, finishing, stamp and copy-protection items, and
// the known items that write nothing (their values reach the printer through
// placeholders of other lines).
#include <vx/job_choices.h>

#include "pjl_header/pjl_job_rules.h"
#include "pjl_header/pjl_rule_forms.h"

namespace {

using W = PjlHeaderWalk;

void WritesNothing(W&) {}

// ---- Layout and finishing --------------------------------------------------------
void Nup(W& w) {
  // The mode is the position in the table: 1 stands for 2up and 5 for 16up. Position 0 has no
  // name, and the fallback is null too.
  static constexpr LPCSTR kNames[] = {nullptr, "2up", "4up", "6up", "9up", "16up"};
  ByValue(w, JobNupMode(RuleJob(w), &RuleModel()), kNames, nullptr);
}
// Three groups of binding codes share the variants; a code outside the right and top groups, 0
// included, is written as left binding.
void BindingEdge(W& w) {
  switch (PjlBindingCode(RuleJob(w))) {
    case 1: case 5: case 16: return WritePjlVariant(w, "RightBinding");
    case 2: case 6: case 17: return WritePjlVariant(w, "TopBinding");
    default: return WritePjlVariant(w, "LeftBinding");
  }
}
void Duplex(W& w) { Either(w, PjlIsSimplex(RuleJob(w)), "DuplexOFF", "DuplexON"); }
void Finish(W& w) {
  // Modes 0 to 2 all mean no staple on this line, and 5 to 7 share one two-point variant, so the
  // printer is not told which of the three was chosen. Mode 8 is the centre staple.
  static constexpr LPCSTR kNames[] = {"FinishNone",      "FinishNone",      "FinishNone",
                                      "FinishLeft1Point", "FinishRight1Point", "FinishAny2Point",
                                      "FinishAny2Point", "FinishAny2Point", "CenterStaple"};
  ByValue(w, PjlStapleMode(RuleJob(w)), kNames, "FinishNone");
}
void HolePunch(W& w) {
  // Only 2, 3 and 4 holes have a variant; another count switches punching off explicitly instead
  // of leaving the line out.
  switch (PjlPunchHoles(RuleJob(w))) {
    case 2: return WritePjlVariant(w, "TwoHoles");
    case 3: return WritePjlVariant(w, "ThreeHoles");
    case 4: return WritePjlVariant(w, "FourHoles");
    default: return WritePjlVariant(w, "HolePunchOFF");
  }
}
void Trim(W& w) { Either(w, RuleJob(w).bTrim, "TrimON", "TrimOFF"); }
void PileMode(W& w) { Either(w, RuleJob(w).bPileMode, "PileModeON", "PileModeOFF"); }
void JobOffset(W& w) { Either(w, RuleJob(w).bJobOffset, "JobOffsetON", "JobOffsetOFF"); }
void OutputOrder(W& w) {
  static constexpr LPCSTR kNames[] = {"FaceDownOneN", "FaceDownNOne", "FaceUpNOne", "FaceUpOneN"};
  ByValue(w, RuleJob(w).nOutputMode, kNames, "FaceDownOneN");
}
void CenterErase(W& w) { Either(w, RuleJob(w).bCenterErase == 1, "CenterEraseON", "CenterEraseOFF"); }
void Folding(W& w) {
  const OEMDEV& job = RuleJob(w);
  // The centre staple fold has its own flag, so it must be tested when bFolding is off; otherwise
  // such a job would be sent as FoldingOFF. With bFolding on, the flag is ignored and nFoldingMode
  // alone decides.
  if (!job.bFolding) return Either(w, job.bCenterStapleFold, "FoldCntrFoldIn", "FoldingOFF");
  // The order is that of nFoldingMode, from 0 for HalfFoldIn to 15 for MHalfFold, so a new name
  // belongs at the end.
  static constexpr LPCSTR kNames[] = {"HalfFoldIn",      "Z_Fold2",         "Z_Fold1",       "FoldCntrFoldIn",
                                      "HalfFoldOut",     "LetterFoldIn",    "LetterFoldOut", "ZigzagFoldIn",
                                      "ZigzagFoldOut",   "DParallelFoldIn", "DParallelFoldOut", "GateFoldIn",
                                      "GateFoldOut",     "MLetterFoldIn",   "MLetterFoldOut", "MHalfFold"};
  ByValue(w, job.nFoldingMode, kNames, "HalfFoldIn");
}
// Shared by both covers. A nonzero by_driver writes the off variant whatever the job asks for.
// Otherwise mode 4 selects the blank variant and 5 the printed one; other modes fall back to off.
void Cover(W& w, bool on, LONG by_driver, BYTE mode, LPCSTR blank, LPCSTR print, LPCSTR off) {
  if (!on || by_driver) return WritePjlVariant(w, off);
  WritePjlVariant(w, mode == 4 ? blank : mode == 5 ? print : off);
}
void FrontCover(W& w) {
  const OEMDEV& job = RuleJob(w);
  Cover(w, job.bFrontCover, RuleModel().nFCoverByDriver, job.nFrontCoverMode, "Blank_Fcover_PJL",
        "Print_Fcover_PJL", "FrontCoverOFF");
}
void BackCover(W& w) {
  const OEMDEV& job = RuleJob(w);
  Cover(w, job.bBackCover, RuleModel().nBCoverByDriver, job.nBackCoverMode, "Blank_Bcover_PJL", "Print_Bcover_PJL",
        "BackCoverOFF");
}
// The job is not consulted: this item and the next one write their OFF variant for every job.
void PiFrontCover(W& w) { WritePjlVariant(w, "PIFrontCoverOFF"); }
void PiBackCover(W& w) { WritePjlVariant(w, "PIBackCoverOFF"); }
void OhpInterleave(W& w) {
  const OEMDEV& job = RuleJob(w);
  // As with the covers, the model's by-driver setting overrides the job and the printer is told
  // OFF. Modes other than 1 and 2 end in the same variant.
  if (!job.bOHP || RuleModel().nOHPByDriver) return WritePjlVariant(w, "OHP_InterleaveOFF");
  WritePjlVariant(w, job.nOHPMode == 1 ? "Blank_OHPInt" : job.nOHPMode == 2 ? "Duplicate_OHPInt" : "OHP_InterleaveOFF");
}
void Layout(W& w) {
  const OEMDEV& job = RuleJob(w);
  // The order sets the priority: an explicit layout hides both the booklet and the adhesive
  // setting.
  if (job.bLayout) {
    static constexpr LPCSTR kNames[] = {"LayoutNormal2in1", "LayoutRpt2in1", "TwoRepeatR_L",
                                        "TwoRepeatR_R",     "TwoRepeatR_U",  "TwoRepeatR_D"};
    return ByValue(w, job.nLayoutMode, kNames, "LayoutNormal2in1");
  }
  // A booklet is requested from the printer only when the driver does not make it itself. With
  // nDuplex 3 and a driver booklet, control falls through and the job is written as LayoutAdhesive
  // or LayoutNormal.
  if (job.nDuplex == 3 && !PjlDriverBooklet()) return WritePjlVariant(w, "LayoutBooklet4in1");
  Either(w, job.bMusenToji, "LayoutAdhesive", "LayoutNormal");
}
void DivideFinish(W& w) {
  // There is no OFF variant here: without bPageLoop the header gets no line for this item.
  if (RuleJob(w).bPageLoop) WritePjlVariant(w, "DivideFinish");
}
void PerfectBindMode(W& w) { Either(w, RuleJob(w).bPerfectBinding, "PBMode_ON", "PBMode_OFF"); }
void TabImageShift(W& w) { Either(w, RuleJob(w).bTABImageShift, "TABImageShift_ON", "TABImageShift_OFF"); }

// ---- Stamps, page numbers and copy protection -----------------------------------------
// Header and footer: by the model's "HeaderFooterNumber", bHeadFooter or always.
bool HeaderFooterActive(const W& w) {
  // A nonzero nHeaderFooterNumberHF hands the decision to the job's bHeadFooter, whatever the
  // other model value is. Only when it is zero does nHeaderFooterNumberNum decide, and then the
  // job has no say.
  const DeviceModel& model = RuleModel();
  if (model.nHeaderFooterNumberHF) return RuleJob(w).bHeadFooter != 0;
  return model.nHeaderFooterNumberNum != 0;
}
// The flag alone is not enough: at least one of the five contents must be chosen too. With
// bCopyProtect set and none of them, both CopyProtect and CP_StampText are written as OFF.
bool CopyProtectActive(const OEMDEV& job) {
  return job.bCopyProtect &&
         (job.bStamp || job.bTimeDate || job.bSerialNo || job.bDistributionNumber || job.bJobNumber);
}
void DateStamp(W& w) {
  const OEMDEV& job = RuleJob(w);
  // Both conditions must hold; if either fails, DateStampNone is still written, so the item does
  // not go silent.
  if (!HeaderFooterActive(w) || !job.DateTimePageNo.bDateTime) return WritePjlVariant(w, "DateStampNone");
  Either(w, job.nDateStampMode == 2, "DateStampFrntCvr", "DateStampAllPages");
}
void PageStamp(W& w) {
  const OEMDEV& job = RuleJob(w);
  // This tests the job's bHeadFooter directly, not HeaderFooterActive, so the model settings play
  // no part. An inactive page stamp writes no line at all.
  if (!job.bHeadFooter || !job.bPageStamp) return;
  WritePjlVariant(w, job.nPageStampMode == 1 ? "PageStampNoFrntCvr"
                     : job.nPageStampMode == 2 ? "PageStampNoCvr"
                                               : "PageStampAllPages");
}
void DpePageNumber(W& w) {
  const OemDateTimePageNo& page = RuleJob(w).DateTimePageNo;
  if (!page.bPageNo) return;
  // The cover flag is tested before the cover choice, because nPN_PrintCover counts only when
  // covers are numbered. Value 2 selects the BCover variant and the rest FBCover.
  if (!page.bPN_PrintCoverCK) return WritePjlVariant(w, "DPE_PageNumPrintNotCover");
  Either(w, page.nPN_PrintCover == 2, "DPE_PageNumPrintBCover", "DPE_PageNumPrintFBCover");
}
void Numbering(W& w) {
  const OEMDEV& job = RuleJob(w);
  if (!HeaderFooterActive(w) || !job.bNumbering) return WritePjlVariant(w, "NumberingNone");
  // A nonzero numbering type wins over nNumberingMode, which is then not read.
  if (job.nNumberingType) return WritePjlVariant(w, "WatermarkNumber");
  Either(w, job.nNumberingMode == 1, "NumberingFrntCvr", "NumberingAllPages");
}
void CopyProtect(W& w) { Either(w, CopyProtectActive(RuleJob(w)), "CopyProtectON", "CopyProtectOFF"); }
void CpPattern(W& w) { WritePjlVariant(w, "CP_PatternON"); }
void CpPatternIndex(W& w) { WritePjlVariant(w, "CP_PatternIndex"); }
void CpDateTime(W& w) {
  const OEMDEV& job = RuleJob(w);
  // Narrower than CopyProtectActive: a job with bCopyProtect and only bStamp gets CopyProtectON
  // but CP_DateTimeOFF.
  Either(w, job.bCopyProtect && job.bTimeDate, "CP_DateTimeON", "CP_DateTimeOFF");
}
void CpStampText(W& w) { Either(w, CopyProtectActive(RuleJob(w)), "CP_StampTextON", "CP_StampTextOFF"); }

// Names are compared exactly, case included, with the item names of the template. FindPjlItemRule
// searches this table last, so a name also present in the special or setting rules is never taken
// from here. A WritesNothing row produces the same output as no row, but the lookup still reports
// the item as known.
constexpr PjlItemRuleEntry kRules[] = {
    {"Nup", Nup},
    {"BindingEdge", BindingEdge},
    {"Duplex", Duplex},
    {"Finish", Finish},
    {"HolePunch", HolePunch},
    {"Trim", Trim},
    {"PileMode", PileMode},
    {"JobOffset", JobOffset},
    {"OutputOrder", OutputOrder},
    {"CenterErase", CenterErase},
    {"Folding", Folding},
    {"FrontCover", FrontCover},
    {"BackCover", BackCover},
    {"PIFrontCover", PiFrontCover},
    {"PIBackCover", PiBackCover},
    {"OHP_Interleave", OhpInterleave},
    {"Layout", Layout},
    {"DivideFinish", DivideFinish},
    {"PerfectBindMode", PerfectBindMode},
    {"TABImageShift", TabImageShift},
    {"ImageShift", WritesNothing},
    {"DateStamp", DateStamp},
    {"PageStamp", PageStamp},
    {"DPE_PageNumber", DpePageNumber},
    {"Numbering", Numbering},
    {"CopyProtect", CopyProtect},
    {"CP_Pattern", CpPattern},
    {"CP_PatternIndex", CpPatternIndex},
    {"CP_DateTime", CpDateTime},
    {"CP_StampText", CpStampText},
    {"DPE_DateTime", WritesNothing},
    {"DPE_DateTimeDate", WritesNothing},
    {"DPE_DateTimeTime", WritesNothing},
    {"DPE_DateTimePagetoPrint", WritesNothing},
    {"DPE_DateTimePosition", WritesNothing},
    {"DPE_DateTimeColor", WritesNothing},
    {"DPE_PageNumPosition", WritesNothing},
    {"DPE_PageNumColor", WritesNothing},
    {"CPE_CompositeMethod", WritesNothing},
    {"StartNumber", WritesNothing},
    {"CPE_CP_Pattern", WritesNothing},
    {"HeaderFooter", WritesNothing},
    {"HFE_SelectDevSetting", WritesNothing},
    {"HFE_HeadDistNum", WritesNothing},
    {"HFE_HeadStartNum", WritesNothing},
    {"HFE_FootDistNum", WritesNothing},
    {"HFE_FootStartNum", WritesNothing},
    {"HFE_PagetoPrint", WritesNothing},
    {"HFE_TextColor", WritesNothing},
};

}  // namespace

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const PjlItemRuleEntry> PjlFinishingItemRules() { return kRules; }
