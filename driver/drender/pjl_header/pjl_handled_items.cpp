// The items the composer writes itself, apart from authentication and
// accounting: identity lines, output method, box storage, language lines,
// collation, stapling, the tray's media type, chapters and the colour
// commands.
#include <cstring>

#include <vx/device_model.h>
#include <vx/inter_sheet_list.h>
#include <vx/pdev.h>

#include "model/model_predicates.h"
#include "model/tray_paper.h"
#include "pjl_header/pjl_job_header.h"
#include "pjl_header/pjl_handled_items.h"
#include "pjl_header/pjl_job_rules.h"

namespace {

const OEMDEV& Job(const PjlHeaderWalk& w) { return w.pdev->DevMode.devmode.oem; }

void WriteAll(const PjlHeaderWalk& w, std::initializer_list<LPCSTR> variants) {
  for (LPCSTR v : variants) WritePjlVariant(w, v);
}

void NonUI1(PjlHeaderWalk& w) {
  WriteAll(w, {"StartJob", "Comment", "UserName", "ZQCOE", "DriverJobId", "StringCodeSet", "DateStamp"});
}

void OutputMethod(PjlHeaderWalk& w) {
  switch (Job(w).nOutputMethod) {
    case 0: WriteAll(w, {"NormalPrint"}); break;
    case 3: WriteAll(w, {"SecurePrint", "SecurePrintId", "SecPassword"}); break;
    case 7: WriteAll(w, {"SaveBox"}); break;
    case 8: WriteAll(w, {"SaveBoxAndPrint"}); break;
    case 9: WriteAll(w, {"WaitMode"}); break;
    case 10: WriteAll(w, {"ProofAndPrint"}); break;
    case 11: WriteAll(w, {"TouchAndPrint"}); break;
    default: break;
  }
}

void BoxHold(PjlHeaderWalk& w) {
  if (Job(w).nOutputMethod == 7 || Job(w).nOutputMethod == 8) WriteAll(w, {"BoxNum", "BoxFileName"});
}

LPCSTR LanguageVariant(LONG language) {
  switch (language) {
    case 5: return "DrvLanguageCzech";
    case 7: return "DrvLanguageGerman";
    case 9: return "DrvLanguageUSA";
    case 10: return "DrvLanguageSpanish";
    case 12: return "DrvLanguageFrench";
    case 16: return "DrvLanguageItalian";
    case 17: return "DrvLanguageJapanese";
    case 18: return "DrvLanguageKorean";
    case 19: return "DrvLanguageDutch";
    case 22: return "DrvLanguagePortuguese";
    case 25: return "DrvLanguageRussian";
    case 1028: return "DrvLanguageChinese_tw";
    case 2052: return "DrvLanguageChinese";
    default: return nullptr;
  }
}

void NonUI2(PjlHeaderWalk& w) {
  WriteAll(w, {"OsType64bit", "DrvVersion"});
  const DeviceModel* model = ModuleDeviceModel();
  if (LPCSTR language = LanguageVariant(model != nullptr ? model->nCountry : 0)) WritePjlVariant(w, language);
  WritePjlVariant(w, "EnterLang");
}

void Collate(PjlHeaderWalk& w) {
  const OEMDEV& job = Job(w);
  if (!job.bCollate) return WritePjlVariant(w, "CollateOFF");
  if (IsDriverSeparatorPage(w.pdev) && job.CoverPrinter.nSeparatorMode == 1) return;
  WritePjlVariant(w, "CollateON");
  w.pdev->wPageCopiesOverride = job.nCopies;
}

// The model's staple row of the job's staple mode when it staples; a centre
// fold without stapling (bCenterStapleFold alone) places no staple here, its
// staple goes on the "Finish" line.
void Staple(PjlHeaderWalk& w) {
  const OEMDEV& job = Job(w);
  const int mode = job.bStaple ? job.nStapleMode : 0;
  const DeviceModel* model = ModuleDeviceModel();
  if (mode != 0 && model != nullptr) {
    for (const FinisherEntry* e = model->pStaple; e != nullptr && e->head.szKeyword[0] != 0; ++e) {
      if (e->head.nValue == mode) return WritePjlVariant(w, e->head.szKeyword);
    }
  }
  WritePjlVariant(w, "StapleOFF");
}

void Chapter(PjlHeaderWalk& w) {
  const OEMDEV& job = Job(w);
  if (job.bChapterMode && job.szChapterPage[0] != 0) {
    // The job record handed over by the printer interface becomes the
    // current per-page list, which the "Chapter" value reads.
    w.pdev->pPerPageList = static_cast<InterSheetListRecord*>(w.pdev->pJobRecord);
    return WritePjlVariant(w, "ChapterON");
  }
  WritePjlVariant(w, "ChapterOFF");
}

// The variant named by the "MediaType" row of the job tray's media.
void MediaTypeCb(PjlHeaderWalk& w) {
  const DeviceModel* model = ModuleDeviceModel();
  int index = 0;
  if (!FindTrayMediaTypeEntry(model, &Job(w), &index)) return;
  const OptionHead* row = &model->pMediaType->head;
  for (int i = 0; i < index; ++i) row = OptionNext(row);
  WritePjlVariant(w, row->szKeyword);
}

// Colour items: by the colour mode's command pairs; with custom colour by the
// settings rule of the same name.
void ColorItem(PjlHeaderWalk& w) {
  const OEMDEV& job = Job(w);
  const char* name = w.item->szName;
  if (job.nColorMatch == 8) {
    for (const PjlItemRuleEntry& entry : PjlCustomColourRules())
      if (std::strcmp(entry.name, name) == 0) return entry.rule(w);
    return;
  }
  if (w.color_pairs != nullptr) {
    return WritePjlVariant(w, w.color_pairs[FindColorPairValue(w.color_pairs, name)].szValue);
  }
  if (std::strcmp(name, "Img_Edge") == 0) return WritePjlVariant(w, "Img_EdgeOFF");
  if (std::strcmp(name, "Text_Edge") == 0) return WritePjlVariant(w, job.bTonerSave ? "Text_EdgeON" : "Text_EdgeOFF");
  if (std::strcmp(name, "Graph_Edge") == 0)
    return WritePjlVariant(w, job.bTonerSave ? "Graph_EdgeON" : "Graph_EdgeOFF");
}

constexpr PjlItemRuleEntry kRules[] = {
    {"NonUI1", NonUI1},
    {"OutputMethod", OutputMethod},
    {"BoxHold", BoxHold},
    {"NonUI2", NonUI2},
    {"Collate", Collate},
    {"Staple", Staple},
    {"MediaType_cb", MediaTypeCb},
    {"Chapter", Chapter},
    {"UserAuthentication", UserAuthenticationItem},
    {"AccountTrack", AccountTrackItem},
    {"Img_RGBProf", ColorItem},
    {"Img_RGBColorMatch", ColorItem},
    {"Img_RGBGray", ColorItem},
    {"Img_Halftone", ColorItem},
    {"Text_RGBProf", ColorItem},
    {"Text_RGBColorMatch", ColorItem},
    {"Text_RGBGray", ColorItem},
    {"Text_Halftone", ColorItem},
    {"Graphics", ColorItem},
    {"Graph_RGBProf", ColorItem},
    {"Graph_RGBColorMatch", ColorItem},
    {"Graph_RGBGray", ColorItem},
    {"Graph_Halftone", ColorItem},
    {"Img_Edge", ColorItem},
    {"Text_Edge", ColorItem},
    {"Graph_Edge", ColorItem},
};

}  // namespace

std::span<const PjlItemRuleEntry> PjlSpecialItemRules() { return kRules; }
