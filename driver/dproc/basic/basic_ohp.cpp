// The transparency-interleave checks of the Basic page, which act only
// under an option-item host, and the page's Yes/No questions of the
// change-message table.
#include <iterator>
#include <memory>
#include <new>

#include <plat/winuser.h>
#include <vx/sheet_geometry.h>

#include <dproc/basic_page.h>
#include <dproc/constraint_engine.h>
#include <dproc/doc_page.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>

#include "basic_parts.h"

namespace vx::dproc {
namespace {

// Keeps the bOHP interleave from being combined with several uncollated copies on transparency
// media; two copies with collation off qualify, one copy does not. Readers store a new value first
// and then call ConfirmOhpInterleave, which asks through AskChangeQuestion, and they take the
// value back when it returns FALSE. ClearOhpInterleaveForCopies drops the interleave without a
// question and without looking at the medium or the model.
bool InterleaveWithoutMeaning(const DeviceModel* model, const OEMDEV* settings) {
  return model->nOHPInterleave != 0 && model->nOHPByDriver != 0 && settings->bOHP != 0 &&
         IsTransparencyMedia(model, GetTrayMediaType(model, settings->nDefaultSource, settings)) &&
         settings->bCollate == 0 && settings->nCopies > 1;
}

}  // namespace

int AskChangeQuestion(HWND owner, std::initializer_list<DWORD> entries) {
  struct Texts {
    WCHAR caption[kMessageEntryUnits];
    WCHAR text[kMessageEntryUnits * 2];
  };
  std::unique_ptr<Texts> t(new (std::nothrow) Texts{});
  // Without memory for the texts the answer is No, which callers treat as a declined change.
  if (t == nullptr) return IDNO;
  HGLOBAL table = Module().messageTables[kChgMessageStr];
  ReadMessageEntry(table, 0, t->caption, kMessageEntryUnits);
  DWORD length = ReadMessageEntry(table, 1, t->text, kMessageEntryUnits);
  for (DWORD entry : entries) {
    if (length + 1 >= std::size(t->text)) break;
    // Each entry is written over the terminator of the text so far: with 40 characters in place it
    // starts at text + 40 and gets the buffer's size less 40.
    length += ReadMessageEntry(table, entry, t->text + length, DWORD(std::size(t->text)) - length);
  }
  UnescapeNewlines(t->caption);
  UnescapeNewlines(t->text);
  return MessageBoxW(owner, t->text, t->caption, MB_ICONQUESTION | MB_YESNO);
}

BOOL ConfirmOhpInterleave(HWND page, const PageContext* context, LONG) {
  if (IsSheetStateHost(context)) return TRUE;
  OEMDEV* settings = GetPageSettings(context);
  const DeviceModel* model = ModuleDeviceModel();
  if (settings == nullptr || model == nullptr || !InterleaveWithoutMeaning(model, settings)) return TRUE;
  if (AskChangeQuestion(GetActiveWindow(), {132}) != IDYES) return FALSE;
  // On Yes the interleave gives way and the caller's new value stays.
  settings->bOHP = 0;
  MarkPageChanged(page);
  UpdateBasicControls(page, context);
  return TRUE;
}

void ClearOhpInterleaveForCopies(HWND page, const PageContext* context) {
  if (IsSheetStateHost(context)) return;
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr || settings->nCopies < 2 || settings->bCollate != 0 || settings->bOHP == 0) return;
  settings->bOHP = 0;
  MarkPageChanged(page);
  UpdateBasicControls(page, context);
  InvalidatePage(page);
}

}  // namespace vx::dproc
