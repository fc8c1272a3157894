// The preset file dialog: the system's open (import) or save (export) dialog
// with the child panel of template 169 that shows the preset's name and
// comment. On import the panel takes a new name and checks the chosen file
// before the dialog may close: a readable preset header, a name, no private
// preset of that name, this format and language, this model, this system
// and (after a question) this driver version.
#include <cstring>
#include <memory>
#include <new>

#include <plat/kernel.h>
#include <plat/text.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/common_helpers.h>
#include <dproc/data_format.h>
#include <dproc/device_vpd.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/doc_page.h>
#include <dproc/edit_fields.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>

#include <dproc/easy_set_edit.h>

#include <dproc/field_text.h>

namespace vx::dproc {
namespace {

// Lets the user pick a preset file in a system file dialog extended by a child panel, and hands
// path, name and comment back in the caller's request. EasySetFileDialog hangs the request on the
// OPENFILENAMEW, and OnInit stores that structure in the panel's user data, from where later
// messages reach both. On import a changed selection shows the file's header in the panel, and
// pressing OK copies the fields into the request and runs ImportAccepted, whose refusal keeps the
// dialog open. On export the fields only display the request's texts, and the dialog's
// notifications are left to the system.
constexpr int kPanelNameLabel = 1900, kPanelName = 1901, kPanelCommentLabel = 1905, kPanelComment = 1906;
// These two controls belong to the file dialog's frame, the panel's parent, and are looked up
// there.
constexpr int kFileTypeLabel = 1089, kFileTypeList = 1136;
constexpr int kNameChars = 30, kCommentChars = 255;
constexpr DWORD kFilterUnits = 260;
constexpr DWORD kFormattedUnits = 289;
constexpr DWORD kStructSize = 152, kOldStructSize = 136;  // the 64-bit sizes of the two structures
constexpr char16_t kSystemText[] = u"Windows NT x64", kVersionText[] = u"1.2.6";
// kNotReadable serves two cases: a file without a readable header, and one whose format or
// language does not match.
constexpr DWORD kNotReadable = 89, kNoName = 30, kNameUsed = 31, kOtherSystem = 87, kOtherVersion = 88,
                kOtherModel = 256;

const PageHelpEntry kImportHelp[] = {
    {kPanelNameLabel, 9930}, {kPanelName, 9930}, {kPanelCommentLabel, 9935}, {kPanelComment, 9935}, {0, 0}};
const PageHelpEntry kExportHelp[] = {
    {kPanelNameLabel, 9940}, {kPanelName, 9940}, {kPanelCommentLabel, 9945}, {kPanelComment, 9945}, {0, 0}};

// The first entry must stay the title, because EasySetFileDialog takes its text as the dialog
// caption. The empty entry ends the list.
DlgDispString g_import[] = {
    {{kNoControl}, {}, "Dlg_ImportEasySet"},
    {{kPanelNameLabel}, {}, "ImportEasyFile_Name"},
    {{kPanelCommentLabel}, {}, "ImportEasyFile_Comment"},
    {},
};
DlgDispString g_export[] = {
    {{kNoControl}, {}, "Dlg_ExportEasySet"},
    {{kPanelNameLabel}, {}, "ExportEasyFile_Name"},
    {{kPanelCommentLabel}, {}, "ExportEasyFile_Comment"},
    {},
};

// Any mode other than import is handled as an export.
bool Importing(const EasySetFileRequest* request) { return request->nMode == kEasySetFileImport; }

const OPENFILENAMEW* DialogOf(HWND panel) {
  return reinterpret_cast<const OPENFILENAMEW*>(GetWindowLongPtrW(panel, GWLP_USERDATA));
}

// Null until OnInit has stored the structure, so callers must test it.
EasySetFileRequest* RequestOf(HWND panel) {
  const OPENFILENAMEW* ofn = DialogOf(panel);
  return ofn == nullptr ? nullptr : reinterpret_cast<EasySetFileRequest*>(ofn->lCustData);
}

// The set's filter text with each '|' a NUL: the dialog's pairs and their end.
void BuildFilter(bool import, LPWSTR filter) {
  // The buffer has two units more than the text may use, and zeroing them all guarantees the
  // double NUL that ends a filter list, even for a text without a final '|'. "A|*.x" becomes A,
  // NUL, *.x, NUL, NUL.
  std::memset(filter, 0, (kFilterUnits + 2) * sizeof(WCHAR));
  SetDispStringSingle(ThisModuleInstance(), import ? "Dlg_ImportEasySet" : "Dlg_ExportEasySet",
                      import ? "ImportEasyFile_Filter" : "ExportEasyFile_Filter", filter, kFilterUnits);
  for (DWORD i = 0; i < kFilterUnits && filter[i] != 0; ++i)
    if (filter[i] == u'|') filter[i] = 0;
}

RECT RectIn(HWND window, HWND in) {
  RECT r{};
  GetWindowRect(window, &r);
  // Both corners are converted in one call, which also keeps left and right in order when a window
  // is mirrored.
  MapWindowPoints(nullptr, in, reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}

void Shift(HWND panel, int control, LONG dx) {
  const RECT r = RectIn(GetDlgItem(panel, control), panel);
  SetWindowPos(GetDlgItem(panel, control), nullptr, r.left + dx, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// The labels line up with the file-type label, the fields end where the
// file-type list ends.
void LineUpWithFileType(HWND panel, HWND frame) {
  HWND type_label = GetDlgItem(frame, kFileTypeLabel), type_list = GetDlgItem(frame, kFileTypeList);
  // If the frame lacks either control, the panel keeps its template layout.
  if (type_label == nullptr || type_list == nullptr) return;
  // Both distances are measured before anything moves, and each pair of controls shifts by the
  // same amount, so its members keep their relative places. A type label at 12 and a name label at
  // 7 move both labels by 5. The fields are moved, not widened.
  const LONG label_dx = RectIn(type_label, panel).left - RectIn(GetDlgItem(panel, kPanelNameLabel), panel).left;
  const LONG field_dx = RectIn(type_list, panel).right - RectIn(GetDlgItem(panel, kPanelName), panel).right;
  Shift(panel, kPanelNameLabel, label_dx);
  Shift(panel, kPanelCommentLabel, label_dx);
  Shift(panel, kPanelName, field_dx);
  Shift(panel, kPanelComment, field_dx);
}

void OnInit(HWND panel, const OPENFILENAMEW* ofn) {
  // Stored before anything else because the notification handler finds the request through it.
  SetWindowLongPtrW(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(ofn));
  const EasySetFileRequest* request = reinterpret_cast<const EasySetFileRequest*>(ofn->lCustData);
  ReplaceDlgDispStringCmnItem(panel, PropertyPageStrings());
  ReplaceDlgDispString(panel, Importing(request) ? g_import : g_export);
  LineUpWithFileType(panel, GetParent(panel));
  if (!Importing(request)) {
    SendDlgItemMessageW(panel, kPanelName, EM_SETREADONLY, TRUE, 0);
    SendDlgItemMessageW(panel, kPanelComment, EM_SETREADONLY, TRUE, 0);
    SetDlgItemTextW(panel, kPanelName, request->szName);
    SetDlgItemTextW(panel, kPanelComment, request->szComment);
  }
  // The limit binds typing and pasting only; texts set by the program are not cut by it.
  SendDlgItemMessageW(panel, kPanelName, EM_LIMITTEXT, kNameChars, 0);
  SendDlgItemMessageW(panel, kPanelComment, EM_LIMITTEXT, kCommentChars, 0);
}

// A path that does not exist and one that names a folder both give false.
bool IsFile(LPCWSTR path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The file the dialog's selection names, with the default extension added
// when the name alone names no file.
bool SelectedFile(HWND panel, LPWSTR path) {
  path[0] = 0;
  // The question goes to the parent, since the panel is only a child of the real dialog. The
  // answer is the needed size with its NUL, or negative on failure, so a result above MAX_PATH
  // means the path was cut.
  const LRESULT needed = SendMessageW(GetParent(panel), CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
  path[MAX_PATH - 1] = 0;
  if (needed <= 0 || needed > MAX_PATH) return false;
  if (IsFile(path)) return true;
  const OPENFILENAMEW* ofn = DialogOf(panel);
  const LPCWSTR extension = ofn != nullptr ? ofn->lpstrDefExt : nullptr;
  const int length = lstrlenW(path);
  // The path, the dot, the extension and a NUL must fit into MAX_PATH (260). With a 3-letter
  // extension a path of 255 units still fits (259), while 256 makes 260 and is refused.
  if (extension == nullptr || extension[0] == 0 || length + 1 + lstrlenW(extension) >= int(MAX_PATH)) return false;
  path[length] = u'.';
  lstrcpynW(path + length + 1, extension, int(MAX_PATH) - length - 1);
  return IsFile(path);
}

// Each new selection overwrites the fields, including a name the user has typed. A file without a
// readable header empties them, so texts of the previous file do not linger.
void OnSelectionChange(HWND panel) {
  WCHAR path[MAX_PATH] = {};
  EasySetHeader header{};
  const bool read = SelectedFile(panel, path) && EasySet_ReadFileHeader(path, &header);
  SetDlgItemTextW(panel, kPanelName, read ? header.szName : u"");
  SetDlgItemTextW(panel, kPanelComment, read ? header.szComment : u"");
}

// Message `entry` over the file dialog, with its title as caption.
int Message(HWND panel, DWORD entry, UINT style, LPCWSTR first = nullptr, LPCWSTR second = nullptr) {
  HWND frame = GetParent(panel);
  WCHAR caption[kMessageEntryUnits] = {}, format[kMessageEntryUnits] = {}, text[kFormattedUnits] = {};
  GetWindowTextW(frame, caption, kMessageEntryUnits);
  LoadMsgString(entry, format, kMessageEntryUnits);
  FillDataFormat(text, kFormattedUnits, format, {first, second});
  return MessageBoxW(frame, text, caption, style);
}

// The result is false in every case, so a check can show its message and refuse in one return
// statement.
bool Refuse(HWND panel, DWORD entry, LPCWSTR first = nullptr, LPCWSTR second = nullptr) {
  Message(panel, entry, MB_ICONWARNING, first, second);
  return false;
}

// Compares with the rows of the edit dialog's list, so the request's owner must be that dialog.
// Case matters, and presets that are not private do not block a name. A failed count is negative
// and skips the loop.
bool PrivateNameUsed(HWND edit_dialog, LPCWSTR name) {
  const LONG rows = LONG(SendDlgItemMessageW(edit_dialog, kEditEasyList, LB_GETCOUNT, 0, 0));
  for (LONG i = 0; i < rows; ++i) {
    const EasySetNode* node = EasySetEdit_RowNode(edit_dialog, i);
    if (node != nullptr && node->bPrivate != 0 && lstrcmpW(node->Header.szName, name) == 0) return true;
  }
  return false;
}

LPCWSTR LanguageTag() {
  const DeviceModel* model = ModuleDeviceModel();
  return GetLangTagString(model != nullptr ? model->nCountry : 0);
}

// The checks of an import, in order; the first that fails shows its message
// and refuses.
bool ImportAccepted(HWND panel, const OPENFILENAMEW* ofn, EasySetFileRequest* request) {
  // The fields are copied before the checks, so the request holds the latest texts even after a
  // refusal; on success the caller finds the chosen name and comment there.
  GetDlgItemTextW(panel, kPanelName, request->szName, kEasySetNameUnits);
  GetDlgItemTextW(panel, kPanelComment, request->szComment, kEasySetCommentUnits);
  WCHAR path[MAX_PATH] = {};
  bool found = false;
  // The path the dialog reports has priority; the selection is asked only when that is missing or
  // empty.
  if (ofn->lpstrFile != nullptr && ofn->lpstrFile[0] != 0) {
    lstrcpynW(path, ofn->lpstrFile, MAX_PATH);
    found = true;
  } else {
    found = SelectedFile(panel, path);
  }
  EasySetHeader header{};
  if (!found || !EasySet_ReadFileHeader(path, &header)) return Refuse(panel, kNotReadable);
  if (request->szName[0] == 0) return Refuse(panel, kNoName);
  if (PrivateNameUsed(request->hOwner, request->szName)) return Refuse(panel, kNameUsed);
  // The language tag is compared without regard to case, while the model, system and version
  // checks below use an exact comparison.
  if (header.dwVersion != kEasySetVersion || !SameTextNoCase(header.szLanguage, LanguageTag(), kEasySetLanguageUnits))
    return Refuse(panel, kNotReadable);
  const LPCWSTR driver = GetDriverNameW(request->hPrinter);
  if (lstrcmpW(header.szModel, driver) != 0) return Refuse(panel, kOtherModel, header.szModel, driver);
  if (lstrcmpW(header.szSystem, kSystemText) != 0) return Refuse(panel, kOtherSystem, header.szSystem, kSystemText);
  // A different version is the only mismatch the user may accept. No is the default button, so
  // pressing Enter at once refuses.
  if (lstrcmpW(header.szVersion, kVersionText) != 0)
    return Message(panel, kOtherVersion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, header.szVersion, kVersionText) ==
           IDYES;
  return true;
}

INT_PTR OnNotify(HWND panel, const OFNOTIFYW* note) {
  EasySetFileRequest* request = RequestOf(panel);
  // Export stops here, so its dialog closes under the system's own rules.
  if (note == nullptr || request == nullptr || !Importing(request)) return FALSE;
  if (note->hdr.code == CDN_SELCHANGE) {
    OnSelectionChange(panel);
    return TRUE;
  }
  if (note->hdr.code != CDN_FILEOK) return FALSE;
  const bool accepted = ImportAccepted(panel, note->lpOFN != nullptr ? note->lpOFN : DialogOf(panel), request);
  // For this notification a nonzero message result keeps the file dialog open. It takes effect
  // only together with the TRUE returned below.
  SetWindowLongPtrW(panel, DWLP_MSGRESULT, accepted ? 0 : 1);
  return TRUE;
}

DWORD_PTR HelpTable(HWND panel) {
  // OnInit makes the name field read-only only for an export, so its style tells the two modes
  // apart without the request.
  const bool read_only = (GetWindowLongW(GetDlgItem(panel, kPanelName), GWL_STYLE) & ES_READONLY) != 0;
  return reinterpret_cast<DWORD_PTR>(read_only ? kExportHelp : kImportHelp);
}

BOOL RunFileDialog(OPENFILENAMEW& ofn, bool import) {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExW(&version);
  // Systems up to major version 4 get the shorter size of the structure.
  ofn.lStructSize = version.dwMajorVersion <= 4 ? kOldStructSize : kStructSize;
  // Declared outside the branch because the file dialog reads the template from this memory until
  // it returns.
  std::unique_ptr<BYTE[]> copy;
  if (version.dwPlatformId != VER_PLATFORM_WIN32_NT) {
    // The first call, without a buffer, asks for the size and the second fills the memory. If
    // either step or the allocation fails, the structure stays unchanged and the template comes
    // from the resources.
    const DWORD size = LoadDialogTemplateFixFont(ofn.hInstance, kEasySetFilePanelTemplate, nullptr, 0);
    copy.reset(size == 0 ? nullptr : new (std::nothrow) BYTE[size]());
    if (copy && LoadDialogTemplateFixFont(ofn.hInstance, kEasySetFilePanelTemplate, copy.get(), size) != 0) {
      // With the template-handle flag hInstance means the template in memory, not a module, so the
      // two must be changed together.
      ofn.hInstance = reinterpret_cast<HINSTANCE>(copy.get());
      ofn.Flags = (ofn.Flags & ~DWORD(OFN_ENABLETEMPLATE)) | OFN_ENABLETEMPLATEHANDLE;
    }
  }
  return import ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
}

}  // namespace

DlgDispString* ImportEasySetStrings() { return g_import; }
DlgDispString* ExportEasySetStrings() { return g_export; }

// Returns FALSE for a cancelled dialog as well as for a failed one. The request must live until
// the call returns, since the panel works on it directly.
BOOL EasySetFileDialog(EasySetFileRequest* request) {
  if (request == nullptr) return FALSE;
  const bool import = Importing(request);
  // The path buffer is also input, proposing the first file name, so it is terminated before the
  // system reads it.
  request->szPath[MAX_PATH - 1] = 0;
  WCHAR filter[kFilterUnits + 2];
  BuildFilter(import, filter);
  const DlgDispString* strings = import ? g_import : g_export;
  OPENFILENAMEW ofn{};
  ofn.hwndOwner = request->hOwner;
  ofn.hInstance = Module().hDialogResources;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = request->szPath;
  ofn.nMaxFile = MAX_PATH;
  // A null title makes the system use its own caption.
  ofn.lpstrTitle = strings[0].szText[0] != 0 ? strings[0].szText : nullptr;
  ofn.lpstrDefExt = u"VSF";
  ofn.lCustData = reinterpret_cast<LPARAM>(request);
  ofn.lpfnHook = EasySetFilePanelProc;
  ofn.lpTemplateName = MAKEINTRESOURCEW(kEasySetFilePanelTemplate);
  // Import does not insist on an existing file here. A missing one reaches ImportAccepted, which
  // refuses it with its own message. Export has the system ask before overwriting.
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_ENABLETEMPLATE |
              (import ? OFN_PATHMUSTEXIST : OFN_OVERWRITEPROMPT);
  return RunFileDialog(ofn, import);
}

UINT_PTR CALLBACK EasySetFilePanelProc(HWND panel, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: OnInit(panel, reinterpret_cast<const OPENFILENAMEW*>(lparam)); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      // EN_UPDATE arrives before the field redraws, so the text is filtered before it becomes
      // visible.
      if (HIWORD(wparam) != EN_UPDATE || (id != kPanelName && id != kPanelComment)) return FALSE;
      FilterEditFieldText(panel, nullptr, id, 0, 0, 0, id == kPanelName ? kNameChars : kCommentChars);
      return TRUE;
    }
    case WM_NOTIFY: return OnNotify(panel, reinterpret_cast<const OFNOTIFYW*>(lparam));
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, HelpTable(panel));
    default: return FALSE;
  }
}

}  // namespace vx::dproc
