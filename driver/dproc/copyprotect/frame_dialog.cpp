// The copy-protect dialog (template 2124): a tab control (2125) over the
// print-item page (2126) and the pattern page (2145, or 192 on type-2
// models), both modeless children that edit the live settings. The frame
// reads the device's registered stamp texts when it opens, asks a page to
// store its controls before leaving it, and gives everything back on Cancel.
#include <cstring>

#include <plat/commctrl.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/copy_protect.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

namespace vx::dproc {
namespace {


// Runs a tabbed dialog whose two pages are created together in OnInit and then shown or hidden as
// the tab changes. g_pages keeps their template ids and windows for the open frame, and its index
// is the tab index. Before a tab is left or OK closes the frame, the current page is sent
// kCopyProtectStore, and a non-zero answer keeps the user on it; kCopyProtectShow goes to a page
// just before it becomes visible. OnDestroy removes the pages and puts the pattern page's usual
// template id back for the next opening.
constexpr DWORD kHelpContext = 4700;
constexpr int kTabs = 2125, kDefault = 1032, kHelp = 9;
constexpr int kPageCount = 2;
const DWORD kHelpIds[] = {kTabs, 4700, 0, 0};
// Buttons of the pages that reach the frame go on to the current page.
const int kPassedOn[] = {kDefault, 2133, 2138, 2158, 2164};

struct Page {
  WORD id;
  DLGPROC procedure;
  HWND window;
};
Page g_pages[kPageCount] = {{kCopyProtectPrintItemTemplate, CopyProtectPrintItemDlgProc, nullptr},
                            {kCopyProtectPatternTemplate, CopyProtectPatternDlgProc, nullptr}};

// Without a device model the answer is false and the usual pattern page is used.
bool IsType2() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nCopyProtectDlgType == 2;
}

// The second page's template in the table and in the string-set entry that
// names its tab.
void SetPatternTemplate(WORD id) {
  // The entry is found by the old id, so g_pages changes last. Going from 2145 to 192, the entry
  // of CPE_PatternTab becomes 192, and TabTitle finds it under the new id.
  for (DlgDispString* entry = CopyProtectEditStrings(); entry->nCtrlId[0] != 0; ++entry)
    if (entry->nCtrlId[0] == g_pages[1].id) entry->nCtrlId[0] = id;
  g_pages[1].id = id;
}

const WCHAR* TabTitle(WORD id) {
  for (const DlgDispString* entry = CopyProtectEditStrings(); entry->nCtrlId[0] != 0; ++entry)
    if (entry->nCtrlId[0] == id) return entry->szText;
  return u"";
}

HWND CurrentPage(HWND frame) {
  const LRESULT at = SendDlgItemMessageW(frame, kTabs, TCM_GETCURSEL, 0, 0);
  // TCM_GETCURSEL gives -1 when no tab is selected, which ends as a null page.
  return at >= 0 && at < kPageCount ? g_pages[at].window : nullptr;
}

// Disables the page as well as hiding it, so it takes no input while another is in front. Null is
// accepted because CurrentPage may return it.
void ShowPage(HWND page, bool show) {
  if (page == nullptr) return;
  EnableWindow(page, show ? TRUE : FALSE);
  ShowWindow(page, show ? SW_SHOW : SW_HIDE);
}

bool CreatePages(HWND frame, const PageContext* context) {
  HWND tabs = GetDlgItem(frame, kTabs);
  const RECT area = TabPageArea(frame, kTabs);
  for (int i = 0; i < kPageCount; ++i) {
    Page& page = g_pages[i];
    page.window = MyCreateDialog(Module().hDialogResources, frame, page.id, page.procedure,
                                 reinterpret_cast<LPARAM>(context));
    // Pages made before the failure are left in g_pages; OnInit then destroys the frame, and
    // OnDestroy removes them.
    if (page.window == nullptr) return false;
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    WCHAR title[kDlgTextCapacity] = {};
    const WCHAR* text = TabTitle(page.id);
    // Copies at most kDlgTextCapacity - 1 characters into a zeroed buffer, so the title always
    // ends in a zero.
    for (DWORD c = 0; c + 1 < kDlgTextCapacity && text[c] != 0; ++c) title[c] = text[c];
    item.pszText = title;
    item.lParam = reinterpret_cast<LPARAM>(page.window);
    SendMessageW(tabs, TCM_INSERTITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
    RECT tab{};
    SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    RECT size{};
    GetWindowRect(page.window, &size);
    const LONG width = size.right - size.left, height = size.bottom - size.top;
    // Centres the page across the area: with left 10, right 410 and a page 360 wide, the result is
    // 10 + (400 - 360) / 2 = 30. The top is lowered by the height of the first tab.
    const LONG left = area.left + ((area.right - area.left) - width) / 2;
    // Above the tab control, which draws its frame under the page.
    SetWindowPos(page.window, HWND_TOP, left, area.top + (tab.bottom - tab.top), width, height, SWP_NOACTIVATE);
    if (i == 0) {
      // Only the first page is told to show itself here; the second gets the message when its tab
      // is chosen.
      SendMessageW(page.window, kCopyProtectShow, 0, 0);
      ShowPage(page.window, true);
    } else {
      ShowPage(page.window, false);
    }
  }
  return true;
}

void OnInit(HWND frame, const PageContext* context) {
  SetWindowLongPtrW(frame, DWLP_USER, reinterpret_cast<LONG_PTR>(context));
  QueryRegisteredStampTexts(frame, context);
  // Must come before CreatePages, which takes both the template and the tab title by this id.
  if (IsType2()) SetPatternTemplate(kCopyProtectPatternType2Template);
  ReplaceDlgDispStringCmnItem(frame, PropertyPageStrings());
  ReplaceDlgDispString(frame, CopyProtectEditStrings());
  StoreStopIconRect(frame, StopIconTable());
  if (!CreatePages(frame, context)) {
    DestroyWindow(frame);
    return;
  }
  SetFocus(GetDlgItem(frame, kTabs));
  const OEMDEV* live = GetPageSettings(context);
  OEMDEV* backup = GetPageSettingsBackup(context);
  // Copies the whole settings into the backup. The pointers are compared because memcpy must not
  // be given overlapping memory.
  if (live != nullptr && backup != nullptr && live != backup) std::memcpy(backup, live, sizeof(OEMDEV));
  DisableWithoutPermission(frame, context, {kDefault});
}

void OnDestroy() {
  if (g_pages[1].id != kCopyProtectPatternTemplate) SetPatternTemplate(kCopyProtectPatternTemplate);
  for (Page& page : g_pages) {
    if (page.window != nullptr) DestroyWindow(page.window);
    // Cleared so that CurrentPage cannot return the handle of a destroyed window.
    page.window = nullptr;
  }
}

INT_PTR OnNotify(HWND frame, const NMHDR* header) {
  if (header == nullptr || header->idFrom != UINT_PTR(kTabs)) return FALSE;
  if (header->code == TCN_SELCHANGING) {
    HWND page = CurrentPage(frame);
    // The page answers non-zero to refuse the change; a missing page never holds the user back.
    const bool keep = page != nullptr && SendMessageW(page, kCopyProtectStore, 0, 0) != 0;
    if (!keep) ShowPage(page, false);
    // A dialog procedure passes the answer to a notification through DWLP_MSGRESULT and returns
    // TRUE; 1 there stops the tab change.
    SetWindowLongPtrW(frame, DWLP_MSGRESULT, keep ? 1 : 0);
    return TRUE;
  }
  if (header->code == TCN_SELCHANGE) {
    // By now the tab control reports the new tab, whereas at TCN_SELCHANGING it still reported the
    // old one.
    if (HWND page = CurrentPage(frame)) {
      SendMessageW(page, kCopyProtectShow, 0, 0);
      ShowPage(page, true);
    }
    return TRUE;
  }
  return FALSE;
}

INT_PTR OnCommand(HWND frame, WPARAM wparam) {
  const int control = LOWORD(wparam);
  switch (control) {
    case IDOK: {
      HWND page = CurrentPage(frame);
      // Closes when the page has stored its controls or there is no page; otherwise the frame
      // stays open.
      if (page == nullptr || SendMessageW(page, kCopyProtectStore, 0, 0) == 0) EndDialog(frame, IDOK);
      return TRUE;
    }
    case IDCANCEL: SubDialogCancel(frame); return TRUE;
    case kHelp: ShowDriverHelp(frame, HELP_CONTEXT, kHelpContext); return TRUE;
    default: break;
  }
  for (int passed : kPassedOn) {
    if (passed != control) continue;
    HWND page = CurrentPage(frame);
    if (page == nullptr) return FALSE;
    // Passes wparam on unchanged, so the page sees the same control id and notification code, but
    // with the handle of its own control.
    SendMessageW(page, WM_COMMAND, wparam, reinterpret_cast<LPARAM>(GetDlgItem(page, control)));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

// The answer depends on the moment: on type-2 models it is the other template from OnInit until
// the frame is destroyed.
WORD CopyProtectPatternPageTemplate() { return g_pages[1].id; }

INT_PTR CALLBACK CopyProtectEditDlgProc(HWND frame, UINT message, WPARAM wparam, LPARAM lparam) {
  // When the hook answers a message, neither the common steps nor the handlers below see it.
  if (INT_PTR answer = 0; DeviceDialogHook(kCopyProtectFrameTemplate, frame, message, wparam, lparam, &answer)) return answer;
  CommonDlgPreProc(frame, message, wparam, lparam);
  switch (message) {
    case WM_INITDIALOG: OnInit(frame, reinterpret_cast<const PageContext*>(lparam)); return FALSE;
    case WM_DESTROY: OnDestroy(); return FALSE;
    case WM_NOTIFY: return OnNotify(frame, reinterpret_cast<const NMHDR*>(lparam));
    case WM_COMMAND: return OnCommand(frame, wparam);
    default: return AnswerHelpMessage(message, wparam, lparam, kHelpIds);
  }
}

}  // namespace vx::dproc
