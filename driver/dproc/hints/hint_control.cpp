// The hint area of a dialog: the special hint of the dialog and the hint
// messages the constraint pass collected, in text control 1016 beside icon
// 1015, or both shrunk to nothing when there is nothing to say.
#include <algorithm>

#include <plat/commctrl.h>
#include <plat/memory.h>
#include <plat/resources.h>
#include <plat/wingdi.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>

#include <dproc/builtin_constraints.h>
#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/easy_set_edit.h>
#include <dproc/easy_set_ui.h>
#include <dproc/hints_tooltips.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

constexpr DWORD kSpecialUnits = kMessageEntryUnits;  // the special part: at most 289 characters

struct HintLayout {
  LONG bComputed;
  RECT rcIcon;
  RECT rcText;
};
static_assert(sizeof(HintLayout) == kHintLayoutBytes);

bool EditEmpty(HWND dialog, int control) { return GetWindowTextLengthW(GetDlgItem(dialog, control)) == 0; }

LONG CustomPaperCount(const PageWork* work) {
  if (work == nullptr) return 0;
  return SHORT(work->CustomPaperData[0] | work->CustomPaperData[1] << 8);
}

bool HasText(LONG message) {
  WCHAR text[2] = {};
  return ReadMessageEntry(Module().messageTables[kHintStr], DWORD(message), text, 2) > 0;
}

// The Edit Easy Set dialog's hint on the selected preset, before its other
// special hint: the Default for an administrator (33); the Default or a
// shared preset for other users (34); else 0.
LONG PresetHint(HWND dialog, const PageContext* page, WORD id) {
  if (id != kEditEasySetTemplate) return 0;
  const EasySetNode* node = EasySetEdit_RowNode(dialog, BuiltInConstraintState().nSelectedPreset);
  if (node == nullptr) return 0;
  WCHAR printer_name[MAX_PATH] = {};
  GetPrinterNameByHandle(GetPageHPrinter(page), printer_name, MAX_PATH);
  if (IsPrinterAdminAccess(printer_name)) return node->bDefault != 0 ? 33 : 0;
  return node->bDefault != 0 || node->bPrivate == 0 ? 34 : 0;
}

// The special hint of a dialog id, or 0.
LONG SpecialHint(HWND dialog, const PageContext* page, WORD id) {
  const OEMDEV* settings = GetPageSettings(page);
  const PageWork* work = GetPageWork(page);
  switch (id) {
    case 101:
      return settings != nullptr && settings->nDuplex == 3 ? 75 : 0;
    case 102: case 156: case 177:
      return HasText(304) ? 304 : 0;
    case 104:
      return 150;
    case 112:
      return settings != nullptr && settings->bNup && (settings->bFrontCover || settings->bBackCover) ? 130 : 0;
    case 115:
      return CustomPaperCount(work) > 0 && EditEmpty(dialog, 1553) ? 291 : 0;
    case 131: {
      const LONG flags = work != nullptr ? work->nPageFlags : 0;
      return (flags & 0x08) ? 51 : (flags & 0x10) ? 12 : 50;
    }
    case 151:
      return !IsSheetStateHost(page) && HasText(13) ? 13 : 0;
    case 168:
      return EditEmpty(dialog, kEditEasyName) ? 35 : 0;
    case 2225:
      return CustomPaperCount(work) < 10 ? 290 : 0;
    case 2286:
      return EditEmpty(dialog, 1543) ? 202 : !ProfileMgr_IsNameUnique(dialog) ? 204 : 0;
    case 2287: {
      const bool any = work != nullptr && (work->nRgbSourceDevice != 0 || work->nSimulationDevice != 0 ||
                                           work->nDestinationDevice != 0);
      return any ? 262 : 261;
    }
    case 2516:
      return SendDlgItemMessageW(dialog, 1563, LVM_GETITEMCOUNT, 0, 0) > 0 ? 201 : 200;
    case 2517:
      return EditEmpty(dialog, 1572) ? 202 : !FormFileMgr_IsNameUnique(dialog) ? 204 : 0;
    default:
      return 0;
  }
}

LONG HintEntryId(WORD id) {
  switch (id) {
    case 2286: case 2287:
      return 126;
    case 2225:
      return 115;
    case 2516: case 2517: {
      const DeviceModel* model = ModuleDeviceModel();
      return model != nullptr && model->nPrinterOverlayMgrType == 2 ? 194 : 127;
    }
    default:
      return id;
  }
}

HintEntry* FindHintEntry(LONG id) {
  for (HintEntry* entry = HintTable(); entry->nDialogId != 0; ++entry)
    if (entry->nDialogId == id) return entry;
  return nullptr;
}

RECT ClientRectIn(HWND dialog, int control) {
  RECT rect{};
  HWND window = GetDlgItem(dialog, control);
  GetClientRect(window, &rect);
  MapWindowPoints(window, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Computed once per hint entry: the template places of the two controls,
// the icon grown around its centre to at least the size of bitmap 410.
void ComputeLayout(HWND dialog, HintLayout* layout) {
  if (layout->bComputed) return;
  layout->rcText = ClientRectIn(dialog, kHintTextControl);
  RECT icon = ClientRectIn(dialog, kHintIconControl);
  BITMAP info{};
  if (HBITMAP bitmap = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(410))) {
    GetObjectW(bitmap, sizeof info, &info);
    DeleteObject(bitmap);
  }
  const LONG width = std::max(icon.right - icon.left, LONG(info.bmWidth));
  const LONG height = std::max(icon.bottom - icon.top, LONG(info.bmHeight));
  const LONG cx = (icon.left + icon.right) / 2, cy = (icon.top + icon.bottom) / 2;
  layout->rcIcon = RECT{cx - width / 2, cy - height / 2, cx - width / 2 + width, cy - height / 2 + height};
  layout->bComputed = 1;
}

void Place(HWND dialog, int control, const RECT& r) {
  MoveWindow(GetDlgItem(dialog, control), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void CrLf(LPWSTR text) {
  for (; *text != 0; ++text)
    if (text[0] == u'\\' && text[1] == u'n') text[0] = u'\r', text[1] = u'\n';
}

void AppendCollected(const HintEntry& entry, LPWSTR text) {
  const auto* numbers = static_cast<const LONG*>(GlobalLock(entry.hMessages));
  if (numbers == nullptr) return;
  for (LONG i = 0; i < entry.nCount && i < kHintMaxMessages && numbers[i] != 0; ++i) {
    WCHAR message[kMessageEntryUnits] = {};
    ReadMessageEntry(Module().messageTables[kHintStr], DWORD(numbers[i]), message, kMessageEntryUnits);
    AppendTextLine(text, kHintTextUnits, message);
  }
  GlobalUnlock(entry.hMessages);
}

// Shows (or hides) the area at the entry's layout; without an entry the
// controls keep their template places.
void ShowArea(HWND dialog, HintEntry* entry, LPWSTR text, bool show) {
  auto* layout = entry != nullptr ? static_cast<HintLayout*>(GlobalLock(entry->hLayout)) : nullptr;
  if (layout != nullptr) {
    ComputeLayout(dialog, layout);
    const RECT none{};
    Place(dialog, kHintTextControl, show ? layout->rcText : none);
    Place(dialog, kHintIconControl, show ? layout->rcIcon : none);
    GlobalUnlock(entry->hLayout);
  }
  if (!show) {
    // An area that keeps its place loses the text it no longer has to say.
    if (layout == nullptr) SetDlgItemTextW(dialog, kHintTextControl, u"");
    return;
  }
  CrLf(text);
  SetDlgItemTextW(dialog, kHintTextControl, text);
}

}  // namespace

void DispHintControl(HWND dialog, const PageContext* page, WORD dialog_id) {
  WCHAR text[kHintTextUnits] = {};
  const LONG specials[] = {PresetHint(dialog, page, dialog_id), SpecialHint(dialog, page, dialog_id)};
  bool special = false;
  for (LONG number : specials) {
    if (number == 0) continue;
    WCHAR message[kMessageEntryUnits] = {};
    ReadMessageEntry(Module().messageTables[kHintStr], DWORD(number), message, kMessageEntryUnits);
    AppendTextLine(text, kSpecialUnits, message);
    special = true;
  }
  HintEntry* entry = FindHintEntry(HintEntryId(dialog_id));
  if (entry != nullptr && entry->bFilled) {
    AppendCollected(*entry, text);
    ShowArea(dialog, entry, text, true);
  } else {
    ShowArea(dialog, entry, text, special);
  }
}

}  // namespace vx::dproc
