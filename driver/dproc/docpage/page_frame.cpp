// The message frame of every document page: the shared steps in their order,
// then the page's own handlers from its description; see dproc/doc_page.h.
#include <plat/prsht.h>
#include <vx/option_item_host.h>
#include <vx/page_services.h>

#include <dproc/authentication_check.h>
#include <dproc/clip_test.h>
#include <dproc/consistency_rules.h>
#include <dproc/easy_set_ui.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_step_trace.h>
#include <dproc/paper_lists.h>
#include <dproc/settings_view.h>
#include <dproc/status_panel.h>
#include <dproc/tab_tips.h>


namespace vx::dproc {
namespace {

using DrawLogoFn = int (*)(HDC, HWND, const RECT*, int);

// Drives a document page from its description. RunDocPage takes each message through the shared
// steps, then the device hook, and last the page switch, which does the common work for the
// message and calls the page's own handler where one is set. Most handlers in the description may
// be null, and the code checks before calling them. Notifications from the sheet are answered
// through the window's message result, not through the return value alone.
HWND PageTooltip(const DocPageDescription& page) { return page.pTooltip != nullptr ? *page.pTooltip : nullptr; }

// A property sheet reads the answer to a notification from DWLP_MSGRESULT; TRUE only tells the
// dialog manager that the value there counts.
INT_PTR Answer(HWND window, LONG_PTR result) {
  SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
  return TRUE;
}

// Step 5: VORMEX_D's hook; TRUE when it handled the message.
bool DeviceHookStep(const DocPageDescription& page, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                    INT_PTR* result) {
  // Checked here as well so that the trace shows this step only when a hook exists.
  if (DeviceProcedures().entries[kDDProc_DlgProc] == nullptr) return false;
  TracePageStep("DDProc_DlgProc");
  return DeviceDialogHook(page.wPageId, window, message, wparam, lparam, result);
}

INT_PTR OnInitDialog(const DocPageDescription& page, HWND window, LPARAM lparam) {
  TracePageStep("page: WM_INITDIALOG");
  // Only WM_INITDIALOG brings the context in lparam, so it is kept with the window for later
  // messages.
  SetWindowLongPtrW(window, DWLP_USER, lparam);
  const auto* context = reinterpret_cast<const PageContext*>(lparam);
  ReplaceDlgDispStringCmnItem(window, PropertyPageStrings());
  if (page.pStrings != nullptr) ReplaceDlgDispString(window, page.pStrings);
  RecreateToolWnds(window);
  if (page.pTooltip != nullptr) *page.pTooltip = CreateToolTipWnd(window);
  StoreStopIconRect(window, StopIconTable());
  DispHintControl(window, context, page.wPageId);
  // The page's own init comes last, when the strings, tooltip window and stop icons are already
  // set up.
  if (page.pfnInit != nullptr) page.pfnInit(window, context);
  // FALSE keeps the dialog manager from setting the default focus.
  return FALSE;
}

INT_PTR OnPaint(const DocPageDescription& page, HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  // Without a logo entry nothing is drawn, but BeginPaint and EndPaint still run: they validate
  // the window, and without them WM_PAINT would keep coming.
  if (auto logo = DeviceEntry<DrawLogoFn>(kDrawLogoImage)) {
    RECT client{};
    GetClientRect(window, &client);
    logo(dc, window, &client, page.nLogoKind);
  }
  EndPaint(window, &paint);
  return TRUE;
}

// The table ends at an entry with control id 0.
bool IsStopIcon(LONG control) {
  for (const StopIconEntry* entry = StopIconTable(); entry != nullptr && entry->nCtrlId != 0; ++entry)
    if (entry->nCtrlId == control) return true;
  return false;
}

INT_PTR OnDrawItem(const DocPageDescription& page, HWND window, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  const LONG control = LONG(item->CtlID);
  const PageContext* context = GetPageContext(window);
  // The shared controls are tried first, so a page's pfnDrawItem never sees their ids. The message
  // counts as handled even when nobody drew the item.
  if (control == kHintIconControl) DrawStopIconItem(window, item);
  else if (control == kSummaryPanelControl) DrawFunctionStatusPanel(item->hDC, &item->rcItem, window, PageTooltip(page));
  else if (control == kPreviewControl)
    DrawSettingView(page.wPageId, window, item->hDC, &item->rcItem, context, SettingViewFlags(context));
  else if (IsStopIcon(control)) DrawStopInfoIcon(window, control, item, StopIconTable());
  else if (page.pfnDrawItem != nullptr) page.pfnDrawItem(window, item);
  return TRUE;
}

// The model's normalisers, each followed by the changed step when it changed
// something.
void NormaliseSettings(HWND window, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  // Each normaliser reports for itself, so one pass can mark the page changed several times.
  const auto step = [window](LONG changed) {
    if (changed != 0) MarkPageChanged(window);
  };
  step(NormalizePosterNup(context));
  step(NormalizeDuplexForSpooling(context));
  step(CheckBindingEdge(context));
  // The first three take the context and run even without settings; the last three work on the
  // settings directly and need them.
  if (settings == nullptr) return;
  step(NormalizePageLayout(settings));
  step(NormalizeBookletOrder(settings));
  step(NormalizeLayoutMode(settings));
}

INT_PTR OnSetActive(const DocPageDescription& page, HWND window) {
  TracePageStep("page: PSN_SETACTIVE");
  const PageContext* context = GetPageContext(window);
  HWND sheet = GetParent(window);
  // Posted, not sent, so the focus moves to the tab control only after the sheet has finished its
  // own work for this notification.
  PostMessageW(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(PropSheet_GetTabControl(sheet)), TRUE);
  if (page.pfnBeforeActive != nullptr) page.pfnBeforeActive(window, context);
  DoConstraints(0, window, PageTooltip(page), 0, -1);
  DispHintControl(window, context, page.wPageId);
  if (!page.bNoNormalisers) NormaliseSettings(window, context);
  // The refresh is last so that the page shows the settings as the constraints and normalisers
  // left them.
  if (page.pfnRefresh != nullptr) page.pfnRefresh(window, context);
  return Answer(window, 0);
}

// The page's handler answers 0 to let the page go. Any other value keeps it active: a positive one
// is also the id of the control that gets the focus, so 1001 selects control 1001, while a
// negative one leaves the focus alone.
INT_PTR OnKillActive(const DocPageDescription& page, HWND window) {
  const LONG failed = page.pfnKillActive != nullptr ? page.pfnKillActive(window, GetPageContext(window)) : 0;
  if (failed == 0) return Answer(window, FALSE);
  if (failed > 0) SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(window, failed)), TRUE);
  return Answer(window, TRUE);
}

INT_PTR OnNotify(const DocPageDescription& page, HWND window, WPARAM wparam, LPARAM lparam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  const PageContext* context = GetPageContext(window);
  // A null header gives code 0 and so ends in the default branch.
  switch (header != nullptr ? header->code : 0) {
    case UINT(PSN_SETACTIVE): return OnSetActive(page, window);
    case UINT(PSN_KILLACTIVE): return OnKillActive(page, window);
    case UINT(PSN_APPLY):
      if (page.pfnApply != nullptr) page.pfnApply(window, context);
      // Comes after pfnApply, so the page has done its own apply work before this notice goes out.
      NotifyApplyNow(context);
      return Answer(window, PSNRET_NOERROR);
    case UINT(PSN_HELP): {
      // The mode can be nonzero only when the page has a pfnClipTest, so the call below needs no
      // check of its own. With mode 0 the help button opens the page's help topic.
      const DWORD mode = page.pfnClipTest != nullptr ? IsClipTestEnabled(nullptr, GetPageHPrinter(context)) : 0;
      if (mode != 0) page.pfnClipTest(window, mode);
      else ShowDriverHelp(window, HELP_CONTEXT, page.dwHelpContext);
      return TRUE;
    }
    default: return page.pfnOther != nullptr ? page.pfnOther(window, WM_NOTIFY, wparam, lparam) : FALSE;
  }
}

// Step 8: the page's own switch.
INT_PTR PageSwitch(const DocPageDescription& page, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto help = reinterpret_cast<DWORD_PTR>(page.pHelp);
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(page, window, lparam);
    case WM_PAINT: return OnPaint(page, window);
    case WM_DRAWITEM: return OnDrawItem(page, window, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    case WM_MEASUREITEM:
      if (page.pfnMeasureItem != nullptr) page.pfnMeasureItem(window, reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_NOTIFY: return OnNotify(page, window, wparam, lparam);
    case WM_HELP: {
      const auto* info = reinterpret_cast<const HELPINFO*>(lparam);
      // Help goes to the control the request was made on, with the page's help table to find its
      // topic.
      if (info != nullptr) ShowDriverHelp(reinterpret_cast<HWND>(info->hItemHandle), HELP_WM_HELP, help);
      return FALSE;
    }
    case WM_CONTEXTMENU: ShowDriverHelp(reinterpret_cast<HWND>(wparam), HELP_CONTEXTMENU, help); return FALSE;
    case WM_COMMAND: return page.pfnCommand != nullptr ? page.pfnCommand(window, wparam, lparam) : FALSE;
    case WM_DESTROY:
      if (page.pfnDestroy != nullptr) page.pfnDestroy(window);
      return FALSE;
    default: return page.pfnOther != nullptr ? page.pfnOther(window, message, wparam, lparam) : FALSE;
  }
}

}  // namespace

// Runs one message through all steps in a fixed order. The shared steps come before the device
// hook and therefore see every message, even those the hook takes; the page's own handlers see
// only what the hook leaves.
INT_PTR RunDocPage(const DocPageDescription& page, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Tags the steps traced below with this message until the function returns, including on the
  // early return.
  PageMessageScope scope(message);
  if (message == WM_INITDIALOG) {
    TracePageStep("PropSheet_InitTabTips");
    PropSheet_InitTabTips(window);
  }
  EasySet_PageProc(window, message, wparam, lparam);
  // The same two steps run either way; the description only chooses which goes first.
  if (page.bCommonBeforeLists) {
    DocPage_CommonMsg(page.wPageId, window, message, wparam, lparam);
    PagePaperListStep(window, message, lparam);
  } else {
    PagePaperListStep(window, message, lparam);
    DocPage_CommonMsg(page.wPageId, window, message, wparam, lparam);
  }
  INT_PTR result = 0;
  // A message taken by the hook skips everything below. For WM_INITDIALOG that includes
  // OnInitDialog, and with it the stored context and the tooltip window.
  if (DeviceHookStep(page, window, message, wparam, lparam, &result)) return result;
  TracePageStep("CommonDlgPreProc");
  CommonDlgPreProc(window, message, wparam, lparam);
  if (message == WM_INITDIALOG) CheckAuthenticationSet(window, wparam, lparam);
  return PageSwitch(page, window, message, wparam, lparam);
}

}  // namespace vx::dproc
