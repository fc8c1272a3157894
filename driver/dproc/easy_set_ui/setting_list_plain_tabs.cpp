// The Finisher, Cover Page and Other tabs of the setting list: plain rows.
#include <dproc/setting_list.h>

#include "setting_list_macros.h"

namespace vx::dproc::setting_list {
namespace {

// Holds the constant row tables of three tabs whose values come straight from the preset record,
// with no helpers of their own. Each row names its label and, where needed, a model switch to
// test, a mark and a value text; the Fill functions at the end pass the tables to AppendRows. Rows
// that describe one feature share one switch, as ES_DivideOutput and ES_DivideFinish do with
// nDivideOutput, so they pass or fail together.
const RowSpec kFinisherRows[] = {
    {"ES_Staple", SL_SWITCH(nStaple), 0, SL_MARK(s.bStaple), SL_VALUE(ChoiceName(c.model, "Staple", s.nStapleMode, out)),
     nullptr},
    {"ES_HolePunch", SL_SWITCH(nHolePunch), 0, SL_MARK(s.bPunch),
     SL_VALUE(ChoiceName(c.model, "HolePunch", s.nPunchNum, out)), nullptr},
    {"ES_Folding", SL_SWITCH(nFolding), 0, SL_MARK(s.bFolding),
     SL_VALUE(ChoiceName(c.model, "Folding", s.nFoldingMode, out)), nullptr},
    {"ES_CenterStaple", SL_SWITCH(nCenterStaple), 0, SL_MARK(s.bCenterStapleFold), nullptr, nullptr},
    {"ES_CenterErase", SL_SWITCH(nCenterErase), 0, SL_MARK(s.bCenterErase), nullptr, nullptr},
    {"ES_Trim", SL_SWITCH(nTrim), 0, SL_MARK(s.bTrim), nullptr, nullptr},
    {"ES_DivideOutput", SL_SWITCH(nDivideOutput), 0, SL_MARK(s.bPageLoop), nullptr, nullptr},
    {"ES_DivideFinish", SL_SWITCH(nDivideOutput), 1, nullptr, SL_VALUE(Decimal(s.nPageLoopNum, out)), nullptr},
    {"ES_OutputTray", SL_SWITCH(nOutputTray), 0, nullptr, SL_VALUE(ChoiceName(c.model, "OutputTray", s.nOutBin, out)),
     nullptr},
    {"ES_OutputOrder", SL_SWITCH(nOutputOrder), 0, nullptr,
     SL_VALUE(ChoiceName(c.model, "OutputOrder", s.nOutputMode, out)), nullptr},
    {"ES_PaperArrangement", SL_SWITCH(nPaperArrangement), 0, nullptr,
     SL_VALUE(ChoiceName(c.model, "PaperArrangement", s.bPaperArrangement, out)), nullptr},
    {"ES_PileMode", SL_SWITCH(nPileMode), 0, SL_MARK(s.bPileMode), nullptr, nullptr},
    {"ES_Tandem", SL_SWITCH(nTandem), 0, SL_MARK(s.bTandem), nullptr, nullptr},
};

// The front and back cover names come from one of two tables, depending on whether the model
// leaves that cover to the driver. The two are decided separately: with nFCoverByDriver 1 and
// nBCoverByDriver 0, the front uses "FrontCover" and the back "BackCover#2". The cover and
// separator rows have no model test, unlike the two OHP rows, which depend on nOHPInterleave.
const RowSpec kCoverRows[] = {
    {"ES_FrontCover", nullptr, 0, SL_MARK(s.bFrontCover),
     SL_VALUE(TableName(c.model->nFCoverByDriver != 0 ? "FrontCover" : "FrontCover#2", s.nFrontCoverMode, out)),
     nullptr},
    {"ES_FCoverTray", nullptr, 1, nullptr, SL_VALUE(ChoiceName(c.model, "FCoverTray", s.nFrontCoverTray, out)),
     nullptr},
    {"ES_BackCover", nullptr, 0, SL_MARK(s.bBackCover),
     SL_VALUE(TableName(c.model->nBCoverByDriver != 0 ? "BackCover" : "BackCover#2", s.nBackCoverMode, out)),
     nullptr},
    {"ES_BCoverTray", nullptr, 1, nullptr, SL_VALUE(ChoiceName(c.model, "BCoverTray", s.nBackCoverTray, out)),
     nullptr},
    {"ES_SeparatePage", nullptr, 0, SL_MARK(s.CoverPrinter.bSeparator),
     SL_VALUE(TableName("SeparatePage", s.CoverPrinter.nSeparatorMode, out)), nullptr},
    {"ES_SeparatePageTray", nullptr, 1, nullptr,
     SL_VALUE(ChoiceName(c.model, "SeparatePageTray", s.CoverPrinter.nSeparatorTray, out)), nullptr},
    {"ES_OHP_Interleave", SL_SWITCH(nOHPInterleave), 0, SL_MARK(s.bOHP),
     SL_VALUE(ChoiceName(c.model, "OHP_Interleave", s.nOHPMode, out)), nullptr},
    {"ES_OHPIntTray", SL_SWITCH(nOHPInterleave), 1, nullptr, SL_VALUE(ChoiceName(c.model, "OHPIntTray", s.nOHPTray, out)),
     nullptr},
};

// Both rows have a mark only and leave the value texts empty.
const RowSpec kOtherRows[] = {
    {"ES_OverlayForPPT", nullptr, 0, SL_MARK(s.bPPTRmvWhiteBkg), nullptr, nullptr},
    {"ES_RectOutMode", SL_SWITCH(nRectOutMode), 0, SL_MARK(s.bRectOutMode), nullptr, nullptr},
};

}  // namespace

// These three match the Filler type of the panel's kFillers table, so their signature must stay
// the same.
void FillFinisher(const FillContext& context) { AppendRows(context, kFinisherRows); }
void FillCover(const FillContext& context) { AppendRows(context, kCoverRows); }
void FillOther(const FillContext& context) { AppendRows(context, kOtherRows); }

}  // namespace vx::dproc::setting_list
