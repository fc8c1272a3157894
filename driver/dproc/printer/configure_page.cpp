// The printer sheet's Configure page (templates 102, 156 and 177): the page
// procedure, its initialisation and the sheet notifications. The device
// queries live in configure_device.cpp, the option list in
// configure_options.cpp, the commands in configure_commands.cpp.
#include <cstring>

#include <plat/prsht.h>
#include <plat/text.h>
#include <vx/option_item_host.h>
#include <vx/page_services.h>
#include <vx/static_choice_lists.h>

#include <dproc/common_helpers.h>
#include <dproc/configure_page.h>
#include <dproc/configure_state.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_vpd.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/doc_page.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/media_type_list.h>
#include <dproc/middle_server_cache.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/paper_lists.h>
#include <dproc/settings_view.h>

namespace vx::dproc {

// Messages enter through PrnDeviceOptionProc, which gives a device hook the first say, runs two
// shared steps and then dispatches. Activation finds the device address, may query the device and
// fills the controls; deactivation checks and stores them and can refuse to let the page go;
// applying writes the settings and compares one of them with what activation recorded. The page
// work behind the context carries the address, the passphrases and the just-applied mark from one
// notification to the next, and ConfigureState() holds the remaining state of the page.
// Initialisation has to come first, because it ties the context to the window.
INT_PTR ConfigureCommand(HWND page, WPARAM wparam);

namespace {


constexpr DWORD kHelpContext = 7000;
constexpr LONG kPrinterView = 1104;
// Used both as the typing limit of the key box and as the limit checked in OnKillActive, so the
// two cannot drift apart.
constexpr LONG kPassphraseChars = 20;

// Pairs of control id and help topic in the form WinHelp reads: a label shares the topic of its
// control, -1 marks a control without help, and the pair of zeros ends the table.
const PageHelpEntry kHelp[] = {
    {1200, 11100}, {kPrinterView, 11100}, {1329, 7020}, {kOptionList, 7020}, {1079, 7030}, {kChoiceCombo, 7030},
    {1120, 7040}, {kRefreshButton, 7040}, {1845, 7070}, {kMediaTypeListView, 7070}, {kMediaTypeButton, 7080},
    {kAcquisitionButton, 7100}, {kEncryptionKeyBox, 7110}, {kEncryptionKeyEdit, 7110}, {1840, 7120},
    {kWebUtilityCombo, 7120}, {kStartUpButton, 7130}, {kHintIconControl, -1}, {kHintTextControl, -1}, {0, 0},
};

// The media list's own window procedure, kept from OnInitDialog until OnDestroy; null while no
// list is subclassed.
WNDPROC g_listPrevProc = nullptr;

// A secret the optimiser may not skip clearing.
void Wipe(CHAR* text, size_t size) {
  // Writes through a volatile pointer count as visible effects, so they stay even though nobody
  // reads the buffer afterwards.
  volatile CHAR* byte = text;
  for (size_t i = 0; i < size; ++i) byte[i] = 0;
}

// A dialog procedure hands its notification result over in DWLP_MSGRESULT; the TRUE returned here
// only says that the message was handled.
INT_PTR Answer(HWND window, LONG_PTR result) {
  SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
  return TRUE;
}

// Damaged rows of the media list are redrawn across all columns.
LRESULT CALLBACK MediaListSubclassProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    RECT client{}, clip{};
    GetClientRect(list, &client);
    HDC dc = GetDC(list);
    GetClipBox(dc, &clip);
    ReleaseDC(list, dc);
    // The clip's top and bottom are kept and its sides are stretched to the client area. The wider
    // area is invalidated before the message is passed on, so the list's own painting covers it in
    // the same pass.
    const RECT wide{client.left, clip.top, client.right, clip.bottom};
    InvalidateRect(list, &wide, FALSE);
  }
  return g_listPrevProc != nullptr ? CallWindowProcW(g_listPrevProc, list, message, wparam, lparam)
                                   : DefWindowProcW(list, message, wparam, lparam);
}

// One tab stop after the widest name of an option with a choice to make.
void SetOptionTabStop(HWND page) {
  HWND list = GetDlgItem(page, kOptionList);
  if (list == nullptr) return;
  const DeviceOptionRow* rows = ModuleDeviceOptionList();
  HDC dc = GetDC(list);
  LONG widest = 0;
  const DWORD count = DeviceOptionRowCount(rows);
  for (DWORD i = 0; i < count; ++i) {
    // Options with a single choice or none do not count towards the width.
    if (DeviceOptionChoiceCount(rows[i]) <= 1) continue;
    SIZE extent{};
    GetTextExtentPoint32W(dc, rows[i].szDisplay, lstrlenW(rows[i].szDisplay), &extent);
    if (extent.cx > widest) widest = extent.cx;
  }
  ReleaseDC(list, dc);
  LONG unit = LOWORD(GetDialogBaseUnits());
  if (unit < 2) unit = 1;
  // List box tab stops are measured in quarters of the horizontal base unit, not in pixels. With a
  // widest name of 120 pixels and a unit of 8, the stop is 120 * 4 / 8 + 10 = 70, the 10 being the
  // gap after the name.
  INT stop = widest * 4 / unit + 10;
  SendMessageW(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
}

void ShowNt4Warning(HWND page, const PageContext* context) {
  if (IsSheetStateHost(context) || GetOsVersionClass() != 0) return;
  WCHAR text[1024] = {}, caption[256] = {};
  LoadMsgString(255, text, 1024);
  LoadMsgString(254, caption, 256);
  // A backslash becomes a line break and the character after it a space, so the two characters of
  // an escape such as \n turn into a break and a blank. The test of c[1] keeps the terminator from
  // being overwritten when the text ends in a backslash.
  for (WCHAR* c = text; *c != 0; ++c)
    if (*c == u'\\') {
      *c = u'\n';
      if (c[1] != 0) *++c = u' ';
    }
  MessageBoxW(page, text, caption, MB_ICONWARNING);
}

INT_PTR OnInitDialog(HWND page, LPARAM lparam) {
  // The context arrives only with WM_INITDIALOG and is stored before anything else, so that later
  // messages can get it from the window.
  SetWindowLongPtrW(page, DWLP_USER, lparam);
  const auto* context = reinterpret_cast<const PageContext*>(lparam);
  if (PageWork* work = GetPageWork(context)) work->bJustApplied = 0;
  if (HWND list = GetDlgItem(page, kMediaTypeListView)) {
    // The old procedure is saved before the columns are set up, because the messages sent for that
    // already pass through the subclass.
    g_listPrevProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MediaListSubclassProc)));
    MediaTypeList_InitColumns(page);
  }
  ReplaceDlgDispString(page, ConfigurePageStrings());
  RecreateToolWnds(page);
  ConfigureState().hTooltip = CreateToolTipWnd(page);
  SetUpWarningIcons(page);
  StoreStopIconRect(page, StopIconTable());
  DispHintControl(page, context, kConfigurePageId);
  SetOptionTabStop(page);
  SetEditFieldLimit(page, context, kEncryptionKeyEdit, kPassphraseChars);
  FillDeviceOptionList(page, GetPageDevOption(context));
  // LB_SETCURSEL sends no LBN_SELCHANGE, so this selection does not run the command handler;
  // OnSetActive refreshes the option controls later.
  SendDlgItemMessageW(page, kOptionList, LB_SETCURSEL, 0, 0);
  ShowNt4Warning(page, context);
  return TRUE;
}

// The built-in web utility row, named from the section "Orvanta" at start-up.
OptionEntry g_webUtility[] = {ChoiceRow("WebConnection", 0), ChoiceEndRow()};

void FillWebUtilityCombo(HWND page, const DevOption* options) {
  HWND combo = GetDlgItem(page, kWebUtilityCombo);
  if (combo == nullptr) return;
  OptionEntry& row = g_webUtility[0];
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const LRESULT item = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.szDisplay));
  // The item carries the address of its table row, which OnKillActive reads back. The row is
  // static and so outlives the combo box.
  SendMessageW(combo, CB_SETITEMDATA, WPARAM(item), reinterpret_cast<LPARAM>(&row));
  const bool match = options != nullptr && options->Orvanta == row.head.nValue;
  // A stored value that differs from the row's leaves the combo box without a selection, and
  // OnKillActive then holds the page until the user picks one.
  SendMessageW(combo, CB_SETCURSEL, match ? WPARAM(item) : WPARAM(-1), 0);
}

INT_PTR OnSetActive(HWND page) {
  const PageContext* context = GetPageContext(page);
  HWND sheet = GetParent(page);
  // Posted rather than sent, so the focus moves only after the sheet has finished the current
  // notification.
  PostMessageW(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(PropSheet_GetCurrentPageHwnd(sheet)), TRUE);
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  // OnKillActive clears the address, so it must be found again before the queries below.
  InitDeviceAddress(page, context);
  PageWork* work = GetPageWork(context);
  DevOption* options = GetPageDevOption(context);
  // The first activation after an Apply skips the device queries once and uses up the mark.
  // Otherwise AutoAcquisition chooses between a check that the device is ready and a full
  // acquisition.
  if (work != nullptr && work->bJustApplied != 0) {
    work->bJustApplied = 0;
  } else if (work != nullptr && options != nullptr) {
    work->bEncFromDevice = 0;
    if (options->AutoAcquisition == 0) CheckDeviceReady(page, context, FALSE, FALSE);
    else AcquireAll(page, context);
  }
  RefreshOptionControls(page, context, 0);
  // The stored passphrase is decrypted into the page work before the encryption controls are
  // shown.
  if (work != nullptr) DecryptStoredPassphrase(context, work->szTypedPassphrase);
  ShowEncryptionControls(page, context);
  FillWebUtilityCombo(page, options);
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  ApplyConfigureEnableRules(page, context);
  // Taken only after the controls have been refreshed, so the saved index belongs to the list now
  // on display.
  ConfigureState().nSavedChoice = SendDlgItemMessageW(page, kChoiceCombo, CB_GETCURSEL, 0, 0);
  // The reference value for OnApply, which acts on the printer's middle server data only when this
  // selection has changed.
  ConfigureState().bInterSvAtActivate = IsInterSvSelected(context);
  return Answer(page, 0);
}

// An answer of TRUE keeps the user on this page and FALSE lets it go. The page is held when the
// web utility has no selection or the encryption key fails its check, and the focus then goes to
// the control concerned.
INT_PTR OnKillActive(HWND page) {
  const PageContext* context = GetPageContext(page);
  SyncDeviceOptionItems(context, GetPageDevOption(context));
  PageWork* work = GetPageWork(context);
  if (work != nullptr) {
    std::memset(work->szDeviceAddress, 0, sizeof work->szDeviceAddress);
    work->bJustApplied = 0;
  }
  DevOption* options = GetPageDevOption(context);
  if (HWND combo = GetDlgItem(page, kWebUtilityCombo); combo != nullptr && options != nullptr) {
    const LRESULT item = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (item < 0) {
      FocusDlgItem(page, kWebUtilityCombo);
      return Answer(page, TRUE);
    }
    const auto* row = reinterpret_cast<const OptionEntry*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(item), 0));
    if (row != nullptr) options->Orvanta = BYTE(row->head.nValue);
  }
  // Models without an encryption key, and templates without its edit box, have nothing more to
  // check or store.
  if (!ModelSwitchOn(&DeviceModel::nEncryptionKey) || GetDlgItem(page, kEncryptionKeyEdit) == nullptr)
    return Answer(page, FALSE);
  // The key is checked only while encryption is switched on; with it off, the text is stored as it
  // stands.
  if (options != nullptr && options->nEncryptionKey != 0 &&
      !ValidateEditField(page, context, kEncryptionKeyEdit, FALSE, 0, 0, kPassphraseChars)) {
    FocusDlgItem(page, kEncryptionKeyEdit);
    return Answer(page, TRUE);
  }
  StoreTypedPassphrase(page, context);
  return Answer(page, FALSE);
}

// The passphrase is stored before NotifyApplyNow and WriteFreeMemPrinterData run; keep that order
// when adding steps.
INT_PTR OnApply(HWND page) {
  const PageContext* context = GetPageContext(page);
  if (ModelSwitchOn(&DeviceModel::nEncryptionKey)) StoreTypedPassphrase(page, context);
  NotifyApplyNow(context);
  WriteFreeMemPrinterData(context);
  if (PageWork* work = GetPageWork(context)) work->bJustApplied = 1;
  // Each BOOL is reduced to true or false before the comparison, since two different nonzero
  // values both mean selected: 1 and 2 must not count as a change.
  if (ModelSwitchOn(&DeviceModel::nInterimAuthenticSetting) &&
      (IsInterSvSelected(context) != FALSE) != (ConfigureState().bInterSvAtActivate != FALSE)) {
    DeleteMiddleServerControlInfo(GetPageHPrinter(context));
    SetMiddleServerResetFlag(GetPageHPrinter(context), 0);
  }
  return Answer(page, PSNRET_NOERROR);
}

INT_PTR OnNotify(HWND page, LPARAM lparam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  // The PSN codes are negative constants while NMHDR::code is unsigned, hence the casts in the
  // labels. A null header gives code 0 and ends in the default branch.
  switch (header != nullptr ? header->code : 0) {
    case UINT(PSN_SETACTIVE): return OnSetActive(page);
    case UINT(PSN_KILLACTIVE): return OnKillActive(page);
    case UINT(PSN_APPLY): return OnApply(page);
    case UINT(PSN_HELP): ShowDriverHelp(page, HELP_CONTEXT, kHelpContext); return TRUE;
    default: return FALSE;
  }
}

void DrawChoiceItem(HWND page, const DRAWITEMSTRUCT* item) {
  // An item number of -1 means there is no item to draw, as in an empty combo box, so only the
  // focus is shown.
  if (item->itemID == UINT(-1)) {
    DrawItemFocus(item);
    return;
  }
  const DeviceOptionRow* rows = ModuleDeviceOptionList();
  const LONG row = SelectedDeviceOptionRow(page);
  // The item number indexes the choices of the row selected in the option list, so the combo box
  // must keep the table's order. The range checks also cover a repaint that comes while the box
  // still holds another option's items.
  if (row < 0 || DWORD(row) >= DeviceOptionRowCount(rows) || item->itemID >= DeviceOptionChoiceCount(rows[row])) return;
  const OptionEntry& choice = rows[row].pValues[item->itemID];
  DrawItemIconText(item, choice.head.nMark != 0 ? UINT(choice.head.sIcon) : 0, choice.szDisplay);
  if (item->itemAction & ODA_FOCUS) DrawItemFocus(item);
}

INT_PTR OnDrawItem(HWND page, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  const LONG control = LONG(item->CtlID);
  const PageContext* context = GetPageContext(page);
  if (control == kHintIconControl) DrawStopIconItem(page, item);
  else if (control == kChoiceCombo) DrawChoiceItem(page, item);
  else if (control == kWebUtilityCombo) Quality_DrawOptionItem(item);
  else if (control == kPrinterView)
    DrawSettingView(kConfigurePageId, page, item->hDC, &item->rcItem, context, SettingViewFlags(context));
  else if (control == kMediaTypeListView) MediaTypeList_DrawItem(page, item, MediaTypeList_ColumnCount());
  else if (control == 1120 || control == 1121 || control == 1122 || control == 2222 || control == 2502)
    DrawStopInfoIcon(page, control, item, StopIconTable());
  else if (IsWarningIcon(control)) DrawStopIconItem(page, item);
  return TRUE;
}

void OnDestroy(HWND page) {
  const PageContext* context = GetPageContext(page);
  FreeUsbStatus(context);
  // Both passphrases are overwritten here so that they do not stay in memory after the page has
  // gone.
  if (PageWork* work = GetPageWork(context)) {
    Wipe(work->szTypedPassphrase, sizeof work->szTypedPassphrase);
    Wipe(work->szDevicePassphrase, sizeof work->szDevicePassphrase);
  }
  // The child windows still exist while their parent handles WM_DESTROY, so the list can get its
  // own procedure back.
  HWND list = GetDlgItem(page, kMediaTypeListView);
  if (list != nullptr && g_listPrevProc != nullptr)
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listPrevProc));
  g_listPrevProc = nullptr;
}

// The page's template (102, 156 or 177) for VORMEX_D's hook, which acts on
// the media-type button of 156; 102 before the page knows its context.
WORD PageTemplateId(HWND page, UINT message, LPARAM lparam) {
  const PageContext* context =
      message == WM_INITDIALOG ? reinterpret_cast<const PageContext*>(lparam) : GetPageContext(page);
  // A template is either a small integer dressed as a pointer or a real string.
  // MAKEINTRESOURCE(156) gives 156; a named template or a null pointer falls back to
  // kConfigurePageId.
  if (context == nullptr || !IS_INTRESOURCE(context->pszTemplate)) return kConfigurePageId;
  const WORD id = WORD(reinterpret_cast<ULONG_PTR>(context->pszTemplate));
  return id != 0 ? id : kConfigurePageId;
}

}  // namespace

// One state object, created on first use and shared by everything that asks for it, including the
// warning icons.
ConfigurePageState& ConfigureState() {
  static ConfigurePageState state;
  return state;
}

INT_PTR CALLBACK PrnDeviceOptionProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  // A hook that returns nonzero has dealt with the message, and nothing below runs, initialisation
  // included.
  if (INT_PTR answer = 0; DeviceDialogHook(PageTemplateId(page, message, lparam), page, message, wparam, lparam, &answer)) return answer;
  CommonDlgPreProc(page, message, wparam, lparam);
  PagePaperListStep(page, message, lparam);
  const auto help = reinterpret_cast<DWORD_PTR>(kHelp);
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(page, lparam);
    case WM_DRAWITEM: return OnDrawItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      // Windows asks for the height of fixed owner-drawn combo boxes before WM_INITDIALOG, so
      // nothing here may depend on the page context.
      if (measure == nullptr || (measure->CtlID != UINT(kChoiceCombo) && measure->CtlID != UINT(kWebUtilityCombo)))
        return FALSE;
      measure->itemHeight = 16;
      return TRUE;
    }
    case WM_NOTIFY: return OnNotify(page, lparam);
    case WM_COMMAND: return ConfigureCommand(page, wparam);
    case WM_DESTROY: OnDestroy(page); return FALSE;
    case WM_HELP: {
      const auto* info = reinterpret_cast<const HELPINFO*>(lparam);
      if (info != nullptr) ShowDriverHelp(reinterpret_cast<HWND>(info->hItemHandle), HELP_WM_HELP, help);
      return FALSE;
    }
    case WM_CONTEXTMENU: ShowDriverHelp(reinterpret_cast<HWND>(wparam), HELP_CONTEXTMENU, help); return FALSE;
    default: return FALSE;
  }
}

// The pointer is writable so that the row's name can be filled in; FillWebUtilityCombo shows the
// name found there when the page is activated.
OptionEntry* WebUtilityRows() { return g_webUtility; }

}  // namespace vx::dproc
