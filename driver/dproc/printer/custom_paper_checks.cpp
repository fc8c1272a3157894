// The checks of the edited custom paper: its name, the length against the
// width where the model asks for it, the edit-field rules, and the constraint
// pass on its size.
#include <type_traits>

#include <plat/text.h>
#include <vx/device_model.h>
#include <vx/option_entry.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/edit_fields.h>
#include <dproc/message_tables.h>
#include <dproc/page_helpers.h>

#include "custom_paper_state.h"

namespace vx::dproc {
namespace {

// Two gates for the paper being edited: one judges the name, the proportions and the text of the
// fields, the other passes the size through the constraint engine. Both find the paper through the
// dialog's edited row, so that row must be set before either is called. The first shows its
// message and moves the focus itself, while the second returns the engine's result for the caller
// to act on.
constexpr DWORD kCaptionEntry = 1;
constexpr DWORD kNameInUseEntry = 240;
constexpr DWORD kLengthShorterEntry = 220;

template <typename Row>
bool IsModelPaperName(const Row* rows, LPCWSTR name) {
  // The rows are walked through their common head, which lets one template serve both paper lists
  // although their row types may differ. A null list ends at once with no match.
  for (const OptionHead* head = reinterpret_cast<const OptionHead*>(rows); rows != nullptr && OptionIsRow(head);
       head = OptionNext(head)) {
    const auto* row = reinterpret_cast<const Row*>(head);
    constexpr size_t kDisplayLength = std::extent_v<decltype(Row::szDisplay)>;
    WCHAR display[kDisplayLength + 1] = {};
    lstrcpynW(display, row->szDisplay, int(kDisplayLength));
    if (lstrcmpiW(display, name) == 0) return true;
  }
  return false;
}

bool IsOtherRowName(HWND dialog, LPCWSTR name) {
  for (LONG row = 0, rows = PaperRowCount(dialog); row < rows; ++row) {
    const CustomPaperEntry* entry = PaperRowEntry(dialog, row);
    // The edited row is left out, since it would otherwise collide with its own name.
    if (row == EditedPaperRow() || entry == nullptr) continue;
    WCHAR own[kCustomPaperNameUnits + 1] = {};
    CustomPaperName(*entry, own);
    if (lstrcmpiW(own, name) == 0) return true;
  }
  return false;
}

// Usable means not empty and not taken, ignoring case, by a model paper or another row. Spooler
// forms are looked at last, and only when the host option is absent or zero.
bool IsNameUsable(HWND dialog, LPCWSTR name) {
  if (name[0] == 0) return false;
  const DeviceModel* model = ModuleDeviceModel();
  if (model != nullptr && (IsModelPaperName(model->pPaperSize, name) || IsModelPaperName(model->pOutPaperSize, name)))
    return false;
  if (IsOtherRowName(dialog, name)) return false;
  const PageContext* page = GetPageContext(dialog);
  const LONG* host_option = GetPageHostOption(page);
  const CustomPaperData* working = WorkingPapers(page);
  if ((host_option == nullptr || *host_option == 0) && working != nullptr &&
      IsForeignFormName(GetPageHPrinter(page), *working, name))
    return false;
  return true;
}

}  // namespace

BOOL ValidateEditedPaper(HWND dialog) {
  WCHAR name[kCustomPaperNameUnits] = {};
  GetDlgItemTextW(dialog, kPaperName, name, kCustomPaperNameUnits);
  if (!IsNameUsable(dialog, name)) {
    MsgBoxFmtStr(dialog, kCaptionEntry, kNameInUseEntry, 0, MB_ICONWARNING | MB_OK, name, nullptr);
    FocusDlgItem(dialog, kPaperName);
    return FALSE;
  }
  const DeviceModel* model = ModuleDeviceModel();
  const CustomPaperEntry* entry = EditedPaper(dialog);
  // Applies only to models that ask for it; a square paper passes, because the width must exceed
  // the length to be refused.
  if (model != nullptr && model->nPaperLengthLargerThanWidth != 0 && entry != nullptr &&
      entry->nWidth > entry->nLength && ShowTableMessage(dialog, kCaptionEntry * kMessageEntryUnits, kLengthShorterEntry * kMessageEntryUnits,
                                                          MB_ICONWARNING)) {
    FocusDlgItem(dialog, kPaperWidth);
    return FALSE;
  }
  const PageContext* page = GetPageContext(dialog);
  const LONG format = PaperFormat(dialog);
  // The checks stop at the first field that fails, so the user hears of one problem at a time.
  return ValidateEditField(dialog, page, kPaperName, FALSE, 0, 0, kPaperNameChars) &&
         ValidateEditField(dialog, page, kPaperWidth, TRUE, kUnitTenthMm, format, 16) &&
         ValidateEditField(dialog, page, kPaperLength, TRUE, kUnitTenthMm, format, 16);
}

LONG CheckEditedPaperSize(HWND dialog, WORD control) {
  CustomPaperEntry* entry = EditedPaper(dialog);
  if (entry == nullptr) return DoConstraints(0, dialog, CustomPaperTooltip(), control, -1);
  // The rules read the size in 0.1 mm; a size the engine leaves alone keeps
  // its micrometres.
  const LONG width = entry->nWidth, length = entry->nLength;
  entry->nWidth = width / 100;
  entry->nLength = length / 100;
  const LONG result = DoConstraints(0, dialog, CustomPaperTooltip(), control, -1);
  // Dividing loses the last two digits, so the old value returns if the engine kept the size.
  // 210050 is checked as 2100: left alone it becomes 210050 again, while a change to 2000 becomes
  // 200000.
  entry->nWidth = entry->nWidth == width / 100 ? width : entry->nWidth * 100;
  entry->nLength = entry->nLength == length / 100 ? length : entry->nLength * 100;
  return result;
}

}  // namespace vx::dproc
