// The common file dialog stand-in (see plat/commdlg.h).
#include <deque>

#include <plat/commdlg.h>
#include <plat/ui_driver.h>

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

INT_PTR CALLBACK FrameProc(HWND frame, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message < CDM_GETSPEC || message > CDM_SETDEFEXT) return FALSE;
  const std::u16string path = plat::ui::Text(GetDlgItem(frame, edt1));
  std::u16string answer;
  switch (message) {
    case CDM_GETFILEPATH: answer = path; break;
    case CDM_GETSPEC: answer = path.substr(path.find_last_of(u'\\') == std::u16string::npos ? 0 : path.find_last_of(u'\\') + 1); break;
    case CDM_GETFOLDERPATH: answer = path.substr(0, path.find_last_of(u'\\') == std::u16string::npos ? 0 : path.find_last_of(u'\\')); break;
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

LRESULT NotifyHook(HWND child, HWND frame, UINT code, LPOPENFILENAMEW ofn, LPWSTR file) {
  OFNOTIFYW nm{};
  nm.hdr.hwndFrom = frame;
  nm.hdr.code = code;
  nm.lpOFN = ofn;
  nm.pszFile = file;
  return SendMessageW(child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
}

bool StoreResult(LPOPENFILENAMEW ofn, const std::u16string& path) {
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

BOOL Run(LPOPENFILENAMEW ofn, const char16_t* default_title) {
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
  HWND frame = CreateWindowExW(0, u"#32770", title.c_str(), WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 500, 360, owner,
                               nullptr, nullptr, nullptr);
  if (frame == nullptr) {
    g_error = CDERR_DIALOGFAILURE;
    return FALSE;
  }
  SetWindowLongPtrW(frame, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(FrameProc));
  CreateWindowExW(0, u"Edit", ofn->lpstrFile ? ofn->lpstrFile : u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 80, 300, 300,
                  22, frame, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(edt1)), nullptr, nullptr);
  const bool disable = owner && IsWindowEnabled(owner);
  if (disable) EnableWindow(owner, FALSE);
  HWND child = nullptr;
  if ((ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook) {
    auto proc = reinterpret_cast<DLGPROC>(ofn->lpfnHook);
    const auto param = reinterpret_cast<LPARAM>(ofn);
    if (ofn->Flags & OFN_ENABLETEMPLATE)
      child = plat::CreateChildDialog(ofn->hInstance, ofn->lpTemplateName, nullptr, frame, proc, param);
    else
      child = plat::CreateChildDialog(nullptr, nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(EmptyChildTemplate().data()),
                                      frame, proc, param);
    if (child) ShowWindow(child, SW_SHOW);
    if (child) NotifyHook(child, frame, CDN_INITDONE, ofn, nullptr);
  }
  for (const auto& step : answer.steps) {
    if (!IsWindow(frame)) break;
    if (step) step(child ? child : frame);
    PumpPosted();
  }
  BOOL chosen = FALSE;
  if (!answer.path.empty() && IsWindow(frame)) {
    SetTextSilently(GetDlgItem(frame, edt1), answer.path);
    if (IsWindow(child)) NotifyHook(child, frame, CDN_SELCHANGE, ofn, nullptr);
    std::u16string file = answer.path;
    const bool refused = IsWindow(child) && NotifyHook(child, frame, CDN_FILEOK, ofn, file.data()) != 0;
    chosen = !refused && StoreResult(ofn, answer.path);
  }
  if (disable) EnableWindow(owner, TRUE);
  DestroyWindow(frame);
  return chosen;
}

}  // namespace

void ForgetFileDialogAnswers() { Answers().clear(); }

}  // namespace plat::user

namespace plat::ui {
void AnswerFileDialog(std::u16string path, std::vector<Step> steps) {
  plat::user::Answers().push_back(plat::user::FileAnswer{std::move(path), std::move(steps)});
}
}  // namespace plat::ui

extern "C" BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) { return plat::user::Run(ofn, u"Open"); }
extern "C" BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn) { return plat::user::Run(ofn, u"Save As"); }
extern "C" DWORD CommDlgExtendedError() { return plat::user::g_error; }
