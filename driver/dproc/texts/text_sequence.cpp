// The order in which the start-up reads the text sections of the device
// description. Kinds: S string set, N display names, O ordered table, R range,
// L labels picked from a loaded set, and the copies between tables. Every
// step fills a target of the module; a step whose target the targets lack
// is counted as an error.
#include <cstring>

#include <vx/folded_key_index.h>

#include <dproc/device_texts.h>
#include <dproc/message_tables.h>
#include <dproc/text_loaders.h>

namespace vx::dproc {
namespace {

// Three places act on these kinds. ForEachRunningStep settles the two conditions, Resolve finds
// what a step would fill, and RunStep fills it. LoadTextSections does both for each running step,
// and TextStepTargets only resolves. A step with a missing target is counted but still handed to
// RunStep, which therefore keeps its own null checks. A new kind needs a case in both switches, as
// neither has a default.
enum class Kind {
  kSet,
  kNames,
  kOrdered,
  kRange,
  kLabels,         // labels of the set named by `section`
  kCopyNames,      // display names of `section` over `target`, row for row
  kCopyNamesByKey, // display names of `section` to the rows of `target` with the same key (case counts)
  kCopyRows,       // `count` whole rows of `section` over `target`
  kOverlayLabel,   // every chained item's text becomes the "no overlay" label; the last wins
  kPerPageLists,   // the per-page item kinds get the model's lists by type
  kDeviceOptions,  // the device option list and the default option choices
  kColourLists,    // a list builder of the colour lists (`count` picks which)
  kIfColorAdjust,  // the next `count` steps run only with a colour-adjustment dialog
  kIfCopyProtect3, // the next step runs with a type-3 copy-protect dialog, else the one after
};

// The meaning of the later fields depends on the kind, and the defaults let a row leave out what
// its kind does not use. The condition rows need no names at all.
struct Step {
  Kind kind;
  LPCSTR section;
  LPCSTR target = nullptr;  // defaults to the section
  // Names a member without an object, so the table can stay constant while the caller supplies the
  // DialogRanges. A kRange step must set it, because RunStep and Resolve apply it without a check.
  IntLimits DialogRanges::*range = nullptr;
  LONG count = 0;           // rows to copy; range scale; steps of a condition
};

// These short forms only build table rows. Kinds without one are written out in braces, with
// nullptr holding the places before `count`.
constexpr Step S(LPCSTR s, LPCSTR t = nullptr) { return {Kind::kSet, s, t}; }
constexpr Step N(LPCSTR s, LPCSTR t = nullptr) { return {Kind::kNames, s, t}; }
constexpr Step O(LPCSTR s, LPCSTR t = nullptr) { return {Kind::kOrdered, s, t}; }
// The scale travels in `count` and multiplies both limits. It defaults to 1 here, since the 0 that
// Step itself gives would turn each range into 0 to 0.
constexpr Step R(LPCSTR s, IntLimits DialogRanges::*r, LONG scale = 1) { return {Kind::kRange, s, nullptr, r, scale}; }
constexpr Step L(LPCSTR set) { return {Kind::kLabels, set}; }

using DR = DialogRanges;

// Stored in Step::count and cast back by RunStep, so the value has to be given in each
// kColourLists row: a row without it would mean the watermark fonts.
enum ColourListStep : LONG { kWatermarkFontList, kDefaultWatermarkList, kColorSettingList, kColourProfileLists };

// The order matters. An L row follows the S row that loads its set, and a copy follows the rows
// that fill its source. "CPE_String" is copied only after its ordered or plain load, so the second
// table gets the final rows. The 7 of kIfColorAdjust covers the six numbered "Dlg_ColorAdjust"
// rows and "Dlg_ColorAdjust_T1", and must change if a row is added or removed there.
// kIfCopyProtect3 takes exactly the two rows behind it as its alternatives.
const Step kTextSteps[] = {
    S("Property_0"), L("Property_0"), S("Dlg_SaveEasySet"), S("Dlg_EditEasySet"), S("Dlg_EasySetOpt"),
    S("Dlg_ImportEasySet"), S("Dlg_ExportEasySet"),
    S("Property_1"), S("Dlg_UserPaper"), S("Dlg_MediaTypeAuto"), S("Dlg_MediaType"), S("Dlg_UserSetting"),
    S("Dlg_AuthenticationSetting"), S("Dlg_AuthenticationSVSetting"), S("Dlg_InterimAuthenticSetting"),
    N("JobRetention"), N("ServerSetting"),
    S("Property_2"), S("Dlg_SetNupStyle"), S("Property_2", "Dlg_SetNupStyle"), S("Dlg_SetBookletStyle"),
    S("Dlg_SetBindShift"), S("Dlg_SetImgShiftPrn"), S("Dlg_PrintPosition"),
    N("Nup"), {Kind::kCopyNames, "Nup", "Nup#OtherHost"},
    N("NupStyle"), {Kind::kCopyNamesByKey, "NupStyle", "NupStyle#LeftRight"},
    {Kind::kCopyNamesByKey, "NupStyle", "NupStyle#TopBottom"}, {Kind::kCopyNamesByKey, "NupStyle", "NupStyle#Corner"},
    N("DoubleSides"), N("BindingEdge_PRN_Portrait"), N("BindingEdge_PRN_Landscape"), N("BindingEdge_MFP"),
    N("BorderLine"), N("BookletBinding_Port"), N("BookletBinding_Land"),
    R("BindShift_Front", &DR::bindShiftFront), R("BindShift_Back", &DR::bindShiftBack),
    R("ImgShiftPrn_FrontH", &DR::imgShiftPrnFrontH, 10), R("ImgShiftPrn_FrontV", &DR::imgShiftPrnFrontV, 10),
    R("ImgShiftPrn_BackH", &DR::imgShiftPrnBackH, 10), R("ImgShiftPrn_BackV", &DR::imgShiftPrnBackV, 10),
    R("ImgShiftMFP_FrontH", &DR::imgShiftMfpFrontH, 10), R("ImgShiftMFP_FrontV", &DR::imgShiftMfpFrontV, 10),
    R("ImgShiftMFP_FrontI", &DR::imgShiftMfpFrontI, 10), R("ImgShiftMFP_FrontO", &DR::imgShiftMfpFrontO, 10),
    R("ImgShiftMFP_BackH", &DR::imgShiftMfpBackH, 10), R("ImgShiftMFP_BackV", &DR::imgShiftMfpBackV, 10),
    R("ImgShiftMFP_BackI", &DR::imgShiftMfpBackI, 10), R("ImgShiftMFP_BackO", &DR::imgShiftMfpBackO, 10),
    S("Property_12"), N("HolePunch"), N("Folding"), N("Combination"), N("OutputOrder"),
    R("DivideFinish", &DR::divideFinish), R("TABImageShift", &DR::tabImageShift), S("Dlg_PerfectBinding"),
    N("PBCoverMode"), N("PBCoverTray"), R("PBSpinWidth", &DR::pbSpineWidth), S("Dlg_TABImageShift"),
    R("TABImageShiftValue", &DR::pbSpineWidth),
    S("Property_3"), N("FrontCover"), N("FrontCover", "FrontCover#2"), N("BackCover"), N("BackCover", "BackCover#2"),
    R("PIFInsertPage", &DR::pifInsertPage), R("PIBInsertPage", &DR::pibInsertPage), N("SeparatePage"),
    S("Dlg_PerPageSetting"), L("Dlg_PerPageSetting"), N("PerPageSetting"),
    N("PerPageSetting", "PerPageSetting#Lists"), {Kind::kPerPageLists, "PerPageSetting"},
    N("PerPageListStapleEnd"), N("PerPageListHolePunch"), N("PerPageListTabPaper"), S("Dlg_PerPageEditListName"),
    S("Dlg_PerPagePunch"), S("Dlg_PerPageStaple"), S("Dlg_TabPaperSettings"), L("Dlg_TabPaperSettings"),
    N("TabPaperNumofTab"), S("Dlg_TabTextDetails"), N("PerPageTabPosition"), N("TabTextOrientation"),
    N("TabTextPositionV"), N("TabTextPositionH"), N("TabTextFontStyle"),
    S("Property_4"), S("Dlg_HeaderFooter"), S("Dlg_HeaderFooter", "Dlg_HeaderFooter#2"), S("Dlg_HeaderFooterEdit"),
    N("HFE_SelectDevSetting"), {Kind::kCopyRows, "HFE_SelectDevSetting", "HFE_SelectDevSetting#2", nullptr, 21},
    N("HFE_PagetoPrint"), N("HFE_TextColor"), S("Dlg_NumberingEdit"), S("Dlg_CopyProtect"),
    S("Dlg_CopyProtectEdit"), S("Dlg_CopyProtectEdit", "Dlg_CopyProtectEdit#2"),
    S("Dlg_CreateOvlForm"), L("Dlg_CreateOvlForm"), S("Dlg_ImportOvlForm"), L("Dlg_ImportOvlForm"),
    S("Dlg_ManageOvlForm"), L("Dlg_ManageOvlForm"), S("Dlg_OverlayInfo"), L("Dlg_OverlayInfo"),
    {Kind::kOverlayLabel, "Overlay"}, N("Ovl_Pages"), N("Ovl_Placement"),
    S("Dlg_Watermark"), {Kind::kColourLists, "WM_Font", nullptr, nullptr, kWatermarkFontList}, N("WM_Style"), N("WM_Color"), N("WM_Box"),
    {Kind::kColourLists, "Watermark", nullptr, nullptr, kDefaultWatermarkList},
    N("HF_Type"), N("HF_PagetoPrint"), N("HF_Color"), N("HF_DatePagetoPrint"), N("HF_PrintPage"), N("NME_Type"),
    N("NME_PagetoPrint"), N("NME_Color"), N("NME_Density"),
    N("CP_FixedStamp"), N("CP_RecordStamp"), N("CP_Date"), N("CP_Time"), N("CP_Color"), N("CP_Pattern"),
    N("CP_PatternSize"), N("CP_PatternOverWrite"), N("CP_Angle"),
    S("Dlg_DateTimeFormat"), N("DateFormat"), N("TimeFormat"), S("Dlg_DateTimePageEdit"),
    N("DPE_DateTimePagetoPrint"), N("DPE_DateTimeColor"), N("DPE_DateTimePosition"), N("DPE_PageNumPrintCover"),
    N("DPE_PageNumColor"), N("DPE_PageNumPosition"),
    S("Dlg_CPE_CP_ColorSetting"), S("Dlg_CPE_SS_ColorSetting"), N("CPE_CP_Color"), N("CPE_SS_Color"),
    {Kind::kIfCopyProtect3}, O("CPE_StringTYPE3_op", "CPE_String"), N("CPE_String"),
    {Kind::kCopyRows, "CPE_String", "CPE_String#2", nullptr, 17},
    N("CPE_TextSize"), N("CPE_TextAngle"), N("CPE_CP_Effect"), N("CPE_CP_Placement"), O("CPE_CP_Pattern"),
    N("CPE_CP_Color", "CPE_CP_Color#2"), N("CPE_SS_Placement"), N("CPE_SS_Color", "CPE_SS_Color#2"),
    S("Dlg_DistributionNumEdit"),
    S("Property_6"), {Kind::kIfColorAdjust, nullptr, nullptr, nullptr, 7},
    S("Dlg_ColorAdjust", "Dlg_ColorAdjust#146"), S("Dlg_ColorAdjust", "Dlg_ColorAdjust#147"),
    S("Dlg_ColorAdjust", "Dlg_ColorAdjust#148"), S("Dlg_ColorAdjust", "Dlg_ColorAdjust#149"),
    S("Dlg_ColorAdjust", "Dlg_ColorAdjust#162"), S("Dlg_ColorAdjust", "Dlg_ColorAdjust#189"),
    S("Dlg_ColorAdjust_T1"),
    N("ColAdj_RGBProf"), N("ColAdj_DestinationProf"), N("ColAdj_SimulationProf"), N("ColAdj_Simu_CMYKGray"),
    S("Dlg_ICM"), S("Dlg_ColorSetting"), S("Dlg_ManageProfile"), L("Dlg_ManageProfile"), S("Dlg_FontSetting"),
    L("Dlg_FontSetting"),
    {Kind::kColourLists, "ColorSetting", nullptr, nullptr, kColorSettingList}, N("ColorSetting"),
    N("ColAdj_EachObject"), N("ColAdj_ColorMatchType"), N("ColAdj_PureBlack"),
    N("ColAdj_Screen"), N("ColAdj_Smoothing"), N("ColAdj_MatchBalance"), N("ColAdj_ScreenSmooth"), N("SelectColor"),
    N("TwoColors"), N("Pattern"), O("EdgeType_op"), N("PrintWithBlack_op"), N("ImageCompression"),
    N("FontDownload"),
    {Kind::kColourLists, "RGBProf", nullptr, nullptr, kColourProfileLists},
    S("Property_Other"), S("Dlg_VersionInfo"), L("Dlg_VersionInfo"), S("Property_13"),
    S("Dlg_UserAuthenticationSetting"), S("Dlg_AccountTrackSetting"), S("Dlg_EmailAddressSetting"),
    S("Property_10"), S("Dlg_PaperSourceTraySetting"), S("Dlg_AcquisitionSetting"),
    {Kind::kDeviceOptions, "DeviceOption"}, N("Orvanta"), S("Property_11"), S("Dlg_CustomPaper"),
    S("Dlg_Consumables"),
};

// The targets' sets and tables by name, indexed once for the whole sequence:
// answers as FindSet and FindTable do (the first of equal names).
class TargetsByName {
 public:
  // Each name is stored with its position in the caller's list. Nameless entries are skipped
  // without shifting the positions of the others, so a found number can index the list directly.
  explicit TargetsByName(const TextTargets& targets) : targets_(targets) {
    sets_.Reserve(targets.sets.size());
    for (DWORD i = 0; i < targets.sets.size(); ++i) {
      if (targets.sets[i].name != nullptr) sets_.Add(targets.sets[i].name, i);
    }
    tables_.Reserve(targets.tables.size());
    for (DWORD i = 0; i < targets.tables.size(); ++i) {
      if (targets.tables[i].name != nullptr) tables_.Add(targets.tables[i].name, i);
    }
  }

  // A null or unknown name gives nullptr, which Resolve reports as a missing target.
  DlgDispString* Set(LPCSTR name) const {
    const LONG i = name != nullptr ? sets_.Find(name) : FoldedKeyIndex::kNotFound;
    return i != FoldedKeyIndex::kNotFound ? targets_.sets[i].set : nullptr;
  }
  // Points into the caller's targets, so the result holds only as long as their list of tables is
  // left alone.
  const ChoiceTable* Table(LPCSTR name) const {
    const LONG i = name != nullptr ? tables_.Find(name) : FoldedKeyIndex::kNotFound;
    return i != FoldedKeyIndex::kNotFound ? &targets_.tables[i].table : nullptr;
  }

 private:
  // A reference, not a copy: the targets must outlive this object. Both users build it on the
  // stack for a single call.
  const TextTargets& targets_;
  FoldedKeyIndex sets_;
  FoldedKeyIndex tables_;
};

LPCSTR TargetOf(const Step& step) { return step.target != nullptr ? step.target : step.section; }

// Goes by position alone, so both tables must list their choices in the same order. With 5 source
// rows and 3 target rows, the first 3 names are copied.
void CopyNames(const ChoiceTable& from, const ChoiceTable& to) {
  const DWORD rows = RowCount(to) < RowCount(from) ? RowCount(to) : RowCount(from);
  // The smaller capacity bounds both the read from the source and the write to the target.
  const DWORD capacity = to.name_capacity < from.name_capacity ? to.name_capacity : from.name_capacity;
  for (DWORD row = 0; row < rows; ++row) {
    std::memcpy(RowName(to, row), RowName(from, row), capacity * sizeof(WCHAR));
    // A longer source name may have been cut without its ending zero, so the last copied unit is
    // always made zero. With capacities 64 and 32, 32 units are copied and unit 31 is cleared.
    RowName(to, row)[capacity - 1] = 0;
  }
}

// The outer loop runs over the target, so one source row can name several target rows, and the
// target may hold its keys in another order. A target row whose key is not in the source keeps its
// name.
void CopyNamesByKey(const ChoiceTable& from, const ChoiceTable& to) {
  const DWORD capacity = to.name_capacity < from.name_capacity ? to.name_capacity : from.name_capacity;
  for (DWORD row = 0, rows = RowCount(to); row < rows; ++row) {
    for (DWORD source = 0, sources = RowCount(from); source < sources; ++source) {
      // Bounded by the key capacity, so a key that fills its field without an ending zero is still
      // compared within the field.
      if (std::strncmp(RowKey(from, source), RowKey(to, row), kOptionKeyCapacity) != 0) continue;
      std::memcpy(RowName(to, row), RowName(from, source), capacity * sizeof(WCHAR));
      RowName(to, row)[capacity - 1] = 0;
      // The first source row with the key wins.
      break;
    }
  }
}

// Whole rows, never more than either array holds.
void CopyRows(const ChoiceTable& from, const ChoiceTable& to, DWORD count) {
  // Keys and the other fields go along with the names here. For a count of 21 and limits of 30 and
  // 17, 17 rows are copied. The row sizes must be equal, which RunStep checks before the call.
  const DWORD limit = RowLimit(from) < RowLimit(to) ? RowLimit(from) : RowLimit(to);
  std::memcpy(to.rows, from.rows, SIZE_T(count < limit ? count : limit) * to.row_size);
}

// Each item writes over the one before it. A section without items leaves the label as it was.
void LoadOverlayLabel(VpdFile* file, LPCSTR section, TextLabels* labels) {
  if (labels == nullptr) return;
  ForEachChainedItem(file, section, [&](const VpdStringItem& item) {
    ReadDisplayText(file, item.dwDisplay, labels->szOverlayNone, kLabelCapacity);
  });
}

// The lists stay the model's: only pointers are stored, so the model must live as long as the
// labels use them. Kinds of other types than 1, 2 and 3 keep the pointer they have. The types must
// already be set, as ResetTextLabels does.
void BindPerPageLists(const TextTargets& targets) {
  if (targets.labels == nullptr || targets.model == nullptr) return;
  for (PerPageItemKind& kind : targets.labels->perPageKinds) {
    if (kind.nType == 1) kind.pList = targets.model->pPerPageListPrintType;
    else if (kind.nType == 2) kind.pList = targets.model->pPerPageListPaperSrc;
    else if (kind.nType == 3) kind.pList = targets.model->pPerPageListStaple;
  }
}

// RunStep has already made sure that targets.colour is not null.
void RunColourStep(VpdFile* file, const TextTargets& targets, ColourListStep which) {
  switch (which) {
    case kWatermarkFontList: LoadWatermarkFonts(file, targets.colour); break;
    case kDefaultWatermarkList:
      // Without a model the device is taken as not being a colour device.
      LoadDefaultWatermarks(file, targets.model != nullptr && targets.model->bColorDevice, targets.colour);
      break;
    case kColorSettingList: BuildColorSettingList(file, targets.colour); break;
    case kColourProfileLists: BuildColourProfileLists(file, targets.colour); break;
  }
}

void RunStep(VpdFile* file, const TextTargets& targets, const TargetsByName& named, const Step& step) {
  switch (step.kind) {
    case Kind::kSet:
      LoadDlgDispStrings(file, step.section, named.Set(TargetOf(step)));
      break;
    case Kind::kNames:
    case Kind::kOrdered:
      // Both kinds fill names by key, but the ordered load also rewrites the rows of the table, so
      // later steps see its new order.
      if (const ChoiceTable* table = named.Table(TargetOf(step))) {
        if (step.kind == Kind::kNames) LoadOptionNames(file, step.section, *table);
        else LoadOrderedOptionNames(file, step.section, *table);
      }
      break;
    case Kind::kRange: {
      LONG minimum = 0, maximum = 0;
      // The limits are replaced only when the section could be read; otherwise the earlier ones
      // stay. With a scale of 10, a section giving -25 to 25 is stored as -250 to 250.
      if (targets.ranges != nullptr && ReadIntRange(file, step.section, &minimum, &maximum))
        targets.ranges->*step.range = IntLimits{minimum * step.count, maximum * step.count};
      break;
    }
    case Kind::kLabels:
      // PickLabels returns at once when the set or the labels are null, so no check is needed
      // here.
      PickLabels(step.section, named.Set(step.section), targets.labels);
      break;
    case Kind::kCopyNames:
    case Kind::kCopyNamesByKey:
    case Kind::kCopyRows: {
      const ChoiceTable* from = named.Table(step.section);
      // Read directly and not through TargetOf: a copy must name its target, and falling back to
      // the section would copy a table onto itself.
      const ChoiceTable* to = named.Table(step.target);
      if (from == nullptr || to == nullptr) break;
      // The name copies reach each row through its own table and so work across different row
      // sizes. Only the copy of whole rows needs equal ones.
      if (step.kind == Kind::kCopyNames) CopyNames(*from, *to);
      else if (step.kind == Kind::kCopyNamesByKey) CopyNamesByKey(*from, *to);
      else if (from->row_size == to->row_size) CopyRows(*from, *to, DWORD(step.count));
      break;
    }
    case Kind::kOverlayLabel:
      LoadOverlayLabel(file, step.section, targets.labels);
      break;
    case Kind::kPerPageLists:
      BindPerPageLists(targets);
      break;
    case Kind::kDeviceOptions:
      if (targets.device_options != nullptr && targets.device_option_defaults != nullptr) {
        // The old list is freed before its pointer is overwritten, so a second load does not leak
        // it. Pointers into the old list are invalid from here on.
        FreeDeviceOptionList(*targets.device_options);
        *targets.device_options = BuildDeviceOptionList(file, targets.model, targets.device_option_defaults);
      }
      break;
    case Kind::kColourLists:
      if (targets.colour != nullptr) RunColourStep(file, targets, ColourListStep(step.count));
      break;
    // ForEachRunningStep consumes the conditions itself and does not pass them on. The cases are
    // here to keep the switch complete.
    case Kind::kIfColorAdjust:
    case Kind::kIfCopyProtect3:
      break;
  }
}

// The target of `step`: what it fills, and whether the targets hold it.
TextStepTarget Resolve(const TextTargets& targets, const TargetsByName& named, const Step& step) {
  TextStepTarget t{step.section, TargetOf(step)};
  switch (step.kind) {
    case Kind::kSet:
    case Kind::kLabels:
      t.set = named.Set(t.target);
      // A label step needs two things, the set it reads and the labels it writes, while `set` in
      // the result shows only the first.
      t.found = t.set != nullptr && (step.kind == Kind::kSet || targets.labels != nullptr);
      break;
    case Kind::kNames:
    case Kind::kOrdered:
      t.table = named.Table(t.target);
      t.found = t.table != nullptr;
      break;
    case Kind::kCopyNames:
    case Kind::kCopyNamesByKey:
    case Kind::kCopyRows:
      t.table = named.Table(step.target);
      // A copy counts as found only when its source exists too, although `table` holds just the
      // destination.
      t.found = t.table != nullptr && named.Table(step.section) != nullptr;
      break;
    case Kind::kRange:
      // The address is formed only when there are ranges, since a member of a null object must not
      // be taken.
      t.range = targets.ranges != nullptr ? &(targets.ranges->*step.range) : nullptr;
      t.found = t.range != nullptr;
      break;
    case Kind::kOverlayLabel: t.found = targets.labels != nullptr; break;
    case Kind::kPerPageLists: t.found = targets.labels != nullptr && targets.model != nullptr; break;
    case Kind::kDeviceOptions:
      t.found = targets.device_options != nullptr && targets.device_option_defaults != nullptr;
      break;
    case Kind::kColourLists: t.found = targets.colour != nullptr; break;
    case Kind::kIfColorAdjust:
    case Kind::kIfCopyProtect3: t.found = true; break;
  }
  return t;
}

// Calls `visit` with each step the model's switches let run, in order.
template <typename Visit>
void ForEachRunningStep(const TextModelSwitches& switches, Visit visit) {
  constexpr size_t kCount = sizeof(kTextSteps) / sizeof(kTextSteps[0]);
  for (size_t i = 0; i < kCount; ++i) {
    const Step& step = kTextSteps[i];
    if (step.kind == Kind::kIfColorAdjust) {
      // The loop's own ++i comes on top: from index k with a count of 7, i becomes k + 7 and the
      // next step looked at is k + 8, the first behind the group. With the dialog present nothing
      // is skipped.
      if (!switches.has_color_adjust_dialog) i += size_t(step.count);
      continue;
    }
    if (step.kind == Kind::kIfCopyProtect3) {
      // Exactly one of the two following steps is visited, and both are then passed. With the
      // condition at index 10, step 11 or 12 runs and the walk resumes at 13. The chosen step goes
      // straight to `visit`, so it must not be a condition itself.
      visit(kTextSteps[i + (switches.copy_protect_dialog_type3 ? 1 : 2)]);
      i += 2;
      continue;
    }
    visit(step);
  }
}

}  // namespace

// Returns how many running steps lacked a target. Zero means that the targets were complete, not
// that each section was present in the file.
DWORD LoadTextSections(VpdFile* file, const TextTargets& targets) {
  const TargetsByName named(targets);
  DWORD missing = 0;
  ForEachRunningStep(targets.switches, [&](const Step& step) {
    // A missing target does not stop the sequence: the step is counted and the later ones still
    // run.
    if (!Resolve(targets, named, step).found) ++missing;
    RunStep(file, targets, named, step);
  });
  return missing;
}

// Lists the targets without reading a file or changing anything. The entries come in the order in
// which LoadTextSections would run the same steps, and a target filled by several steps appears
// once for each.
std::vector<TextStepTarget> TextStepTargets(const TextTargets& targets) {
  const TargetsByName named(targets);
  std::vector<TextStepTarget> steps;
  ForEachRunningStep(targets.switches, [&](const Step& step) {
    steps.push_back(Resolve(targets, named, step));
  });
  return steps;
}

// One index picks both the section name and the memory block, so the caller's array must follow
// the order of kMessageTableSections. The reference to an array of 6 makes the compiler refuse one
// of another length.
void LoadMessageTables(VpdFile* file, const HGLOBAL (&tables)[6]) {
  for (DWORD id = 0; id < 6; ++id) LoadMessageTable(file, kMessageTableSections[id], tables[id]);
}

}  // namespace vx::dproc
