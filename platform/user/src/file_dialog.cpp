// The common file dialog stand-in (see plat/commdlg.h).
#include <algorithm>
#include <deque>

#include <plat/commdlg.h>
#include <plat/ui_driver.h>

#include "file_dialog_folder.h"
#include "user_internal.h"

namespace plat::user {
namespace {

struct FileAnswer {
  std::u16string path;
  std::vector<plat::ui::Step> steps;
};

std::deque<FileAnswer>& Answers() {
  static auto* answers = new std::deque<FileAnswer>;
  return *answers;
}

DWORD g_error = 0;
std::vector<plat::ui::FileDialogCall> g_calls;
// The dialog being run, for the selection step, and the hook's child.
LPOPENFILENAMEW g_current = nullptr;
HWND g_child = nullptr;

// What the person did with the frame's buttons during a script's steps.
enum class Outcome { None, Open, Cancel };
Outcome g_outcome = Outcome::None;

// The folder shown (a platform path ending with a backslash) and its entries
// as the file list shows them.
std::u16string g_folder;
std::vector<FolderEntry> g_entries;

// The frame's standard controls, in the frame's client coordinates; the area
// they take.
constexpr int kStdWidth = 500, kStdHeight = 356;

// The descriptions of a filter's pairs ("text\0pattern\0...\0\0").
std::vector<std::u16string> FilterTexts(LPCWSTR filter) {
  std::vector<std::u16string> texts;
  for (LPCWSTR p = filter; p && *p;) {
    std::u16string text(p);
    p += text.size() + 1;
    if (*p == 0) break;
    p += std::u16string(p).size() + 1;
    texts.push_back(std::move(text));
  }
  return texts;
}

std::u16string FilterLine(LPCWSTR filter) {
  std::u16string line;
  for (LPCWSTR p = filter; p && *p;) {
    std::u16string part(p);
    line += part + u"|";
    p += part.size() + 1;
  }
  return line;
}

HWND AddControl(HWND frame, LPCWSTR cls, LPCWSTR text, DWORD style, int id, int x, int y, int cx, int cy) {
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, frame,
                         reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
}

void AddColumn(HWND list, int index, const char16_t* title, int width) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<LPWSTR>(title);
  column.cx = width;
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

// The rows: the look-in folder, the folder's list, the name field with the
// Open or Save button, the file-type row with Cancel.
void AddStandardControls(HWND frame, LPOPENFILENAMEW ofn, bool save) {
  AddControl(frame, u"Static", u"Look &in:", 0, stc4, 10, 12, 90, 16);
  AddControl(frame, u"ComboBox", u"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, cmb2, 104, 8, 300, 200);
  HWND files = AddControl(frame, WC_LISTVIEWW, u"", WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                                                     LVS_SHOWSELALWAYS, lst1, 10, 38, 480, 242);
  AddColumn(files, 0, u"Name", 300);
  AddColumn(files, 1, u"Type", 150);
  AddControl(frame, u"Static", u"File &name:", 0, stc3, 10, 294, 90, 16);
  AddControl(frame, u"Edit", ofn->lpstrFile ? ofn->lpstrFile : u"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, edt1,
             104, 290, 300, 22);
  AddControl(frame, u"Button", save ? u"&Save" : u"&Open", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, 414, 290, 76, 22);
  AddControl(frame, u"Static", u"Files of &type:", 0, stc2, 10, 326, 90, 16);
  HWND combo = AddControl(frame, u"ComboBox", u"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, cmb1, 104, 322, 300,
                          120);
  for (const auto& text : FilterTexts(ofn->lpstrFilter))
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageW(combo, CB_SETCURSEL, ofn->nFilterIndex ? ofn->nFilterIndex - 1 : 0, 0);
  AddControl(frame, u"Button", u"Cancel", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, 414, 322, 76, 22);
}

// A row of the file list: the name and what it is.
void AddRow(HWND list, int row, const FolderEntry& entry) {
  std::u16string type = u"File folder";
  if (!entry.folder) {
    const size_t dot = entry.name.find_last_of(u'.');
    type = u"File";
    if (dot != std::u16string::npos && dot + 1 < entry.name.size()) {
      std::u16string ext = entry.name.substr(dot + 1);
      for (auto& c : ext) c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
      type = ext + u" File";
    }
  }
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = const_cast<LPWSTR>(entry.name.c_str());
  SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  item.iSubItem = 1;
  item.pszText = type.data();
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Shows `folder`: the look-in row names it and the folders above it, the
// list its folders and the files of the chosen type.
void ShowFolder(HWND frame, const std::u16string& folder) {
  g_folder = AsFolder(folder);
  const int type = static_cast<int>(SendDlgItemMessageW(frame, cmb1, CB_GETCURSEL, 0, 0));
  g_entries = ListFolder(g_folder, FilterPattern(g_current ? g_current->lpstrFilter : nullptr, std::max(type, 0)));
  HWND look_in = GetDlgItem(frame, cmb2);
  SendMessageW(look_in, CB_RESETCONTENT, 0, 0);
  for (const auto& level : FolderChain(g_folder))
    SendMessageW(look_in, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(level.c_str()));
  SendMessageW(look_in, CB_SETCURSEL, SendMessageW(look_in, CB_GETCOUNT, 0, 0) - 1, 0);
  HWND list = GetDlgItem(frame, lst1);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < g_entries.size(); ++i) AddRow(list, static_cast<int>(i), g_entries[i]);
}

// The folder a dialog starts in: the caller's, else the working folder.
std::u16string StartFolder(LPOPENFILENAMEW ofn) {
  if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) return ofn->lpstrInitialDir;
  WCHAR here[MAX_PATH] = {};
  return GetCurrentDirectoryW(MAX_PATH, here) ? std::u16string(here) : std::u16string();
}

// A child with the placeholder stc32 puts the standard controls where it
// stands: the placeholder grows to their area, the child's controls below
// it move down by as much, and the child lies under the frame's controls.
void PlaceChild(HWND frame, HWND child) {
  HWND holder = GetDlgItem(child, stc32);
  RECT box{};
  GetWindowRect(child, &box);
  LONG width = box.right - box.left, height = box.bottom - box.top;
  POINT origin{0, 0};
  if (holder) {
    RECT r{};
    GetWindowRect(holder, &r);
    MapWindowPoints(nullptr, child, reinterpret_cast<LPPOINT>(&r), 2);
    const LONG grow = kStdHeight - (r.bottom - r.top);
    for (HWND item = GetWindow(child, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) {
      RECT c{};
      GetWindowRect(item, &c);
      MapWindowPoints(nullptr, child, reinterpret_cast<LPPOINT>(&c), 2);
      if (item != holder && c.top >= r.bottom)
        SetWindowPos(item, nullptr, c.left, c.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    SetWindowPos(holder, nullptr, r.left, r.top, kStdWidth, kStdHeight, SWP_NOZORDER);
    ShowWindow(holder, SW_HIDE);
    origin = POINT{-r.left, -r.top};
    width = std::max<LONG>(width, r.left + kStdWidth);
    height += grow;
  }
  SetWindowPos(child, HWND_BOTTOM, origin.x, origin.y, width, height, 0);
  SetWindowPos(frame, nullptr, 0, 0, std::max<LONG>(kStdWidth, origin.x + width),
               std::max<LONG>(kStdHeight, origin.y + height), SWP_NOMOVE | SWP_NOZORDER);
}

// An explorer hook without a template of its own gets an empty child dialog.
const std::vector<BYTE>& EmptyChildTemplate() {
  static const std::vector<BYTE> bytes = [] {
    std::vector<BYTE> out(sizeof(DLGTEMPLATE) + 6, 0);
    DLGTEMPLATE t{WS_CHILD | WS_VISIBLE | DS_CONTROL, 0, 0, 0, 0, 0, 0};
    std::copy_n(reinterpret_cast<const BYTE*>(&t), sizeof t, out.begin());
    return out;
  }();
  return bytes;
}

// The hook of the child being made: the child is laid out round the frame's
// controls before the hook sees WM_INITDIALOG, then talks to the hook alone.
DLGPROC g_hook = nullptr;

INT_PTR CALLBACK PlacingProc(HWND child, UINT message, WPARAM wparam, LPARAM lparam) {
  DLGPROC hook = g_hook;
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(child, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(hook));
    PlaceChild(GetParent(child), child);
  }
  return hook ? hook(child, message, wparam, lparam) : FALSE;
}

LRESULT NotifyHook(HWND child, HWND frame, UINT code, LPOPENFILENAMEW ofn, LPWSTR file) {
  OFNOTIFYW nm{};
  nm.hdr.hwndFrom = frame;
  nm.hdr.code = code;
  nm.lpOFN = ofn;
  nm.pszFile = file;
  return SendMessageW(child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
}

void TellHook(HWND frame, UINT code) {
  if (IsWindow(g_child) && g_current) NotifyHook(g_child, frame, code, g_current, nullptr);
}

// The path the name field stands for: a full path as it is, a bare name in
// the folder shown.
std::u16string FieldPath(HWND frame) {
  const std::u16string text = plat::ui::Text(GetDlgItem(frame, edt1));
  const bool full = (text.size() > 1 && text[1] == u':') || (!text.empty() && text[0] == u'\\');
  return text.empty() || full ? text : g_folder + text;
}

void EnterFolder(HWND frame, const std::u16string& folder) {
  ShowFolder(frame, folder);
  TellHook(frame, CDN_FOLDERCHANGE);
}

// A row chosen in the file list: a file's name goes to the name field; a
// double click enters a folder.
void RowChosen(HWND frame, int row, bool twice) {
  if (row < 0 || row >= static_cast<int>(g_entries.size())) return;
  const FolderEntry entry = g_entries[static_cast<size_t>(row)];
  if (entry.folder) {
    if (twice) EnterFolder(frame, g_folder + entry.name);
    return;
  }
  SetTextSilently(GetDlgItem(frame, edt1), entry.name);
  TellHook(frame, CDN_SELCHANGE);
}

void FrameCommand(HWND frame, int id, UINT code) {
  if (code == BN_CLICKED && (id == IDOK || id == IDCANCEL)) g_outcome = id == IDOK ? Outcome::Open : Outcome::Cancel;
  if (code != CBN_SELCHANGE) return;
  if (id == cmb1) {
    if (g_current) g_current->nFilterIndex = static_cast<DWORD>(SendDlgItemMessageW(frame, cmb1, CB_GETCURSEL, 0, 0) + 1);
    ShowFolder(frame, g_folder);
    TellHook(frame, CDN_TYPECHANGE);
  } else if (id == cmb2) {
    const auto chain = FolderChain(g_folder);
    const auto level = static_cast<size_t>(SendDlgItemMessageW(frame, cmb2, CB_GETCURSEL, 0, 0));
    if (level < chain.size() && chain[level] != g_folder) EnterFolder(frame, chain[level]);
  }
}

INT_PTR CALLBACK FrameProc(HWND frame, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND) {
    FrameCommand(frame, LOWORD(wparam), HIWORD(wparam));
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(lparam);
    if (nm->hdr.idFrom == lst1 && (nm->hdr.code == NM_CLICK || nm->hdr.code == NM_DBLCLK))
      RowChosen(frame, nm->iItem, nm->hdr.code == NM_DBLCLK);
    return FALSE;
  }
  if (message < CDM_GETSPEC || message > CDM_SETDEFEXT) return FALSE;
  const std::u16string path = FieldPath(frame);
  const size_t slash = path.find_last_of(u'\\');
  std::u16string answer;
  switch (message) {
    case CDM_GETFILEPATH: answer = path; break;
    case CDM_GETSPEC: answer = path.substr(slash == std::u16string::npos ? 0 : slash + 1); break;
    case CDM_GETFOLDERPATH:
      // With an empty name field, the folder shown.
      answer = path.empty() ? g_folder.substr(0, g_folder.size() > 3 ? g_folder.size() - 1 : g_folder.size())
                            : path.substr(0, slash == std::u16string::npos ? 0 : slash);
      break;
    case CDM_SETCONTROLTEXT: SetDlgItemTextW(frame, static_cast<int>(wparam), reinterpret_cast<LPCWSTR>(lparam)); return TRUE;
    case CDM_HIDECONTROL: ShowWindow(GetDlgItem(frame, static_cast<int>(wparam)), SW_HIDE); return TRUE;
    default: return TRUE;
  }
  // The answer is the length with the terminator; a short buffer gets nothing.
  const auto needed = static_cast<LRESULT>(answer.size() + 1);
  if (lparam && static_cast<LRESULT>(wparam) >= needed) CopyOut(answer, reinterpret_cast<LPWSTR>(lparam), static_cast<int>(wparam));
  SetWindowLongPtrW(frame, DWLP_MSGRESULT, needed);
  return TRUE;
}

// The chosen path; a name typed without an extension gets the default one.
bool StoreResult(LPOPENFILENAMEW ofn, std::u16string path) {
  const size_t last = path.find_last_of(u'\\');
  const size_t start = last == std::u16string::npos ? 0 : last + 1;
  if (ofn->lpstrDefExt && *ofn->lpstrDefExt && path.find(u'.', start) == std::u16string::npos)
    path += u"." + std::u16string(ofn->lpstrDefExt);
  if (ofn->lpstrFile == nullptr || ofn->nMaxFile <= path.size()) {
    g_error = FNERR_BUFFERTOOSMALL;
    if (ofn->lpstrFile && ofn->nMaxFile >= 2) *reinterpret_cast<WORD*>(ofn->lpstrFile) = static_cast<WORD>(path.size() + 1);
    return false;
  }
  CopyOut(path, ofn->lpstrFile, static_cast<int>(ofn->nMaxFile));
  const size_t slash = path.find_last_of(u'\\');
  const size_t name = slash == std::u16string::npos ? 0 : slash + 1;
  const size_t dot = path.find_last_of(u'.');
  ofn->nFileOffset = static_cast<WORD>(name);
  ofn->nFileExtension = static_cast<WORD>(dot == std::u16string::npos || dot < name ? 0 : dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle)
    CopyOut(path.substr(name), ofn->lpstrFileTitle, static_cast<int>(ofn->nMaxFileTitle));
  return true;
}

// The script's attempts on the open dialog: each runs its steps, then its path
// is confirmed (the name field's, when a step pressed Open). A confirmation
// the hook refuses keeps the dialog open for the next scripted attempt, as a
// person corrects the dialog and confirms again; without one, or when a step
// pressed Cancel, the person cancels.
BOOL RunAttempts(HWND frame, HWND child, LPOPENFILENAMEW ofn, FileAnswer answer) {
  for (;;) {
    g_outcome = Outcome::None;
    for (const auto& step : answer.steps) {
      if (!IsWindow(frame)) break;
      if (step) step(child ? child : frame);
      PumpPosted();
    }
    if (!IsWindow(frame) || g_outcome == Outcome::Cancel) return FALSE;
    std::u16string path = answer.path;
    if (g_outcome == Outcome::Open && !FieldPath(frame).empty()) path = FieldPath(frame);
    if (path.empty()) return FALSE;
    // The path is selected unless the name field shows it already.
    if (FieldPath(frame) != path) {
      SetTextSilently(GetDlgItem(frame, edt1), path);
      if (IsWindow(child)) NotifyHook(child, frame, CDN_SELCHANGE, ofn, nullptr);
    }
    std::u16string file = path;
    const bool refused = IsWindow(child) && NotifyHook(child, frame, CDN_FILEOK, ofn, file.data()) != 0;
    if (!refused) return StoreResult(ofn, path) ? TRUE : FALSE;
    if (Answers().empty()) return FALSE;
    answer = std::move(Answers().front());
    Answers().pop_front();
  }
}

BOOL Run(LPOPENFILENAMEW ofn, const char16_t* default_title, bool save) {
  g_error = 0;
  if (ofn == nullptr || ofn->lStructSize < offsetof(OPENFILENAMEW, pvReserved)) {
    g_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (Answers().empty()) {
    Fail("a file dialog opened without an answer");
    return FALSE;
  }
  FileAnswer answer = std::move(Answers().front());
  Answers().pop_front();
  HWND owner = ofn->hwndOwner;
  const std::u16string title = ofn->lpstrTitle ? ofn->lpstrTitle : default_title;
  HWND frame = CreateWindowExW(0, u"#32770", title.c_str(), WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, kStdWidth,
                               kStdHeight, owner, nullptr, nullptr, nullptr);
  if (frame == nullptr) {
    g_error = CDERR_DIALOGFAILURE;
    return FALSE;
  }
  SetWindowLongPtrW(frame, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(FrameProc));
  AddStandardControls(frame, ofn, save);
  plat::ui::FileDialogCall call{title, ofn->lpstrInitialDir ? ofn->lpstrInitialDir : u"", ofn->Flags,
                                FilterLine(ofn->lpstrFilter), false, {}};
  g_current = ofn;
  ShowFolder(frame, StartFolder(ofn));
  const bool disable = owner && IsWindowEnabled(owner);
  if (disable) EnableWindow(owner, FALSE);
  HWND child = nullptr;
  if ((ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook) {
    g_hook = reinterpret_cast<DLGPROC>(ofn->lpfnHook);
    const DLGPROC proc = PlacingProc;
    const auto param = reinterpret_cast<LPARAM>(ofn);
    if (ofn->Flags & OFN_ENABLETEMPLATEHANDLE)
      child = plat::CreateChildDialog(nullptr, nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(ofn->hInstance), frame, proc,
                                      param);
    else if (ofn->Flags & OFN_ENABLETEMPLATE)
      child = plat::CreateChildDialog(ofn->hInstance, ofn->lpTemplateName, nullptr, frame, proc, param);
    else
      child = plat::CreateChildDialog(nullptr, nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(EmptyChildTemplate().data()),
                                      frame, proc, param);
    g_child = child;
    call.topmost = (GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    GetWindowRect(frame, &call.frame);
    if (child) ShowWindow(child, SW_SHOW);
    if (child) NotifyHook(child, frame, CDN_INITDONE, ofn, nullptr);
  }
  if (call.frame.right == 0) GetWindowRect(frame, &call.frame);
  g_calls.push_back(call);
  const BOOL chosen = RunAttempts(frame, child, ofn, std::move(answer));
  if (disable) EnableWindow(owner, TRUE);
  DestroyWindow(frame);
  g_current = nullptr;
  g_child = nullptr;
  g_folder.clear();
  g_entries.clear();
  return chosen;
}

}  // namespace

void ForgetFileDialogAnswers() {
  Answers().clear();
  g_calls.clear();
}

}  // namespace plat::user

namespace plat::ui {
void AnswerFileDialog(std::u16string path, std::vector<Step> steps) {
  plat::user::Answers().push_back(plat::user::FileAnswer{std::move(path), std::move(steps)});
}

const std::vector<FileDialogCall>& FileDialogCalls() { return plat::user::g_calls; }

Step SelectFileStep(std::u16string path) {
  return [path](HWND dialog) {
    HWND frame = (GetWindowLongPtrW(dialog, GWL_STYLE) & WS_CHILD) ? GetParent(dialog) : dialog;
    plat::user::SetTextSilently(GetDlgItem(frame, edt1), path);
    if (frame != dialog && plat::user::g_current)
      plat::user::NotifyHook(dialog, frame, CDN_SELCHANGE, plat::user::g_current, nullptr);
  };
}
}  // namespace plat::ui

extern "C" BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) { return plat::user::Run(ofn, u"Open", false); }
extern "C" BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn) { return plat::user::Run(ofn, u"Save As", true); }
extern "C" DWORD CommDlgExtendedError() { return plat::user::g_error; }
