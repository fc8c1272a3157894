// The form file name dialog: the system's open or save dialog with the child
// panel 108 of VORMEX_S, which shows the selected file's form name (import)
// or takes the new form's name (create).
#include <cstring>
#include <memory>
#include <new>

#include <plat/commdlg.h>
#include <plat/kernel.h>
#include <plat/text.h>
#include <vx/page_services.h>

#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/form_lists.h>
#include <dproc/module_state.h>
#include <dproc/module_string_sets.h>
#include <dproc/overlay_dialogs.h>
#include <dproc/text_labels.h>

namespace vx::dproc {
namespace {

// Runs the system's open or save dialog for form files with an extra panel that carries the form's
// name. GetFormFileName fills the OPENFILENAMEW and passes the caller's parameters in lCustData;
// the hook stores that structure in the panel's user data, from which the later messages find the
// parameters again. On import the panel shows the name read from the selected file, on create it
// returns the typed name in szFormName. The folder is remembered only after a file was chosen.
constexpr int kNameEdit = 1281, kNameLabel = 1282;
// Ids of the system dialog's own controls, so they are looked up in the frame and not in the
// panel.
constexpr int kFileTypeLabel = 1089, kFileTypeCombo = 1136;
constexpr int kNameChars = 31;
constexpr DWORD kFilterUnits = 262;

const DWORD kCreateHelp[] = {kNameLabel, 4180, kNameEdit, 4180, 0, 0};
const DWORD kImportHelp[] = {kNameLabel, 4170, kNameEdit, 4170, 0, 0};

// "text|pattern||" with every '|' a NUL: the filter's pairs and their end.
void BuildFilter(LPWSTR filter) {
  std::memset(filter, 0, kFilterUnits * sizeof(WCHAR));
  lstrcpynW(filter, u"Form file(*.VFO)|*.VFO||", kFilterUnits - 1);
  // The bars stand at indexes 16, 22 and 23, which leaves "Form file(*.VFO)", "*.VFO" and the
  // empty string that closes the list.
  for (DWORD i = 0; i < kFilterUnits - 2; ++i)
    if (filter[i] == u'|') filter[i] = 0;
}

// The drive and folder of `path` with the last separator; empty without one.
void FolderOf(LPCWSTR path, LPWSTR folder) {
  std::memset(folder, 0, MAX_PATH * sizeof(WCHAR));
  int end = 0;
  // `end` counts the units up to and including the last separator: "C:\Forms\a.VFO" gives 9, so
  // "C:\Forms\" is copied. A colon counts only as the second character, so "C:a.VFO" gives "C:".
  for (int i = 0; i < MAX_PATH && path[i] != 0; ++i)
    if (path[i] == u'\\' || path[i] == u'/' || (path[i] == u':' && i == 1)) end = i + 1;
  std::memcpy(folder, path, end * sizeof(WCHAR));
}

const OPENFILENAMEW* DialogOf(HWND panel) {
  return reinterpret_cast<const OPENFILENAMEW*>(GetWindowLongPtrW(panel, GWLP_USERDATA));
}

// Null until WM_INITDIALOG has stored the structure; messages can reach the hook earlier, so
// callers must test the result.
FormFileDlgParams* ParamsOf(HWND panel) {
  const OPENFILENAMEW* ofn = DialogOf(panel);
  return ofn == nullptr ? nullptr : reinterpret_cast<FormFileDlgParams*>(ofn->lCustData);
}

RECT RectIn(HWND window, HWND in) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, in, reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}

// The name row takes the file-type row's columns: the label under the
// file-type label, the field under the combo box.
void LineUpWithFileType(HWND panel, HWND frame) {
  HWND type_label = GetDlgItem(frame, kFileTypeLabel), combo = GetDlgItem(frame, kFileTypeCombo);
  HWND label = GetDlgItem(panel, kNameLabel), edit = GetDlgItem(panel, kNameEdit);
  // If one of the four controls is missing, the row keeps the layout of its template.
  if (!type_label || !combo || !label || !edit) return;
  // The file-type controls lie in the frame but are measured in panel coordinates, because the
  // panel's children are placed in those.
  const RECT t = RectIn(type_label, panel), c = RectIn(combo, panel);
  const RECT l = RectIn(label, panel), e = RectIn(edit, panel);
  // The label ends one pixel before the combo box: with t.left 10 and c.left 90 it is 79 wide and
  // ends at 89. Top and height stay unchanged.
  MoveWindow(label, t.left, l.top, c.left - 1 - t.left, l.bottom - l.top, TRUE);
  MoveWindow(edit, c.left, e.top, c.right - c.left, e.bottom - e.top, TRUE);
}

void CentreTopmost(HWND frame) {
  RECT work{}, r{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(frame, &r);
  // In a work area 1920 wide starting at 0, a dialog 600 wide gets x = 1320 / 2 = 660.
  const int x = work.left + ((work.right - work.left) - (r.right - r.left)) / 2;
  const int y = work.top + ((work.bottom - work.top) - (r.bottom - r.top)) / 2;
  SetWindowPos(frame, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
}

void OnInit(HWND panel, const OPENFILENAMEW* ofn) {
  // Comes first because DialogOf and ParamsOf depend on it. The structure is a local of
  // GetFormFileName and stays valid because the dialog is modal.
  SetWindowLongPtrW(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(ofn));
  const auto* params = reinterpret_cast<const FormFileDlgParams*>(ofn->lCustData);
  // The panel is a child of the system dialog, so the window to move or search is its parent.
  HWND frame = GetParent(panel);
  ReplaceDlgDispStringCmnItem(panel, PropertyPageStrings());
  ReplaceDlgDispString(panel, CreateOvlFormStrings());
  LineUpWithFileType(panel, frame);
  SendDlgItemMessageW(panel, kNameEdit, EM_LIMITTEXT, kNameChars, 0);
  // On import the name is only shown. HelpTable also relies on this disabled state to choose the
  // help pairs.
  if (params->bImport) EnableWindow(GetDlgItem(panel, kNameEdit), FALSE);
  if (params->hwndOwner == nullptr) CentreTopmost(frame);
}

void OnSelectionChange(HWND panel) {
  WCHAR path[MAX_PATH] = {};
  const LRESULT needed = SendMessageW(GetParent(panel), CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
  path[MAX_PATH - 1] = 0;
  FormFileHeader header{};
  // The message returns the size it needs, so a value above MAX_PATH means the path did not fit.
  // In that case, or when the header cannot be read, the name shown before stays.
  if (needed <= 0 || needed > MAX_PATH || !ReadFormFileHeader(path, reinterpret_cast<BYTE*>(&header))) return;
  WCHAR name[kFormNameUnits] = {};
  GetFormDisplayName(header, name, kFormNameUnits);
  SetDlgItemTextW(panel, kNameEdit, name);
}

void OnFileOk(HWND panel, FormFileDlgParams* params) {
  WCHAR name[kFormNameUnits] = {};
  GetDlgItemTextW(panel, kNameEdit, name, kFormNameUnits);
  // Clearing the whole field first supplies the terminator, as the copy below leaves it out.
  std::memset(params->szFormName, 0, sizeof params->szFormName);
  std::memcpy(params->szFormName, name, lstrlenW(name) * sizeof(WCHAR));
}

INT_PTR OnNotify(HWND panel, const OFNOTIFYW* note) {
  FormFileDlgParams* params = ParamsOf(panel);
  if (note == nullptr || params == nullptr) return FALSE;
  if (note->hdr.code == CDN_SELCHANGE && params->bImport) OnSelectionChange(panel);
  if (note->hdr.code == CDN_FILEOK) {
    if (!params->bImport) OnFileOk(panel, params);
    // A result of 0 lets the dialog accept the file and close; another value would keep it open.
    SetWindowLongPtrW(panel, DWLP_MSGRESULT, 0);
    return TRUE;
  }
  return FALSE;
}

DWORD_PTR HelpTable(HWND panel) {
  const bool editable = IsWindowEnabled(GetDlgItem(panel, kNameEdit));
  return reinterpret_cast<DWORD_PTR>(editable ? kCreateHelp : kImportHelp);
}

BOOL RunFileDialog(OPENFILENAMEW& ofn, BOOL import) {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExW(&version);
  std::unique_ptr<BYTE[]> copy;
  if (version.dwPlatformId != VER_PLATFORM_WIN32_NT) {
    // The first call, without a buffer, asks for the size; the second fills the copy.
    const DWORD size = LoadDialogTemplateFixFont(ofn.hInstance, kFormFilePanelId, nullptr, 0);
    copy.reset(size == 0 ? nullptr : new (std::nothrow) BYTE[size]());
    if (copy && LoadDialogTemplateFixFont(ofn.hInstance, kFormFilePanelId, copy.get(), size) != 0) {
      // With OFN_ENABLETEMPLATEHANDLE, hInstance means the template in memory and no longer a
      // module. The copy is declared outside this block so that it lives until the dialog returns.
      // If loading fails, the resource template stays in use.
      ofn.hInstance = reinterpret_cast<HINSTANCE>(copy.get());
      ofn.Flags = (ofn.Flags & ~DWORD(OFN_ENABLETEMPLATE)) | OFN_ENABLETEMPLATEHANDLE;
    }
  }
  return import ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
}

}  // namespace

BOOL GetFormFileName(FormFileDlgParams* params) {
  if (params == nullptr) return FALSE;
  // Guarantees an end within the buffer, so FolderOf copies at most 259 units and its result stays
  // terminated.
  params->szPath[MAX_PATH - 1] = 0;
  WCHAR filter[kFilterUnits];
  BuildFilter(filter);
  WCHAR folder[MAX_PATH];
  FolderOf(params->szPath, folder);
  // A path given by the caller decides the starting folder; the stored one is asked for only when
  // there is none.
  if (params->szPath[0] == 0)
    GetFormInitialDir(params->pszVendor, params->pszPrinterName, params->pszDriverName, folder);
  const TextLabels& labels = ModuleTextLabels();
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = params->hwndOwner;
  ofn.hInstance = Module().hDialogResources;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = params->szPath;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrInitialDir = folder;
  ofn.lpstrTitle = params->bImport ? labels.szImportOvlFormTitle : labels.szCreateOvlFormTitle;
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE |
              (params->bImport ? OFN_PATHMUSTEXIST : OFN_OVERWRITEPROMPT);
  ofn.lpstrDefExt = u"VFO";
  ofn.lCustData = reinterpret_cast<LPARAM>(params);
  ofn.lpfnHook = FormFileDlgHook;
  ofn.lpTemplateName = MAKEINTRESOURCEW(kFormFilePanelId);
  const BOOL chosen = RunFileDialog(ofn, params->bImport);
  // A cancelled dialog leaves the remembered folder alone.
  if (chosen) {
    FolderOf(params->szPath, folder);
    SetFormInitialDir(params->pszVendor, params->pszPrinterName, params->pszDriverName, folder);
  }
  return chosen;
}

UINT_PTR CALLBACK FormFileDlgHook(HWND panel, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: OnInit(panel, reinterpret_cast<const OPENFILENAMEW*>(lparam)); return TRUE;
    case WM_SHOWWINDOW: {
      const FormFileDlgParams* params = ParamsOf(panel);
      // Only a dialog without an owner that is being shown goes on: it loses the topmost place
      // CentreTopmost gave it, then is brought to the foreground.
      if (!wparam || params == nullptr || params->hwndOwner != nullptr) return FALSE;
      HWND frame = GetParent(panel);
      SetWindowPos(frame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      ShowWindow(frame, SW_SHOW);
      SetForegroundWindow(frame);
      return FALSE;
    }
    case WM_NOTIFY: return OnNotify(panel, reinterpret_cast<const OFNOTIFYW*>(lparam));
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, HelpTable(panel));
    default: return FALSE;
  }
}

}  // namespace vx::dproc
