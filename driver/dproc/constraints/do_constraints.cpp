// DoConstraints: binds the rows to the page's settings and runs the passes.
#include <cstring>

#include <plat/codepage.h>
#include <plat/text.h>
#include <plat/winuser.h>
#include <vx/printer_names.h>

#include <dproc/common_helpers.h>
#include <vx/default_settings.h>
#include <vx/device_lists.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <vx/option_item_host.h>
#include <dproc/page_helpers.h>
#include <vx/page_services.h>

#include "engine_call.h"

namespace vx::dproc {
namespace {

// Runs one round of constraints for a dialog. DoConstraints fills an EngineCall on its stack,
// binds the module's feature rows to the page's settings, gathers facts about printer and host,
// and hands over to RunPasses. There prohibitions come first, then proposals with a question, then
// the applying pass, and last the passes that update controls, marks, hints and icons. A refusal
// or a No leaves before anything is applied. The remaining functions serve those passes with
// rules, option values and message texts. This one searches a row's dialog ids, which end at the
// first 0 or at the last slot.
bool HasDialogId(const FeatureRecord& row, LONG dialog_id) {
  for (int i = 0; i < kFeatureIdSlots && row.nDialogs[i] != 0; ++i)
    if (row.nDialogs[i] == dialog_id) return true;
  return false;
}

LONG FindChangedFeature(const EngineCall& call) {
  const FeatureRecord* rows = call.rows;
  if (call.feature_index >= 0) {
    WCHAR name[kFeatureNameUnits];
    // An index without an option of its own falls back to the name of option 0.
    if (DeviceOptionName(call.feature_index, name) == nullptr && DeviceOptionName(0, name) == nullptr)
      return kNoChangedFeature;
    const LONG row = FindFeatureRow(rows, name, nullptr, nullptr);
    return row >= 0 ? row : kNoChangedFeature;
  }
  // The dialog id is compared as well as the control, so a row that lists other dialogs is not
  // taken for the changed one.
  const LONG dialog_id = LONG(GetWindowLongPtrW(call.dialog, GWLP_ID));
  for (LONG r = 0; rows[r].szFeature[0] != 0; ++r)
    if (rows[r].nControl == call.control && HasDialogId(rows[r], dialog_id)) return r;
  return kNoChangedFeature;
}

// The host record: the sheet state (first byte 0) or an option-item host.
bool IsDeviceSheet(const PageContext* page) {
  const BYTE* host = reinterpret_cast<const BYTE*>(page->lParam);
  if (host == nullptr) return false;
  // The first byte tells which record this is and so how to read the second. Bytes 0, 1 give true;
  // bytes 1, 1 give false, since an option-item host needs 2 there.
  return host[0] == 0 ? host[1] != 0 : host[1] == 2;
}

void TakeFacts(EngineCall& call, const PageContext* page) {
  TakePrinterFacts(call, GetPageHPrinter(page));
  call.hosted_by_c = IsSheetStateHost(page) != FALSE;
  const OptionItemHost* host = PluginHostOf(GetOptionItemHost(page));
  call.advanced_features = host != nullptr && IsAdvancedFeaturesOn(host) != FALSE;
}

// Runs the passes of a bound call.
LONG RunPasses(EngineCall& call) {
  // Must be set before the passes: ProhibitionPass compares rule targets with it, and
  // BaseEvaluation copies it.
  call.changed_feature = FindChangedFeature(call);
  // One cleared slot for each rule, as the passes index this by rule number.
  call.proposed.assign(size_t(ModuleConstraints().nRules > 0 ? ModuleConstraints().nRules : 0), 0);
  // Prohibitions are checked only for an actual change, and a change of control 1539 skips them.
  if (call.change && call.control != 1539 && ProhibitionPass(call) == kConstraintRefused) return kConstraintRefused;
  // The proposals are worked out even when nothing was changed; the values are then applied
  // without a question.
  if (ProposalPass(call) && call.change) {
    WCHAR caption[kMessageEntryUnits] = {};
    ReadMessageEntry(Module().messageTables[kChgMessageStr], 0, caption, kMessageEntryUnits);
    UnescapeNewlines(call.change_text);
    if (MessageBoxW(GetActiveWindow(), call.change_text, caption, MB_ICONQUESTION | MB_YESNO) != IDYES) {
      const FeatureRowNumbers& numbers = ModuleFeatureRowNumbers();
      // The rows belong to the module and outlive this call, so the pending values of these two
      // are dropped before leaving. A negative number means that there is no such row.
      for (LONG row : {numbers.nStapleOp, numbers.nHolePunchOp})
        if (row >= 0) call.rows[row].nPending = -1;
      return kConstraintDeclined;
    }
  }
  // The order matters from here on: values are applied before the passes that judge them, and the
  // icon texts are completed by the built-in ones before ShowStopIcons puts them up.
  ApplyingPass(call);
  EnablingPass(call);
  MarkPass(call);
  HintPass(call);
  BuiltInClosingMarks(call);
  StopIconTextPass(call);
  BuiltInClosingStopIcons(call);
  ShowStopIcons(call);
  InvalidateRect(call.dialog, nullptr, FALSE);
  return kConstraintDone;
}

}  // namespace

void TakePrinterFacts(EngineCall& call, HANDLE printer) {
  WCHAR name[MAX_PATH] = {};
  GetPrinterNameByHandle(printer, name, MAX_PATH);
  // Admin access is looked up by printer name, the other printer facts by handle.
  call.admin = IsPrinterAdminAccess(name) != FALSE;
  call.raw_only = IsRawOnlyPrinter(printer) != FALSE;
  call.nt6 = IsNtVersion6OrLater() != FALSE;
  call.connection = IsPrinterConnection(printer) != FALSE;
}

// Returns a copy with the fields common to the passes; callers then set their own, such as lenient
// or focus.
RuleEvaluation BaseEvaluation(const EngineCall& call) {
  RuleEvaluation how;
  how.rows = call.rows;
  how.changed_feature = call.changed_feature;
  how.paper_lists = call.paper_lists;
  how.feature_index = call.feature_index;
  how.paper_row = ModuleFeatureRowNumbers().nPaperSize;
  how.out_paper_row = ModuleFeatureRowNumbers().nOutPaperSize;
  how.default_paper = ModuleDefaults().oemdev.nPaperSize;
  return how;
}

// Neither accessor checks its argument. Rule numbers are expected from a KindRun range, which is
// held within the index.
const ConstraintRule& RuleAt(LONG rule) { return ModuleConstraints().pRules[rule]; }
const RuleFeatureEntry& IndexAt(LONG rule) { return RuleFeatureIndex()[rule]; }

void KindRun(LONG kind, LONG* first, LONG* count) {
  *first = *count = 0;
  const RuleKindRun* runs = RuleKindRuns();
  if (runs == nullptr || RuleFeatureIndex() == nullptr) return;
  for (int i = 0; i < kRuleKindRuns; ++i)
    if (runs[i].nKind == kind) {
      *first = runs[i].nFirst;
      *count = runs[i].nCount;
      // Only rules the index covers.
      const LONG rules = RuleFeatureIndexCount();
      // A run that starts outside the index becomes empty, and one that reaches past its end is
      // shortened: first 10 and count 8 with 15 rules leave a count of 5.
      if (*first < 0 || *first > rules) *first = *count = 0;
      if (*first + *count > rules) *count = rules - *first;
    }
}

bool ControlExists(HWND dialog, LONG control) { return control > 0 && GetDlgItem(dialog, control) != nullptr; }

bool TargetOption(const EngineCall& call, LONG rule, LONG row, LONG* option, LONG* value) {
  const FeatureRecord& target = call.rows[row];
  *option = ResolveOptionNumber(target, RuleAt(rule).Result.szOption);
  // `value` is written only on success, so callers may read it only after a true result.
  if (*option == kOptionUnresolved) return false;
  *value = RuleValueOf(target, *option, ModuleDefaults().oemdev.nPaperSize);
  return true;
}

bool SameTargetValue(const EngineCall&, LONG row, LONG current, LONG value) {
  if (current == value) return true;
  const FeatureRowNumbers& numbers = ModuleFeatureRowNumbers();
  // Only the two paper rows have a looser match: there 256 and the custom paper codes count as one
  // value, so 256 equals any custom code. Elsewhere the numbers must be identical.
  if (row != numbers.nPaperSize && row != numbers.nOutPaperSize) return false;
  auto custom = [](LONG code) { return code == 256 || IsCustomPaperCode(code); };
  return custom(current) && custom(value);
}

void AppendMessage(MessageTableId table, LONG message, bool lead_in, LPWSTR text, DWORD capacity) {
  WCHAR entry[kMessageEntryUnits] = {};
  if (lead_in) {
    // Entry 1 is the lead-in of the table. Its newlines are unescaped here, those of the message
    // later, when the whole text is about to be shown.
    ReadMessageEntry(Module().messageTables[table], 1, entry, kMessageEntryUnits);
    UnescapeNewlines(entry);
    AppendTextLine(text, capacity, entry);
  }
  ReadMessageEntry(Module().messageTables[table], DWORD(message), entry, kMessageEntryUnits);
  AppendTextLine(text, capacity, entry);
}

LPCWSTR DeviceOptionName(LONG index, WCHAR (&out)[kFeatureNameUnits]) {
  // Cleared first, so an unknown index leaves an empty name along with the null result.
  std::memset(out, 0, sizeof out);
  for (const DeviceOptionRow* option = ModuleDeviceOptionList(); option != nullptr && option->szKeyword[0] != 0;
       ++option) {
    if (option->nIndex != index) continue;
    // One byte longer than the field, so a keyword that fills it completely still ends in a zero.
    CHAR keyword[kOptionKeywordSize + 1] = {};
    std::memcpy(keyword, option->szKeyword, kOptionKeywordSize);
    MultiByteToWideChar(CP_ACP, 0, keyword, -1, out, int(kFeatureNameUnits - 1));
    return out;
  }
  return nullptr;
}

LONG DoConstraints(LONG bind_only, HWND dialog, HWND tooltip, WORD changed_control, LONG feature_index) {
  EngineCall call;
  // Any negative index becomes -1, the mark for a call that concerns no single device option.
  call.feature_index = feature_index < 0 ? -1 : feature_index;
  if (dialog == nullptr || GetWindowLongPtrW(dialog, DWLP_USER) == 0) return kConstraintNone;
  const PageContext* page = GetPageContext(dialog);
  call.dialog = dialog;
  call.page = page;
  call.tooltip = tooltip;
  call.control = changed_control;
  call.rows = ModuleFeatureRecords();
  call.settings = GetPageSettings(page);
  call.options = GetPageDevOption(page);
  call.work = GetPageWork(page);
  call.paper_lists = call.work != nullptr && call.work->bPaperListsBuilt != 0;
  if (call.rows == nullptr) return kConstraintNone;
  // Binding comes before the passes, because they read and write the settings through the rows.
  // Callers with bind_only set want just this step.
  BindFeaturesToDMode(dialog, changed_control, call.feature_index, call.rows, call.settings, call.options, call.work);
  call.device_only = IsDeviceSheet(page);
  if (bind_only) return kConstraintNone;
  TakeFacts(call, page);
  // Control 0 means that the user changed nothing, which switches off the prohibitions and the
  // question.
  call.change = changed_control != 0;
  if (call.change) InvalidateRect(dialog, nullptr, FALSE);
  // Without an options record messages count as off, so rule proposals are applied without asking.
  call.display_messages = call.options != nullptr && call.options->DisplayConstMsg != 0;
  return RunPasses(call);
}

LONG ApplyFeatureControlState(HWND dialog, WORD dialog_id, SHORT control, const FeatureRecord* rows, BOOL enable) {
  HWND window = GetDlgItem(dialog, control);
  if (!enable) {
    EnableWindow(window, FALSE);
    return 0;
  }
  for (const FeatureRecord* row = rows; row != nullptr && row->szFeature[0] != 0; ++row) {
    // The first matching row decides. A dialog_id of 0 accepts a row of any dialog.
    if (row->nControl != control || (dialog_id != 0 && !HasDialogId(*row, dialog_id))) continue;
    // The control's own visibility: a dialog still being made is not shown yet.
    const BOOL on = row->nState == 0 && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    EnableWindow(window, on);
    return on ? 1 : 0;
  }
  // No row governs this control, so it is enabled. The result tells the caller whether the control
  // ended up enabled.
  EnableWindow(window, TRUE);
  return 1;
}

}  // namespace vx::dproc
