// The Save Easy Set dialog: a name, a comment, an icon and whether the
// preset is shared (printer data) or private (the user's key); OK appends
// the new preset to the sheet's list, makes it current and writes its store
// and the display order.
#include <dproc/save_easy_set.h>

#include <cstdio>

#include <plat/text.h>
#include <vx/page_services.h>

#include <dproc/builtin_constraints.h>
#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/doc_page.h>
#include <dproc/easy_set_ui.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>
#include <dproc/user_registry.h>

namespace vx::dproc {
namespace {


// Collects the details of a new preset and stores it. HookedDialogProc is given kSteps, through
// which init, command, draw and destroy messages reach the handlers here. Init keeps the page
// context on the window and settles whether sharing may be chosen; OnOk later reads that check box
// to pick the preset's kind. While the dialog is open, the shared constraint state points at the
// sheet's preset chain, and OnDestroy clears it. Nothing is added to the list until every check in
// OnOk has passed.
constexpr WORD kDialogId = kSaveEasySetTemplate;
constexpr int kHelpButton = 9;
constexpr DWORD kHelpContext = 9595;
// Preselected only if the list reaches that far: with 57 icons index 56 is the last one and is
// used, with 56 or fewer the selection falls back to index 0.
constexpr LONG kStartIcon = 56;
constexpr int kStoredNameChars = 31;

const PageHelpEntry kHelp[] = {
    {1900, 9600}, {kSaveEasyName, 9600}, {kSaveEasyIcon, 9630}, {kSaveEasyIconList, 9630},
    {kSaveEasySharing, 9620}, {1905, 9610}, {kSaveEasyComment, 9610}, {0, 0},
};

DlgDispString g_strings[] = {
    {{kDialogId}, {}, "Dlg_SaveEasySet"}, {{1900}, {}, "SaveEasy_Name"},     {{kSaveEasyIcon}, {}, "SaveEasy_Icon"},
    {{kSaveEasySharing}, {}, "SaveEasy_Sharing"}, {{1905}, {}, "SaveEasy_Comment"}, {},
};

HWND g_tooltip = nullptr;

struct Counts {
  LONG shared = 0, own = 0;
};

// A null list counts as zero of both kinds, and any nonzero bPrivate counts as private.
Counts CountKinds(const EasySetList* list) {
  Counts counts;
  for (const EasySetNode* node = list != nullptr ? list->pFirst : nullptr; node != nullptr; node = node->pNext)
    (node->bPrivate != 0 ? counts.own : counts.shared)++;
  return counts;
}

void SetCheck(HWND dialog, int control, bool checked) {
  CheckDlgButton(dialog, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

// A ticked box means shared. Without administrator access, or with the shared presets at their
// limit, it is cleared and locked, which forces a private preset. If only the private presets are
// at their limit it is ticked and locked, which forces a shared one. The shared limit is tested
// first, so it decides when both are reached.
void InitSharing(HWND dialog, const PageContext* context, const EasySetList* list) {
  WCHAR printer_name[kPrinterNameUnits] = {}, driver_name[kPrinterNameUnits] = {};
  PropSheet_PrinterNames(context, printer_name, driver_name);
  bool ticked = true, enabled = true;
  if (!IsPrinterAdminAccess(printer_name)) {
    ticked = enabled = false;
  } else if (list != nullptr) {
    const Counts counts = CountKinds(list);
    if (counts.shared >= kEasySetMaxShared) ticked = enabled = false;
    else if (counts.own >= kEasySetMaxPrivate) enabled = false;
  }
  SetCheck(dialog, kSaveEasySharing, ticked);
  EnableWindow(GetDlgItem(dialog, kSaveEasySharing), enabled);
}

void FillIcons(HWND dialog) {
  HWND icons = GetDlgItem(dialog, kSaveEasyIconList);
  const LONG count = EasySet_GetIconCount();
  for (LONG i = 0; i < count; ++i) {
    char narrow[16] = {};
    // Entries are zero-padded to three digits, so icon 7 reads "007". The digits are plain ASCII,
    // which is why widening them one by one below is enough.
    std::snprintf(narrow, sizeof narrow, "%03ld", long(i));
    WCHAR text[16] = {};
    for (int c = 0; narrow[c] != 0; ++c) text[c] = WCHAR(narrow[c]);
    SendMessageW(icons, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  if (count > 0) {
    SendMessageW(icons, CB_SETCURSEL, count > kStartIcon ? kStartIcon : 0, 0);
    SetCheck(dialog, kSaveEasyIcon, true);
  } else {
    EnableWindow(GetDlgItem(dialog, kSaveEasyIcon), FALSE);
    EnableWindow(icons, FALSE);
  }
  if (IsDlgButtonChecked(dialog, kSaveEasyIcon) != BST_CHECKED) EnableWindow(icons, FALSE);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lparam) {
  // Later handlers receive only the window handle, so the context has to be stored on the window
  // before anything else runs.
  SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  const auto* context = reinterpret_cast<const PageContext*>(lparam);
  const EasySetList* list = EasySet_PageList(context);
  // Borrowed pointer: the nodes stay with the list, and OnDestroy must reset it so that it does
  // not outlive the dialog.
  BuiltInConstraintState().pPresetChain = list != nullptr ? list->pFirst : nullptr;
  ReplaceDlgDispStringCmnItem(dialog, PropertyPageStrings());
  ReplaceDlgDispString(dialog, g_strings);
  g_tooltip = StartDialogTips(dialog, context, kDialogId);
  SetEditFieldLimit(dialog, context, kSaveEasyName, kSaveEasyNameChars);
  SetEditFieldLimit(dialog, context, kSaveEasyComment, kSaveEasyCommentChars);
  InitSharing(dialog, context, list);
  FillIcons(dialog);
  return FALSE;
}

// Names must be unique within a kind only, so a shared and a private preset may both be called
// "Draft". The comparison respects case, so "draft" is another name. The list must not be null;
// OnOk tests that first.
bool NameTaken(const EasySetList* list, LPCWSTR name, bool is_private) {
  for (const EasySetNode* node = list->pFirst; node != nullptr; node = node->pNext)
    if ((node->bPrivate != 0) == is_private && lstrcmpW(node->Header.szName, name) == 0) return true;
  return false;
}

void Refuse(HWND dialog, int control) { SetFocus(GetDlgItem(dialog, control)); }

// EndDialog is reached only at the very end, so each early return leaves the dialog open with the
// user's entries intact.
void OnOk(HWND dialog) {
  const PageContext* context = GetPageContext(dialog);
  EasySetList* list = EasySet_PageList(context);
  WCHAR printer_name[kPrinterNameUnits] = {}, driver_name[kPrinterNameUnits] = {};
  PropSheet_PrinterNames(context, printer_name, driver_name);
  if (!ValidateEditField(dialog, context, kSaveEasyName, FALSE, 0, 0, kSaveEasyNameChars) ||
      !ValidateEditField(dialog, context, kSaveEasyComment, FALSE, 0, 0, kSaveEasyCommentChars))
    return;
  if (list == nullptr) return;
  // A disabled check box still reports its state, so the choice InitSharing forced takes effect
  // here.
  const bool is_private = IsDlgButtonChecked(dialog, kSaveEasySharing) != BST_CHECKED;
  WCHAR name[kStoredNameChars + 1] = {};
  // Text beyond 31 characters is cut here, so the duplicate test and the record both work on the
  // same stored form of the name.
  GetDlgItemTextW(dialog, kSaveEasyName, name, kStoredNameChars + 1);
  if (name[0] == 0) {
    MsgBoxFmtInt(dialog, 1, 3, 100, MB_ICONWARNING, 0, 0);
    return Refuse(dialog, kSaveEasyName);
  }
  if (NameTaken(list, name, is_private)) {
    MsgBoxFmtStr(dialog, 1, 4, 160, MB_ICONWARNING, name, nullptr);
    return Refuse(dialog, kSaveEasyName);
  }
  WCHAR comment[kSaveEasyCommentChars + 1] = {};
  GetDlgItemTextW(dialog, kSaveEasyComment, comment, kSaveEasyCommentChars + 1);
  const SHORT show_icon = IsDlgButtonChecked(dialog, kSaveEasyIcon) == BST_CHECKED ? 1 : 0;
  const LRESULT icon = SendMessageW(GetDlgItem(dialog, kSaveEasyIconList), CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives a negative value when nothing is selected. This is tested even if the icon
  // box is unticked, because the record takes an index either way.
  if (icon < 0) return Refuse(dialog, kSaveEasyIconList);
  EasySetNode* node = EasySet_BuildRecord(name, comment, DefaultRestoreFlags, 0, show_icon, SHORT(icon),
                                          GetPageHPrinter(context), printer_name, GetPageSettings(context), context);
  if (node == nullptr) return;
  // The node belongs to this function until the append succeeds, so a refused one must be freed
  // here; afterwards the list holds it and it must not be freed.
  if (!EasySet_Append(list, node, is_private ? 1 : 0)) {
    GlobalFree(node);
    return;
  }
  list->pCurrent = node;
  // Only the store of the preset's own kind is rewritten, while the display order is written in
  // both cases.
  if (is_private) EasySet_WritePrivateStore(list, printer_name, driver_name);
  else EasySet_WriteSharedStoreByName(list, printer_name);
  EasySet_WriteOrder(list, printer_name, driver_name);
  EndDialog(dialog, IDOK);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const int id = LOWORD(wparam);
  const UINT code = HIWORD(wparam);
  if (id == kSaveEasyName || id == kSaveEasyComment) {
    // EN_UPDATE arrives before the edit control draws its changed text, so unwanted characters are
    // filtered out before they show.
    if (code == EN_UPDATE)
      FilterEditFieldText(dialog, GetPageContext(dialog), id, 0, 0, 0,
                          id == kSaveEasyName ? kSaveEasyNameChars : kSaveEasyCommentChars);
    return TRUE;
  }
  // BN_CLICKED is zero, so Enter and Esc, which the dialog manager sends as IDOK and IDCANCEL,
  // pass this test as well.
  if (code != BN_CLICKED) return FALSE;
  switch (id) {
    case kSaveEasyIcon:
      EnableVisibleWindow(GetDlgItem(dialog, kSaveEasyIconList), IsDlgButtonChecked(dialog, kSaveEasyIcon) == BST_CHECKED);
      return TRUE;
    case kHelpButton: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDOK: OnOk(dialog); return TRUE;
    default: return FALSE;
  }
}

INT_PTR OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  if (item->CtlID == UINT(kSaveEasyIconList)) EasySet_DrawIconItem(dialog, item);
  else if (item->CtlID == UINT(kSaveEasyStopIcon)) DrawStopInfoIcon(dialog, kSaveEasyStopIcon, item, StopIconTable());
  else return FALSE;
  return TRUE;
}

void OnDestroy(HWND) {
  BuiltInConstraintState().pPresetChain = nullptr;
  g_tooltip = nullptr;
}

const DialogSteps kSteps{.wTemplate = kDialogId,
                         .pHelp = kHelp,
                         .pInit = OnInitDialog,
                         .pCommand = OnCommand,
                         .pDrawItem = OnDrawItem,
                         .pDestroy = OnDestroy};

}  // namespace

// Hands out the table that OnInitDialog itself uses, not a copy, so changes made by a caller
// affect the dialog.
DlgDispString* SaveEasySetStrings() { return g_strings; }

INT_PTR CALLBACK SaveEasySetDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return HookedDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
