// The property sheet: a frame dialog with a tab control, OK, Cancel, Apply and
// Help buttons, and the pages as child dialogs created when first shown.
#include <algorithm>
#include <deque>
#include <map>

#include <plat/resources.h>
#include <plat/sheet_driver.h>

#include "sheet_state.h"

namespace plat::sheet {
namespace {

// The smallest sheet; a sheet grows to hold its largest page.
constexpr int kWidth = 360, kHeight = 320, kButtonTop = 290;
// The step is the button width plus a gap of 5.
constexpr int kMargin = 6, kButtonWidth = 70, kButtonHeight = 22, kButtonStep = 75;

// Owns the state of each open sheet, keyed by frame window. CreateSheet adds the entry and
// WM_NCDESTROY removes it.
std::map<HWND, std::unique_ptr<Sheet>>& Sheets() {
  static auto* sheets = new std::map<HWND, std::unique_ptr<Sheet>>;
  return *sheets;
}

// Each modal sheet takes one script from the front, so scripts must be queued in the order the
// sheets will open.
std::deque<std::vector<plat::ui::Step>>& Scripts() {
  static auto* scripts = new std::deque<std::vector<plat::ui::Step>>;
  return *scripts;
}

// A page's answer to a notification: its DWLP_MSGRESULT when it handled it.
LRESULT Notify(Sheet& s, HWND page, UINT code, LPARAM param = 0) {
  PSHNOTIFY nm{};
  nm.hdr.hwndFrom = s.frame;
  nm.hdr.idFrom = 0;
  nm.hdr.code = code;
  nm.lParam = param;
  return SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
}

// The frame answers its own messages through DWLP_MSGRESULT, as a dialog.
INT_PTR Answer(HWND frame, LRESULT value) {
  // The dialog manager returns this stored value to the sender only when the procedure returns
  // TRUE. Nested messages to the frame overwrite it, so it is set last, after the handler's work
  // is done.
  SetWindowLongPtrW(frame, DWLP_MSGRESULT, value);
  return TRUE;
}

std::u16string Title(PROPSHEETPAGEW* page) {
  if ((page->dwFlags & PSP_USETITLE) && page->pszTitle) {
    if (!IS_INTRESOURCE(page->pszTitle)) return page->pszTitle;
    WCHAR buffer[256] = {};
    LoadStringW(page->hInstance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(page->pszTitle)), buffer, 256);
    return buffer;
  }
  if (page->dwFlags & PSP_DLGINDIRECT) return plat::DialogTemplateCaption(page->hInstance, nullptr, page->pResource);
  return plat::DialogTemplateCaption(page->hInstance, page->pszTemplate, nullptr);
}

// A null page gives -1. Without that test it would match the first page not created yet, whose
// window is null too.
int IndexOf(const Sheet& s, HWND page) {
  for (size_t i = 0; i < s.pages.size(); ++i)
    if (s.pages[i].window == page && page) return static_cast<int>(i);
  return -1;
}

// Creates the page's dialog on first use and returns the existing window afterwards. Null means
// the record is gone, the page's callback refused, creation failed, or the sheet vanished
// meanwhile.
HWND CreatePage(Sheet& s, int index) {
  SheetPage& entry = s.pages[static_cast<size_t>(index)];
  // Tests the window itself and not just for null, so a page whose window was destroyed is created
  // again.
  if (IsWindow(entry.window)) return entry.window;
  PageRecord* record = FindPage(entry.handle);
  if (record == nullptr) return nullptr;
  // This address is also passed to the dialog as its creation parameter, which lets the page reach
  // the private data behind the struct.
  PROPSHEETPAGEW* page = record->page();
  if ((page->dwFlags & PSP_USECALLBACK) && page->pfnCallback && page->pfnCallback(nullptr, PSPCB_CREATE, page) == 0)
    return nullptr;
  // Creating the dialog runs page code that can destroy the sheet, so only the frame handle is
  // carried across the call and the sheet is looked up again after it.
  HWND frame = s.frame;
  // A page's identifier is its template's: its control id from creation on.
  HWND window = (page->dwFlags & PSP_DLGINDIRECT)
                    ? plat::CreateChildDialog(page->hInstance, nullptr, page->pResource, frame, page->pfnDlgProc,
                                              reinterpret_cast<LPARAM>(page), true)
                    : plat::CreateChildDialog(page->hInstance, page->pszTemplate, nullptr, frame, page->pfnDlgProc,
                                              reinterpret_cast<LPARAM>(page), true);
  Sheet* again = FindSheet(frame);
  if (again == nullptr || window == nullptr) return nullptr;
  // Indexed afresh and not through `entry`: a page added during creation may have moved the
  // vector's storage.
  again->pages[static_cast<size_t>(index)].window = window;
  // Above the tab control, whose page area it covers.
  SetWindowPos(window, HWND_TOP, again->pageOrigin.x, again->pageOrigin.y, 0, 0, SWP_NOSIZE | SWP_NOREDRAW);
  return window;
}

// Reads the size from the template, so no page window has to exist. A lost record gives 0 by 0,
// which has no effect on the maximum.
SIZE PageTemplateSize(HPROPSHEETPAGE handle) {
  PageRecord* record = FindPage(handle);
  if (record == nullptr) return SIZE{0, 0};
  PROPSHEETPAGEW* page = record->page();
  return (page->dwFlags & PSP_DLGINDIRECT) ? plat::DialogTemplateSize(page->hInstance, nullptr, page->pResource)
                                           : plat::DialogTemplateSize(page->hInstance, page->pszTemplate, nullptr);
}

// Sizes the tab to the largest page's template, the frame round the tab and
// the buttons, and puts the buttons in a row at the bottom right.
void LayOut(HWND frame) {
  Sheet* s = FindSheet(frame);
  if (s == nullptr) return;
  // Starts from the smallest tab control, 360 - 12 = 348 wide and 290 - 12 = 278 high.
  RECT tab{0, 0, kWidth - 2 * kMargin, kButtonTop - 2 * kMargin};
  SendMessageW(s->tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&tab));  // the smallest page area
  SIZE page{tab.right - tab.left, tab.bottom - tab.top};
  for (const auto& p : s->pages) {
    const SIZE size = PageTemplateSize(p.handle);
    page.cx = std::max(page.cx, size.cx);
    page.cy = std::max(page.cy, size.cy);
  }
  tab = RECT{0, 0, page.cx, page.cy};
  // With TRUE the message goes from page area to control rectangle, so left and top normally come
  // back negative: the border and the tab row lie outside the area.
  SendMessageW(s->tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tab));  // the tab round that area
  const int width = (tab.right - tab.left) + 2 * kMargin;
  const int button_top = (tab.bottom - tab.top) + 2 * kMargin;
  // Below button_top the frame keeps the 320 - 290 = 30 units of the smallest sheet.
  SetWindowPos(frame, nullptr, 0, 0, width, button_top + kHeight - kButtonTop, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(s->tab, nullptr, kMargin, kMargin, tab.right - tab.left, tab.bottom - tab.top, SWP_NOZORDER);
  // Moves the page area's origin from tab to frame coordinates. If tab.left came back as -4, pages
  // would start at x = 6 + 4 = 10.
  s->pageOrigin = POINT{kMargin - tab.left, kMargin - tab.top};
  int x = width - kMargin - kButtonWidth;
  // Placed from right to left. At the smallest width of 360 the positions are 284, 209, 134 and
  // 59; an absent button is skipped before x moves, so it leaves no gap.
  for (int id : {IDHELP, IDC_PSHEET_APPLY, IDCANCEL, IDOK}) {
    HWND button = GetDlgItem(frame, id);
    if (button == nullptr) continue;
    SetWindowPos(button, nullptr, x, button_top, kButtonWidth, kButtonHeight, SWP_NOZORDER);
    x -= kButtonStep;
  }
  // Pages created before a repeated layout follow the new origin but keep their size.
  for (const auto& p : s->pages)
    if (IsWindow(p.window))
      SetWindowPos(p.window, nullptr, s->pageOrigin.x, s->pageOrigin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Shows page `index` and sends it PSN_SETACTIVE.
void Activate(HWND frame, int index) {
  Sheet* s = FindSheet(frame);
  if (s == nullptr || index < 0 || index >= static_cast<int>(s->pages.size())) return;
  HWND page = CreatePage(*s, index);
  // CreatePage may have run page code that closed the sheet, so the old pointer must not be used.
  s = FindSheet(frame);
  if (s == nullptr || page == nullptr) return;
  // Set before PSN_SETACTIVE, so a page that asks for the current page while handling it gets
  // itself.
  s->current = index;
  // TCM_SETCURSEL does not send TCN_SELCHANGE, so this does not lead back into SwitchTo.
  SendMessageW(s->tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  ShowWindow(page, SW_SHOW);
  Notify(*s, page, PSN_SETACTIVE);
}

// PSN_KILLACTIVE to the current page; true when the page lets itself be left.
bool KillActive(HWND frame) {
  Sheet* s = FindSheet(frame);
  // With no current page there is nobody to ask, which counts as consent. A missing sheet does
  // too, so callers must look it up again themselves.
  if (s == nullptr || s->current < 0) return true;
  HWND page = s->pages[static_cast<size_t>(s->current)].window;
  if (!IsWindow(page)) return true;
  return Notify(*s, page, PSN_KILLACTIVE) == FALSE;
}

// Does not ask the page being left. Callers must have had a true answer from KillActive first.
// Switching to the page already shown does nothing, so it gets no second PSN_SETACTIVE.
void SwitchTo(HWND frame, int index) {
  Sheet* s = FindSheet(frame);
  if (s == nullptr || index == s->current) return;
  if (s->current >= 0) ShowWindow(s->pages[static_cast<size_t>(s->current)].window, SW_HIDE);
  Activate(frame, index);
}

// Apply Now and OK: kill-active first, then PSN_APPLY to every created page.
bool Apply(HWND frame, bool closing) {
  if (!KillActive(frame)) return false;
  Sheet* s = FindSheet(frame);
  for (size_t i = 0; s && i < s->pages.size(); ++i) {
    HWND page = s->pages[i].window;
    // A page that was never shown has no window and nothing to save.
    if (!IsWindow(page)) continue;
    const LRESULT r = Notify(*s, page, PSN_APPLY, closing ? TRUE : FALSE);
    // The page's handler may have destroyed the sheet, so the pointer is renewed before the next
    // use.
    s = FindSheet(frame);
    if (s == nullptr) return false;
    if (r == PSNRET_INVALID_NOCHANGEPAGE) return false;
    if (r == PSNRET_INVALID) {
      SwitchTo(frame, static_cast<int>(i));
      return false;
    }
  }
  if (s == nullptr) return false;
  // Reached only after the whole round succeeded; after a refusal the marks and the Apply button
  // stay as they were.
  for (auto& p : s->pages) p.changed = false;
  // Remembered so that a later Cancel reports 1 instead of 0.
  s->applied = true;
  EnableWindow(GetDlgItem(frame, IDC_PSHEET_APPLY), FALSE);
  return true;
}

// Only records the outcome; the window stays until its owner destroys it. A restart request
// replaces the result even after Cancel: with restart 3 and result 0 the sheet reports 3.
void End(HWND frame, INT_PTR result) {
  if (Sheet* s = FindSheet(frame)) {
    s->ended = true;
    s->result = s->restart ? s->restart : result;
  }
}

void Cancel(HWND frame) {
  Sheet* s = FindSheet(frame);
  if (s == nullptr) return;
  // Only the current page is asked, and an answer other than FALSE keeps the sheet open before any
  // page has been reset.
  if (s->current >= 0 && IsWindow(s->pages[static_cast<size_t>(s->current)].window) &&
      Notify(*s, s->pages[static_cast<size_t>(s->current)].window, PSN_QUERYCANCEL) != FALSE)
    return;
  // Looks the sheet up on each turn and compares with the current page count, because a PSN_RESET
  // handler may close the sheet or change its pages.
  for (size_t i = 0;; ++i) {
    s = FindSheet(frame);
    if (s == nullptr || i >= s->pages.size()) break;
    if (IsWindow(s->pages[i].window)) Notify(*s, s->pages[i].window, PSN_RESET, FALSE);
  }
  // After an earlier successful Apply some changes are already saved, so the result is 1. If the
  // sheet is gone, End does nothing.
  End(frame, s && s->applied ? 1 : 0);
}

// Serves both button clicks and PSM_PRESSBUTTON. Returns FALSE for an unknown identifier, leaving
// it to default handling.
INT_PTR OnCommand(HWND frame, int id) {
  switch (id) {
    case IDOK:
      if (Apply(frame, true)) End(frame, 1);
      return TRUE;
    case IDCANCEL: Cancel(frame); return TRUE;
    case IDC_PSHEET_APPLY: Apply(frame, false); return TRUE;
    case IDHELP: {
      Sheet* s = FindSheet(frame);
      if (s && s->current >= 0) Notify(*s, s->pages[static_cast<size_t>(s->current)].window, PSN_HELP);
      return TRUE;
    }
    default: return FALSE;
  }
}

// Identifies the page by its window and ignores windows that are not pages of this sheet.
void MarkChanged(HWND frame, HWND page, bool changed) {
  Sheet* s = FindSheet(frame);
  const int index = s ? IndexOf(*s, page) : -1;
  if (index < 0) return;
  s->pages[static_cast<size_t>(index)].changed = changed;
  // Each PSM_CHANGED is logged, repeats included, and neither PSM_UNCHANGED nor Apply takes
  // entries out.
  if (changed) s->changedLog.push_back(index);
  bool any = false;
  // Apply depends on all pages: if pages 0 and 2 are changed and page 0 sends PSM_UNCHANGED, the
  // button stays enabled for page 2.
  for (const auto& p : s->pages) any = any || p.changed;
  if (!(s->flags & PSH_NOAPPLYNOW)) EnableWindow(GetDlgItem(frame, IDC_PSHEET_APPLY), any);
}

void AddPage(HWND frame, HPROPSHEETPAGE handle, int at) {
  Sheet* s = FindSheet(frame);
  PageRecord* record = FindPage(handle);
  if (s == nullptr || record == nullptr) return;
  // Any position past the end means append, which is why callers pass 1 << 20.
  at = std::clamp(at, 0, static_cast<int>(s->pages.size()));
  // The list and the tab control share their indexes, so both must insert at the same position.
  s->pages.insert(s->pages.begin() + at, SheetPage{handle, nullptr, false});
  // Keeps `current` on the same page: with page 2 current, an insertion at 1 makes it 3. A value
  // of -1 is unaffected, as `at` is never negative.
  if (s->current >= at) ++s->current;
  std::u16string title = Title(record->page());
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = title.data();
  SendMessageW(s->tab, TCM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
}

// `s` is valid on entry, but cases that run page code may outlive it; after such a call they go
// through the frame handle again.
INT_PTR OnSheetMessage(HWND frame, Sheet& s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case PSM_CHANGED: MarkChanged(frame, reinterpret_cast<HWND>(wparam), true); return Answer(frame, 0);
    case PSM_UNCHANGED: MarkChanged(frame, reinterpret_cast<HWND>(wparam), false); return Answer(frame, 0);
    case PSM_GETTABCONTROL: return Answer(frame, reinterpret_cast<LRESULT>(s.tab));
    case PSM_GETCURRENTPAGEHWND:
      // Gives null once the sheet has ended, which is how the owner of a modeless sheet learns
      // that it should destroy the window.
      return Answer(frame, s.ended || s.current < 0 ? 0
                                                    : reinterpret_cast<LRESULT>(s.pages[static_cast<size_t>(s.current)].window));
    case PSM_SETCURSEL: {
      int index = static_cast<int>(wparam);
      if (lparam) {
        // An unknown handle leaves -1, and the request is answered with FALSE.
        index = -1;
        for (size_t i = 0; i < s.pages.size(); ++i)
          if (s.pages[i].handle == reinterpret_cast<HPROPSHEETPAGE>(lparam)) index = static_cast<int>(i);
      }
      // KillActive stands last on purpose: the current page is not asked to give way for an index
      // that does not exist.
      if (index < 0 || index >= static_cast<int>(s.pages.size()) || !KillActive(frame)) return Answer(frame, FALSE);
      SwitchTo(frame, index);
      return Answer(frame, TRUE);
    }
    case PSM_QUERYSIBLINGS: {
      for (size_t i = 0;; ++i) {
        Sheet* now = FindSheet(frame);
        if (now == nullptr || i >= now->pages.size()) break;
        if (!IsWindow(now->pages[i].window)) continue;
        // The first non-zero answer ends the round and becomes the sender's result; later pages do
        // not see the message.
        if (LRESULT r = SendMessageW(now->pages[i].window, PSM_QUERYSIBLINGS, wparam, lparam)) return Answer(frame, r);
      }
      return Answer(frame, 0);
    }
    case PSM_CANCELTOCLOSE:
      s.cancelToClose = true;
      SetDlgItemTextW(frame, IDCANCEL, u"Close");
      EnableWindow(GetDlgItem(frame, IDOK), FALSE);
      return Answer(frame, 0);
    case PSM_RESTARTWINDOWS: s.restart |= ID_PSRESTARTWINDOWS; return Answer(frame, 0);
    case PSM_REBOOTSYSTEM: s.restart |= ID_PSREBOOTSYSTEM; return Answer(frame, 0);
    case PSM_APPLY: return Answer(frame, Apply(frame, false));
    case PSM_PRESSBUTTON: {
      // Indexed by the PSBTN_ values: 4 gives IDC_PSHEET_APPLY, while the wizard buttons 0 to 2
      // have no counterpart here and are ignored.
      const int ids[] = {0, 0, 0, IDOK, IDC_PSHEET_APPLY, IDCANCEL, IDHELP};
      if (wparam <= PSBTN_HELP && ids[wparam]) OnCommand(frame, ids[wparam]);
      return Answer(frame, 0);
    }
    case PSM_SETTITLEW:
      if (lparam && !IS_INTRESOURCE(reinterpret_cast<LPCWSTR>(lparam))) SetWindowTextW(frame, reinterpret_cast<LPCWSTR>(lparam));
      return Answer(frame, 0);
    case PSM_INDEXTOHWND:
      return Answer(frame, wparam < s.pages.size() ? reinterpret_cast<LRESULT>(s.pages[wparam].window) : 0);
    case PSM_HWNDTOINDEX: return Answer(frame, IndexOf(s, reinterpret_cast<HWND>(wparam)));
    case PSM_INDEXTOPAGE:
      return Answer(frame, wparam < s.pages.size() ? reinterpret_cast<LRESULT>(s.pages[wparam].handle) : 0);
    case PSM_PAGETOINDEX:
      for (size_t i = 0; i < s.pages.size(); ++i)
        if (s.pages[i].handle == reinterpret_cast<HPROPSHEETPAGE>(lparam)) return Answer(frame, static_cast<LRESULT>(i));
      return Answer(frame, -1);
    case PSM_ADDPAGE:
      AddPage(frame, reinterpret_cast<HPROPSHEETPAGE>(lparam), 1 << 20);
      // The new page may be larger than the others, so the sheet is measured again.
      LayOut(frame);
      return Answer(frame, TRUE);
    case PSM_REMOVEPAGE: {
      const size_t index = wparam;
      if (index >= s.pages.size()) return Answer(frame, 0);
      // Window and handle are saved first, because the erase shifts the following entries into
      // this place.
      HWND page = s.pages[index].window;
      HPROPSHEETPAGE handle = s.pages[index].handle;
      s.pages.erase(s.pages.begin() + static_cast<std::ptrdiff_t>(index));
      SendMessageW(s.tab, TCM_DELETEITEM, index, 0);
      // The window goes before the record, since the page's procedure may still read its record
      // while being destroyed.
      if (IsWindow(page)) DestroyWindow(page);
      DestroyPropertySheetPage(handle);
      if (Sheet* now = FindSheet(frame); now && now->current == static_cast<int>(index)) {
        now->current = -1;
        if (!now->pages.empty()) Activate(frame, 0);
      }
      return Answer(frame, 0);
    }
    case PSM_GETRESULT: return Answer(frame, s.result);
    // FALSE tells the caller's message loop to translate and dispatch the message itself.
    case PSM_ISDIALOGMESSAGE: return Answer(frame, FALSE);
    case PSM_RECALCPAGESIZES: LayOut(frame); return Answer(frame, TRUE);
    default: return FALSE;
  }
}

// The frame's dialog procedure. It returns FALSE for messages it leaves to default handling,
// including those that arrive when the frame has no entry in Sheets().
INT_PTR CALLBACK SheetProc(HWND frame, UINT message, WPARAM wparam, LPARAM lparam) {
  Sheet* s = FindSheet(frame);
  if (s == nullptr) return FALSE;
  if (message >= PSM_SETCURSEL && message <= PSM_RECALCPAGESIZES) return OnSheetMessage(frame, *s, message, wparam, lparam);
  switch (message) {
    case WM_COMMAND: return OnCommand(frame, LOWORD(wparam));
    case WM_NOTIFY: {
      const auto* nm = reinterpret_cast<const NMHDR*>(lparam);
      // Pages and other controls may notify the frame too; only the tab control matters here.
      if (nm->hwndFrom != s->tab) return FALSE;
      // TRUE forbids the change of tab, so the page's consent is inverted.
      if (nm->code == TCN_SELCHANGING) return Answer(frame, KillActive(frame) ? FALSE : TRUE);
      // The tab control has already moved its selection at this point, so its current item is the
      // page to show.
      if (nm->code == TCN_SELCHANGE) SwitchTo(frame, static_cast<int>(SendMessageW(s->tab, TCM_GETCURSEL, 0, 0)));
      return Answer(frame, 0);
    }
    case WM_NCDESTROY: {
      // The pages (children) are gone; their records go with the sheet.
      std::vector<HPROPSHEETPAGE> handles;
      // The handles are copied because the erase frees the sheet and its list. The entry goes
      // first, so release callbacks that ask for the sheet find none.
      for (const auto& p : s->pages) handles.push_back(p.handle);
      Sheets().erase(frame);
      for (HPROPSHEETPAGE h : handles) DestroyPropertySheetPage(h);
      return FALSE;
    }
    default: return FALSE;
  }
}

// The position given here is provisional; LayOut places the buttons once the page sizes are known.
HWND Button(HWND frame, int id, const char16_t* text, int x, DWORD style) {
  return CreateWindowExW(0, u"Button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, kButtonTop, kButtonWidth,
                         kButtonHeight, frame,
                         reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
}

void ForgetSheetScripts() { Scripts().clear(); }

}  // namespace

// Returns null for a frame that is unknown or destroyed. The pointer is good only until page code
// runs, since that may close the sheet, so callers look it up again after sending messages.
Sheet* FindSheet(HWND frame) {
  auto it = Sheets().find(frame);
  return it == Sheets().end() || !IsWindow(frame) ? nullptr : it->second.get();
}

// Builds the sheet and shows its start page without a message loop. Returns null with the last
// error set when the header is invalid; pages passed as handles then remain the caller's.
HWND CreateSheet(const PROPSHEETHEADERW& header) {
  if (header.dwSize < PROPSHEETHEADERW_V1_SIZE || header.nPages == 0 || header.ppsp == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  plat::ui::AddResetHook(ForgetSheetScripts);
  std::vector<HPROPSHEETPAGE> handles;
  if (header.dwFlags & PSH_PROPSHEETPAGE) {
    const BYTE* at = reinterpret_cast<const BYTE*>(header.ppsp);
    for (UINT i = 0; i < header.nPages; ++i) {
      const auto* page = reinterpret_cast<LPCPROPSHEETPAGEW>(at);
      handles.push_back(CreatePropertySheetPageW(page));
      // Steps by the record's own size and not by sizeof, since records may be shorter or carry
      // private data: a dwSize of 104 puts the next record 104 bytes on.
      at += page->dwSize;
    }
  } else {
    handles.assign(header.phpage, header.phpage + header.nPages);
  }
  std::u16string caption = header.pszCaption && !IS_INTRESOURCE(header.pszCaption) ? header.pszCaption : u"";
  // A caption "Printer" becomes "Printer Properties".
  if (header.dwFlags & PSH_PROPTITLE) caption += u" Properties";
  HWND frame = CreateWindowExW(WS_EX_CONTROLPARENT, u"#32770", caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               0, 0, kWidth, kHeight, header.hwndParent, nullptr, header.hInstance, nullptr);
  if (frame == nullptr) {
    // Only pages created from records above are destroyed; handles the caller made stay with the
    // caller on failure.
    for (HPROPSHEETPAGE h : handles)
      if (header.dwFlags & PSH_PROPSHEETPAGE) DestroyPropertySheetPage(h);
    return nullptr;
  }
  auto sheet = std::make_unique<Sheet>();
  sheet->frame = frame;
  sheet->flags = header.dwFlags;
  // Registered before any callback or control exists, so FindSheet works for messages that arrive
  // during the rest of the setup.
  Sheets()[frame] = std::move(sheet);
  // The callback already receives the frame here, but the frame has no controls yet.
  if (header.dwFlags & PSH_USECALLBACK && header.pfnCallback) header.pfnCallback(frame, PSCB_PRECREATE, 0);
  HWND tab = CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, kMargin, kMargin,
                             kWidth - 2 * kMargin, kButtonTop - 2 * kMargin, frame, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(IDC_PSHEET_TAB)),
                             nullptr, nullptr);
  Button(frame, IDOK, u"OK", 60, BS_DEFPUSHBUTTON);
  Button(frame, IDCANCEL, u"Cancel", 135, BS_PUSHBUTTON);
  // Starts disabled; MarkChanged enables it when a page reports a change.
  if (!(header.dwFlags & PSH_NOAPPLYNOW)) EnableWindow(Button(frame, IDC_PSHEET_APPLY, u"&Apply", 210, BS_PUSHBUTTON), FALSE);
  if (header.dwFlags & PSH_HASHELP) Button(frame, IDHELP, u"Help", 285, BS_PUSHBUTTON);
  Sheet* s = FindSheet(frame);
  s->tab = tab;
  // The window was created directly from the dialog class and has no dialog procedure until this
  // line. It must be set before the first page is shown, because pages send PSM_ messages as soon
  // as they exist.
  SetWindowLongPtrW(frame, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(SheetProc));
  for (HPROPSHEETPAGE h : handles)
    if (h) AddPage(frame, h, 1 << 20);
  // Runs after all pages are listed, so the sheet fits the largest one although none has a window
  // yet.
  LayOut(frame);
  if (header.dwFlags & PSH_USECALLBACK && header.pfnCallback) header.pfnCallback(frame, PSCB_INITIALIZED, 0);
  ShowWindow(frame, SW_SHOW);
  const UINT start = (header.dwFlags & PSH_USEPSTARTPAGE) ? 0 : header.nStartPage;
  // A start index out of range falls back to the first page: 5 in a sheet of three pages gives 0.
  Activate(frame, start < header.nPages ? static_cast<int>(start) : 0);
  // Callbacks and PSN_SETACTIVE handlers run above and may have destroyed the frame.
  return IsWindow(frame) ? frame : nullptr;
}

}  // namespace plat::sheet

using namespace plat::sheet;

extern "C" INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header) {
  if (header == nullptr) return -1;
  HWND frame = CreateSheet(*header);
  if (frame == nullptr) return -1;
  // The caller now owns the window and has to destroy it; that also releases the pages.
  if (header->dwFlags & PSH_MODELESS) return reinterpret_cast<INT_PTR>(frame);
  HWND owner = header->hwndParent;
  // An owner that was disabled beforehand must stay so afterwards, so it is enabled again only if
  // this call disabled it.
  const bool disable = owner && IsWindowEnabled(owner);
  if (disable) EnableWindow(owner, FALSE);
  INT_PTR result = -1;
  if (Scripts().empty()) {
    plat::ui::Failure("modal property sheet opened without a script");
  } else {
    // Taken off the queue before it runs, so a step that opens another modal sheet gets the next
    // script and not this one.
    auto steps = std::move(Scripts().front());
    Scripts().pop_front();
    for (const auto& step : steps) {
      Sheet* s = FindSheet(frame);
      // The steps left over are dropped once OK or Cancel has ended the sheet.
      if (s == nullptr || s->ended) break;
      if (step) step(frame);
      // Delivers posted messages, such as those of PropSheet_PressButton, before the next step
      // looks at the sheet.
      plat::ui::PumpMessages();
    }
    // Read before DestroyWindow, which removes the sheet's state along with the window.
    Sheet* s = FindSheet(frame);
    if (s && s->ended)
      result = s->result;
    else if (s)
      plat::ui::Failure("the property sheet's script ended with the sheet still open");
  }
  // The owner is enabled before the frame disappears; otherwise activation could pass to another
  // window, as a disabled one cannot take it.
  if (disable) EnableWindow(owner, TRUE);
  DestroyWindow(frame);
  return result;
}

namespace plat::ui {

void OnPropertySheet(std::vector<Step> steps) {
  plat::ui::AddResetHook(ForgetSheetScripts);
  Scripts().push_back(std::move(steps));
}

// Skips PropertySheetW, so no script is used up and the owner stays enabled. The caller destroys
// the window.
HWND OpenSheet(const PROPSHEETHEADERW& header) { return CreateSheet(header); }

namespace {
bool Press(HWND sheet, int id) {
  HWND button = GetDlgItem(sheet, id);
  if (button == nullptr) {
    Failure("the sheet has no button " + std::to_string(id));
    return false;
  }
  return Click(button);
}
}  // namespace

bool PressApply(HWND sheet) { return Press(sheet, IDC_PSHEET_APPLY); }
bool PressOk(HWND sheet) { return Press(sheet, IDOK); }
bool PressCancel(HWND sheet) { return Press(sheet, IDCANCEL); }
bool PressHelp(HWND sheet) { return Press(sheet, IDHELP); }

bool SwitchPage(HWND sheet, int index) {
  Sheet* s = FindSheet(sheet);
  return s && SelectTab(s->tab, index);
}

// Null once the sheet has ended, even while its page windows still exist.
HWND CurrentPage(HWND sheet) { return PropSheet_GetCurrentPageHwnd(sheet); }

HWND PageWindow(HWND sheet, int index) {
  Sheet* s = FindSheet(sheet);
  if (s == nullptr || index < 0 || index >= static_cast<int>(s->pages.size())) return nullptr;
  return IsWindow(s->pages[static_cast<size_t>(index)].window) ? s->pages[static_cast<size_t>(index)].window : nullptr;
}

std::vector<int> ChangedPages(HWND sheet) {
  Sheet* s = FindSheet(sheet);
  return s ? s->changedLog : std::vector<int>{};
}

// False as well for a sheet without an Apply button, as GetDlgItem then gives null.
bool IsApplyEnabled(HWND sheet) { return IsWindowEnabled(GetDlgItem(sheet, IDC_PSHEET_APPLY)) != FALSE; }

// False when the window is already destroyed, so it must be asked before that.
bool SheetEnded(HWND sheet) {
  Sheet* s = FindSheet(sheet);
  return s && s->ended;
}

// A sheet that no longer exists gives -1, the same value as a failure.
INT_PTR SheetResult(HWND sheet) {
  Sheet* s = FindSheet(sheet);
  return s ? s->result : -1;
}

}  // namespace plat::ui
