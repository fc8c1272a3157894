// Labels picked by key: which set and key fill which label.
#include <cstring>

#include <vx/vpd_reader.h>

#include <dproc/text_labels.h>

namespace vx::dproc {
namespace {

// Only entries whose first control is -1 (list columns and view labels, which
// share keys with controls of the same set) give these labels.
enum Filter : bool { kAnyEntry = false, kUnboundOnly = true };

// One row ties a key of a string set to one label. PickLabels walks all the rows and fills those
// of the set it is given, while ResetTextLabels puts in the built-in texts that stand until a
// loaded text replaces them. A new label therefore needs a row here and, if it must not start
// empty, a text in ResetTextLabels.
struct LabelSource {
  LPCSTR set;
  LPCSTR key;
  // A function rather than a pointer to member, because a pointer to member cannot name one
  // element of an array such as szPerPageColumn[3].
  WCHAR* (*field)(TextLabels&);
  // Size of the label in units, the ending zero included. It must not exceed the array that
  // `field` returns, as CopyLabel has no other bound.
  DWORD capacity;
  Filter filter;
};

// The lambda captures nothing, so it converts to the plain function pointer of LabelSource::field.
#define VX_LABEL(member) [](TextLabels& l) -> WCHAR* { return l.member; }

// A key may fill more than one label: "PerPageListStaple" gives both column 4 and item kind 3. The
// two orders differ, since columns have the hole punch at 5 and the end staple at 6, while kinds
// have them at 5 and 4. The indexes of perPageKinds must agree with the types that ResetTextLabels
// assigns to the same slots.
const LabelSource kLabelSources[] = {
    {"Property_0", "EasySetDefaults", VX_LABEL(szEasySetDefault), kPresetNameCapacity, kAnyEntry},
    {"Property_0", "EasySetUntitled", VX_LABEL(szEasySetUntitled), kPresetNameCapacity, kAnyEntry},
    {"Dlg_PerPageSetting", "PerPageListNum", VX_LABEL(szPerPageColumn[0]), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListPrintType", VX_LABEL(szPerPageColumn[1]), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListTabPaper", VX_LABEL(szPerPageColumn[2]), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListPaperSrc", VX_LABEL(szPerPageColumn[3]), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListStaple", VX_LABEL(szPerPageColumn[4]), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListHolePunch", VX_LABEL(szPerPageColumn[5]), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListStapleEnd", VX_LABEL(szPerPageColumn[6]), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListCaption", VX_LABEL(szPerPageColumn[7]), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListCapPos", VX_LABEL(szPerPageColumn[8]), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListPrintType", VX_LABEL(perPageKinds[0].szName), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListTabPaper", VX_LABEL(perPageKinds[1].szName), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListPaperSrc", VX_LABEL(perPageKinds[2].szName), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListStaple", VX_LABEL(perPageKinds[3].szName), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListStapleEnd", VX_LABEL(perPageKinds[4].szName), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListHolePunch", VX_LABEL(perPageKinds[5].szName), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PerPageListCaption", VX_LABEL(perPageKinds[6].szName), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PPSListInsertPage", VX_LABEL(perPageKinds[7].szName), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PPList_PrintTypeStart", VX_LABEL(szPPListPrintTypeStart), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PPList_PrintTypeEnd", VX_LABEL(szPPListPrintTypeEnd), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PPView_PrintType", VX_LABEL(szPPViewPrintType), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PPView_TabPosition", VX_LABEL(szPPViewTabPosition), kLabelCapacity, kUnboundOnly},
    {"Dlg_PerPageSetting", "PPView_PageNumber", VX_LABEL(szPPViewPageNumber), kLabelCapacity, kUnboundOnly},
    {"Dlg_TabPaperSettings", "TabPaperViewTopSpace", VX_LABEL(szTabPaperView[0]), kLabelCapacity, kUnboundOnly},
    {"Dlg_TabPaperSettings", "TabPaperViewBtmSpace", VX_LABEL(szTabPaperView[1]), kLabelCapacity, kUnboundOnly},
    {"Dlg_TabPaperSettings", "TabPaperViewGap", VX_LABEL(szTabPaperView[2]), kLabelCapacity, kUnboundOnly},
    {"Dlg_TabPaperSettings", "TabPaperViewTextPos", VX_LABEL(szTabPaperView[3]), kLabelCapacity, kUnboundOnly},
    {"Dlg_TabPaperSettings", "PPView_TabPositionNUM", VX_LABEL(szTabPositionNumber), kLabelCapacity, kUnboundOnly},
    {"Dlg_CreateOvlForm", "Dlg_CreateOvlForm", VX_LABEL(szCreateOvlFormTitle), kLabelCapacity, kAnyEntry},
    {"Dlg_ImportOvlForm", "Dlg_ImportOvlForm", VX_LABEL(szImportOvlFormTitle), kLabelCapacity, kAnyEntry},
    {"Dlg_ManageOvlForm", "OvlForm_FileNameList", VX_LABEL(szOvlFormColumn[0]), kLabelCapacity, kUnboundOnly},
    {"Dlg_ManageOvlForm", "OvlForm_FormNameList", VX_LABEL(szOvlFormColumn[1]), kLabelCapacity, kUnboundOnly},
    {"Dlg_ManageOvlForm", "OvlForm_LocationList", VX_LABEL(szOvlFormColumn[2]), kLabelCapacity, kUnboundOnly},
    {"Dlg_OverlayInfo", "OvlInfo_FormName", VX_LABEL(szOvlInfo[0]), kLabelCapacity, kAnyEntry},
    {"Dlg_OverlayInfo", "OvlInfo_FileName", VX_LABEL(szOvlInfo[1]), kLabelCapacity, kAnyEntry},
    {"Dlg_OverlayInfo", "OvlInfo_Folder", VX_LABEL(szOvlInfo[2]), kLabelCapacity, kAnyEntry},
    {"Dlg_OverlayInfo", "OvlInfo_Paper", VX_LABEL(szOvlInfo[3]), kLabelCapacity, kAnyEntry},
    {"Dlg_OverlayInfo", "OvlInfo_Orientation", VX_LABEL(szOvlInfo[4]), kLabelCapacity, kAnyEntry},
    {"Dlg_OverlayInfo", "OvlInfo_Color", VX_LABEL(szOvlInfo[5]), kLabelCapacity, kAnyEntry},
    {"Dlg_OverlayInfo", "OvlInfo_Resolution", VX_LABEL(szOvlInfo[6]), kLabelCapacity, kAnyEntry},
    {"Dlg_ManageProfile", "Prof_RGBColor", VX_LABEL(szProfileKind[0]), kLabelCapacity, kAnyEntry},
    {"Dlg_ManageProfile", "Prof_Simulation", VX_LABEL(szProfileKind[1]), kLabelCapacity, kAnyEntry},
    {"Dlg_ManageProfile", "Prof_Destination", VX_LABEL(szProfileKind[2]), kLabelCapacity, kAnyEntry},
    {"Dlg_ManageProfile", "Prof_FileNameList", VX_LABEL(szProfileColumn[0]), kLabelCapacity, kUnboundOnly},
    {"Dlg_ManageProfile", "Prof_ProfNameList", VX_LABEL(szProfileColumn[1]), kLabelCapacity, kUnboundOnly},
    {"Dlg_ManageProfile", "Prof_LocationList", VX_LABEL(szProfileColumn[2]), kLabelCapacity, kUnboundOnly},
    {"Dlg_FontSetting", "PrinterFontNotUse", VX_LABEL(szPrinterFontNotUse), kLabelCapacity, kAnyEntry},
    {"Dlg_VersionInfo", "Version_Driver", VX_LABEL(szVersionDriver), kLabelCapacity, kAnyEntry},
    {"Dlg_VersionInfo", "Copyright1", VX_LABEL(szCopyright[0]), kLabelCapacity, kAnyEntry},
    {"Dlg_VersionInfo", "Copyright2", VX_LABEL(szCopyright[1]), kLabelCapacity, kAnyEntry},
    {"Dlg_VersionInfo", "Copyright3", VX_LABEL(szCopyright[2]), kLabelCapacity, kAnyEntry},
};

#undef VX_LABEL

// Copies `text` cut at `capacity` units.
void CopyLabel(WCHAR* out, const char16_t* text, DWORD capacity) {
  // The test on length + 1 keeps one unit for the ending zero: with a capacity of 4, "Gap" fits
  // whole and "Staple" becomes "Sta". The capacity must be at least 1, because the zero is written
  // in any case.
  DWORD length = 0;
  while (text[length] != 0 && length + 1 < capacity) ++length;
  std::memcpy(out, text, length * sizeof(WCHAR));
  out[length] = 0;
}

// First entry of the set with the key, among the unbound ones when asked.
DlgDispString* FindLabelEntry(DlgDispString* set, LPCSTR key, Filter filter) {
  // The step past a rejected entry lets the search resume behind it. Without it FindDispString
  // would return the same entry again and the loop would not end.
  for (DlgDispString* entry = set; (entry = FindDispString(entry, key)) != nullptr; ++entry) {
    // Only the first control id decides. An entry bound to a control is passed over under
    // kUnboundOnly even if its key matches.
    if (filter == kAnyEntry || entry->nCtrlId[0] == kNoControl) return entry;
  }
  return nullptr;
}

}  // namespace

void ResetTextLabels(TextLabels* labels) {
  std::memset(labels, 0, sizeof(*labels));
  CopyLabel(labels->szEasySetDefault, u"Default", kPresetNameCapacity);
  CopyLabel(labels->szEasySetUntitled, u"Untitled", kPresetNameCapacity);
  // The order is that of the szPerPageColumn rows in kLabelSources, so a loaded text replaces the
  // built-in one of the same column.
  const char16_t* columns[kPerPageColumns] = {u"PageNumber", u"PrintType", u"TabPaper",
                                              u"MeidaSource", u"Staple",   u"HolePunch",
                                              u"FinishingStaple", u"Caption", u"CaptionPosition"};
  for (DWORD i = 0; i < kPerPageColumns; ++i) CopyLabel(labels->szPerPageColumn[i], columns[i], kLabelCapacity);
  // Types by slot, not in rising order: slot 1 is type 6 and slot 2 is type 2. BindPerPageLists
  // goes by these types, while kLabelSources names the kinds by slot, so moving a type means
  // moving its row too.
  const LONG kinds[kPerPageKinds] = {1, 6, 2, 3, 4, 5, 8, 9};
  for (DWORD i = 0; i < kPerPageKinds; ++i) labels->perPageKinds[i].nType = kinds[i];
  const char16_t* tab_view[4] = {u"TopSpace", u"BottomSpace", u"Gap", u"TextPostion"};
  for (DWORD i = 0; i < 4; ++i) CopyLabel(labels->szTabPaperView[i], tab_view[i], kLabelCapacity);
  CopyLabel(labels->szCreateOvlFormTitle, u"Create New Overlay Form File", kLabelCapacity);
  CopyLabel(labels->szImportOvlFormTitle, u"Import Overlay Form File", kLabelCapacity);
  const char16_t* form_columns[3] = {u"File Name", u"Overlay Name", u"Location"};
  for (DWORD i = 0; i < 3; ++i) CopyLabel(labels->szOvlFormColumn[i], form_columns[i], kLabelCapacity);
  const char16_t* info[7] = {u"Overlay Name:", u"File Name:",   u"Folder:",    u"Paper Size:",
                             u"Orientation:",  u"Color:",       u"Resolution:"};
  for (DWORD i = 0; i < 7; ++i) CopyLabel(labels->szOvlInfo[i], info[i], kLabelCapacity);
  // No row of kLabelSources fills this label. Its loaded text comes from the overlay step of the
  // text sequence.
  CopyLabel(labels->szOverlayNone, u"<None>", kLabelCapacity);
  const char16_t* kinds_text[3] = {u"RGB Color", u"Simulation", u"Destination"};
  for (DWORD i = 0; i < 3; ++i) CopyLabel(labels->szProfileKind[i], kinds_text[i], kLabelCapacity);
  const char16_t* profile_columns[3] = {u"File Name", u"Profile Name", u"Location"};
  for (DWORD i = 0; i < 3; ++i) CopyLabel(labels->szProfileColumn[i], profile_columns[i], kLabelCapacity);
  CopyLabel(labels->szPrinterFontNotUse, u"<Not use>", kLabelCapacity);
  CopyLabel(labels->szVersionDriver, u"Version", kLabelCapacity);
}

TextLabels& ModuleTextLabels() {
  // Built on the first call and kept for the life of the module, so callers share one object and
  // the built-in texts are there before any section is read.
  static TextLabels labels = [] {
    TextLabels built{};
    ResetTextLabels(&built);
    return built;
  }();
  return labels;
}

// The set must have been loaded before, because the texts are taken from its entries and not from
// the file. The name chooses the rows and the pointer supplies the texts, so the caller has to
// pass a matching pair.
void PickLabels(LPCSTR set_name, DlgDispString* set, TextLabels* labels) {
  if (set_name == nullptr || set == nullptr || labels == nullptr) return;
  for (const LabelSource& source : kLabelSources) {
    // The walk goes on after a match, since one set usually feeds several labels.
    if (!VpdKeyEquals(source.set, set_name)) continue;
    const DlgDispString* entry = FindLabelEntry(set, source.key, source.filter);
    // A missing entry or an empty text leaves the label as it was, so a partly translated set
    // still shows the built-in words for the rest.
    if (entry != nullptr && entry->szText[0] != 0) CopyLabel(source.field(*labels), entry->szText, source.capacity);
  }
}

}  // namespace vx::dproc
