// Import... and Export... of the Edit Easy Set dialog: a preset file read
// in as a new private row, and the current row's settings text written out.
#include <plat/memory.h>
#include <vx/page_services.h>

#include <dproc/common_helpers.h>
#include <dproc/message_tables.h>
#include <dproc/setting_file.h>

#include <dproc/field_text.h>
#include "edit_easy_set.h"

namespace vx::dproc::edit_easy_set {
namespace {

constexpr DWORD kImportFailed = 242, kExportFailed = 243;

void Warn(HWND dialog, DWORD entry) {
  WCHAR caption[kMessageEntryUnits] = {}, text[kMessageEntryUnits] = {};
  GetWindowTextW(dialog, caption, kMessageEntryUnits);
  LoadMsgString(entry, text, kMessageEntryUnits);
  MessageBoxW(dialog, text, caption, MB_ICONWARNING);
}

// The imported preset as a private row at the end; its index, or -1.
LONG AddImported(HWND dialog, const EasySetFileRequest& request) {
  EasySetNode* node = EasySet_ImportFile(request.szPath, request.szName, request.szComment, request.hPrinter);
  if (node == nullptr) return -1;
  node->bPrivate = 1;
  // The file is outside input: a preset whose lists cannot be read is refused.
  EasySetEditItem* item = MakeItem(GetPageContext(dialog), node, false, true);
  if (item == nullptr) {
    GlobalFree(node);
    return -1;
  }
  const LONG row = InsertRow(dialog, -1, item);
  if (row < 0) FreeItem(item);
  return row;
}

}  // namespace

void ImportPreset(HWND dialog) {
  if (!CommitRow(dialog)) return;
  EasySetFileRequest request{};
  request.nMode = kEasySetFileImport;
  request.hOwner = dialog;
  request.hPrinter = GetPageHPrinter(GetPageContext(dialog));
  if (!EasySetFileDialog(&request)) return;
  const LONG row = AddImported(dialog, request);
  if (row < 0) return Warn(dialog, kImportFailed);
  SendDlgItemMessageW(dialog, kEditEasyList, LB_SETCURSEL, WPARAM(row), 0);
  SelectRow(dialog);
  UpdateCountText(dialog);
}

void ExportPreset(HWND dialog) {
  if (Current() < 0 || !CommitRow(dialog)) return;
  const EasySetEditItem* item = CurrentItem(dialog);
  if (item == nullptr) return;
  EasySetFileRequest request{};
  request.nMode = kEasySetFileExport;
  request.hOwner = dialog;
  request.hPrinter = GetPageHPrinter(GetPageContext(dialog));
  CopyText(request.szName, item->pNode->Header.szName, kEasySetNameUnits);
  CopyText(request.szComment, item->pNode->Header.szComment, kEasySetCommentUnits);
  if (!EasySetFileDialog(&request)) return;
  const EasySetNode* node = CurrentItem(dialog)->pNode;
  SettingFile* document = SettingFile_Parse(node->pText, node->Header.dwTextSize / sizeof(WCHAR));
  const bool written = document != nullptr && SettingFile_Save(document, request.szPath);
  SettingFile_Free(document);
  if (!written) Warn(dialog, kExportFailed);
}

}  // namespace vx::dproc::edit_easy_set
