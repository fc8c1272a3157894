// The choice lists of the copy-protect dialogs and their string sets. The
// device description names the rows at start-up (the stamp texts and the
// background patterns also decide there which rows remain and in which
// order); keywords and values never change.
#include <dproc/copy_protect.h>

#include <vx/static_choice_lists.h>

namespace vx::dproc {
namespace {

// Holds the one writable set of copy-protect choice lists and hands out pointers into it. Each
// list starts from constant rows and is closed by a row without a keyword, which is where code
// walking a list, such as the combo filling, stops. The accessors lead to the same object, so a
// change to a row is seen by everyone until ResetCopyProtectLists puts the start values back. The
// string sets are separate tables that the reset does not touch.
constexpr OptionEntry End() {
  OptionEntry row{};
  row.head.nSize = sizeof(OptionEntry);
  return row;
}

// A null keyword gives the closing row. The size is set again afterwards because ChoiceRow and End
// describe a plain OptionEntry, while a list of these rows has the larger CopyProtectEntry stride.
// bDevice stays 0.
constexpr CopyProtectEntry Marked(const char* keyword, LONG value, BYTE registered) {
  CopyProtectEntry row{};
  row.entry = keyword == nullptr ? End() : ChoiceRow(keyword, value);
  row.entry.head.nSize = sizeof(CopyProtectEntry);
  row.bRegistered = registered;
  return row;
}

// The start values of the lists. Members are initialised in the order declared, before the
// constructor body runs.
struct Lists {
  // Values repeat between the two halves: 1 is both CPE_InvalidCopy with flag 0 and
  // CPE_MachineSetting1 with flag 1. A row is therefore identified by bRegistered and value
  // together, which is how the stamp combo selects and reads it.
  CopyProtectEntry stamp[kStampTextRows] = {
      Marked("CPE_InvalidCopy", 1, 0),     Marked("CPE_COPY", 2, 0),            Marked("CPE_Invalid", 3, 0),
      Marked("CPE_InternalUse", 4, 0),     Marked("CPE_Confidential", 5, 0),    Marked("CPE_DRAFT", 6, 0),
      Marked("CPE_TopSecret", 7, 0),       Marked("CPE_IllegalCopy", 8, 0),     Marked("CPE_MachineSetting1", 1, 1),
      Marked("CPE_MachineSetting2", 2, 1), Marked("CPE_MachineSetting3", 3, 1), Marked("CPE_MachineSetting4", 4, 1),
      Marked("CPE_MachineSetting5", 5, 1), Marked("CPE_MachineSetting6", 6, 1), Marked("CPE_MachineSetting7", 7, 1),
      Marked("CPE_MachineSetting8", 8, 1), Marked(nullptr, 0, 0),
  };
  // A second array of the same length, filled from stamp in the constructor; later changes to one
  // do not reach the other.
  CopyProtectEntry stamp_kept[kStampTextRows] = {};
  // These rows all carry the registered flag, except the closing one; the pattern combo looks for
  // that flag when it selects a row and stores a value only from a row that has it.
  CopyProtectEntry pattern[kBackPatternRows] = {
      Marked("CPE_CP_Pattern1", 1, 1), Marked("CPE_CP_Pattern2", 2, 1), Marked("CPE_CP_Pattern3", 3, 1),
      Marked("CPE_CP_Pattern4", 4, 1), Marked("CPE_CP_Pattern5", 5, 1), Marked("CPE_CP_Pattern6", 6, 1),
      Marked("CPE_CP_Pattern7", 7, 1), Marked("CPE_CP_Pattern8", 8, 1), Marked(nullptr, 0, 0),
  };
  // The values are 0, 1 and 3, so a row's value is not its position: CPE_TextSize_Large is at
  // index 2 but has value 3.
  OptionEntry size[4] = {ChoiceRow("CPE_TextSize_Small", 0), ChoiceRow("CPE_TextSize_Normal", 1),
                         ChoiceRow("CPE_TextSize_Large", 3), End()};
  // The values are codes from 0 to 2, not degrees.
  OptionEntry angle[4] = {ChoiceRow("CPE_TextAngle_P45", 0), ChoiceRow("CPE_TextAngle_0", 1),
                          ChoiceRow("CPE_TextAngle_M45", 2), End()};
  OptionEntry effect[3] = {ChoiceRow("CPE_CP_EmbossText", 0), ChoiceRow("CPE_CP_EmbossBackground", 1), End()};
  OptionEntry placement[3] = {ChoiceRow("CPE_CP_Front", 0), ChoiceRow("CPE_CP_Back", 1), End()};
  OptionEntry cp_color[4] = {ChoiceRow("CPE_CP_Black", 1), ChoiceRow("CPE_CP_Magenta", 6), ChoiceRow("CPE_CP_Cyan", 7),
                             End()};
  // Same keywords and values as cp_color but separate storage, so a text written into one list
  // does not appear in the other. The colour adjustment dialog fills its drop-down from this one.
  OptionEntry cp_color_dialog[4] = {ChoiceRow("CPE_CP_Black", 1), ChoiceRow("CPE_CP_Magenta", 6),
                                    ChoiceRow("CPE_CP_Cyan", 7), End()};
  OptionEntry ss_placement[3] = {ChoiceRow("CPE_SS_Front", 0), ChoiceRow("CPE_SS_Back", 1), End()};
  OptionEntry ss_color[4] = {ChoiceRow("CPE_SS_Black", 1), ChoiceRow("CPE_SS_Magenta", 6), ChoiceRow("CPE_SS_Cyan", 7),
                             End()};
  OptionEntry ss_color_dialog[4] = {ChoiceRow("CPE_SS_Black", 1), ChoiceRow("CPE_SS_Magenta", 6),
                                    ChoiceRow("CPE_SS_Cyan", 7), End()};
  Lists() {
    // Copies the closing row too, so stamp_kept can be walked like the other lists.
    for (int i = 0; i < kStampTextRows; ++i) stamp_kept[i] = stamp[i];
  }
};

// Constructed by whichever accessor is called first and kept from then on, so the pointers handed
// out stay valid.
Lists& ModuleLists() {
  static Lists lists;
  return lists;
}

// The tabbed dialog, its pages' controls and the tab titles (the entries
// whose control is a page's template).
DlgDispString g_copyProtectEdit[] = {
    {{2124}, {}, "Dlg_CopyProtectEdit"}, {{2126}, {}, "CPE_PrintItemTab"}, {{2145}, {}, "CPE_PatternTab"},
    {{2127}, {}, "CPE_SelectPItem"},     {{2128}, {}, "CPE_String"},       {{2130}, {}, "CPE_DateTime"},
    {{2131}, {}, "CPE_Format"},          {{2133}, {}, "CPE_DTEdit"},       {{2134}, {}, "CPE_SerialNumber"},
    {{2135}, {}, "CPE_ShareNumber"},     {{2136}, {}, "CPE_StartNumber"},  {{2138}, {}, "CPE_SNEdit"},
    {{2139}, {}, "CPE_JobNumber"},       {{2140}, {}, "CPE_OptionPItem"},  {{2141}, {}, "CPE_StringSize"},
    {{2143}, {}, "CPE_StringAngle"},     {{2147}, {}, "CPE_UnjustCcopy"},  {{2148}, {}, "CPE_PStrPattern"},
    {{2149}, {}, "CPE_UnjustCcopyop"},   {{2150}, {}, "CPE_UCopyEffect"},  {{2152}, {}, "CPE_UCopyPileup"},
    {{2154}, {}, "CPE_UCopyPattern"},    {{2156}, {}, "CPE_UCopyColor"},   {{2158}, {}, "CPE_UCopyCAdjust"},
    {{2159}, {}, "CPE_PStrPattern_op"},  {{2160}, {}, "CPE_PspPileup"},    {{2162}, {}, "CPE_PspColor"},
    {{2164}, {}, "CPE_PspCAdjust"},      {},
};

// The simple dialog reads the same section for its own controls.
DlgDispString g_copyProtectSimple[] = {
    {{198}, {}, "Dlg_CopyProtectEdit"}, {{2367}, {}, "CPE_String"}, {{2154}, {}, "CPE_UCopyPattern"}, {},
};

}  // namespace

// Points at the first row; the module owns the array, and a caller walks it up to the empty
// keyword.
CopyProtectEntry* CopyProtectStampTexts() { return ModuleLists().stamp; }
CopyProtectEntry* CopyProtectStampTextsKept() { return ModuleLists().stamp_kept; }
CopyProtectEntry* CopyProtectBackPatterns() { return ModuleLists().pattern; }
OptionEntry* CopyProtectTextSizeRows() { return ModuleLists().size; }
OptionEntry* CopyProtectTextAngleRows() { return ModuleLists().angle; }
OptionEntry* CopyProtectEffectRows() { return ModuleLists().effect; }
OptionEntry* CopyProtectPlacementRows() { return ModuleLists().placement; }
OptionEntry* CopyProtectCpColorRows() { return ModuleLists().cp_color; }
OptionEntry* CopyProtectCpColorDlgRows() { return ModuleLists().cp_color_dialog; }
OptionEntry* CopyProtectSsPlacementRows() { return ModuleLists().ss_placement; }
OptionEntry* CopyProtectSsColorRows() { return ModuleLists().ss_color; }
OptionEntry* CopyProtectSsColorDlgRows() { return ModuleLists().ss_color_dialog; }

// Assigns over the existing object instead of replacing it. Row pointers kept elsewhere, such as
// the item data of the combos, still point at rows, but at rows with their start contents;
// whatever was written into them is lost.
void ResetCopyProtectLists() { ModuleLists() = Lists(); }

// The set is writable on purpose of use: the frame dialog changes the id of the pattern page's
// entry while it is open and changes it back when it is destroyed.
DlgDispString* CopyProtectEditStrings() { return g_copyProtectEdit; }
DlgDispString* CopyProtectSimpleStrings() { return g_copyProtectSimple; }

}  // namespace vx::dproc
