// Tooltip windows: one per stop-icon control, the dialogs' own, and the
// tools built from the "ToolChipStr" and "ViewTipsStr" tables.
#include <cstring>

#include <plat/commctrl.h>
#include <plat/memory.h>

#include <dproc/constraint_engine.h>
#include <dproc/data_format.h>
#include <dproc/hints_tooltips.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

// Creates tooltip windows and fills them with tools whose texts come from the message tables.
// Stop-icon tooltips are kept in the stop-icon table, which ends at control id 0, and are replaced
// or destroyed through it; the other functions work on a tooltip the caller passes in. Texts from
// either table reach the control through AddTipTool, and a tool is known by its window and id
// together, so removal must name the same pair.
constexpr LONG kWatermarkTip = 151, kWatermarkFirstPageTip = 152;
constexpr int kTitleUnits = 32;

HWND RecreateFor(HWND dialog, StopIconEntry* entry) {
  HWND icon = GetDlgItem(dialog, entry->nCtrlId);
  // A control that is not in this dialog leaves the entry and its present tooltip untouched.
  if (icon == nullptr) return nullptr;
  if (entry->hwndTip != nullptr) DestroyWindow(entry->hwndTip);
  entry->hwndTip = CreateToolTipWnd(icon);
  return entry->hwndTip;
}

// The watermark title of the page's settings, read within its 32 characters.
void WatermarkTitle(HWND dialog, WCHAR (&title)[kTitleUnits + 1]) {
  title[0] = 0;
  const OEMDEV* settings = GetPageSettings(GetPageContext(dialog));
  if (settings == nullptr) return;
  std::memcpy(title, settings->WmkInfo.szWmkTitle, sizeof settings->WmkInfo.szWmkTitle);
  // The stored title may fill its field without a terminator, so the last unit is set here.
  title[kTitleUnits] = 0;
}

}  // namespace

HWND CreateToolTipWnd(HWND owner) {
  // Registers the tooltip class before the window is created; repeating this for each tooltip does
  // no harm.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  return CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, owner, nullptr, Module().hImageResources, nullptr);
}

void RecreateToolWnds(HWND dialog) {
  for (StopIconEntry* entry = StopIconTable(); entry->nCtrlId != 0; ++entry) RecreateFor(dialog, entry);
}

HWND RecreateToolWndForControl(HWND dialog, LONG control) {
  for (StopIconEntry* entry = StopIconTable(); entry->nCtrlId != 0; ++entry)
    if (entry->nCtrlId == control) return RecreateFor(dialog, entry);
  return nullptr;
}

void DestroyStopIconTooltips() {
  for (StopIconEntry* entry = StopIconTable(); entry->nCtrlId != 0; ++entry) {
    if (entry->hwndTip != nullptr) DestroyWindow(entry->hwndTip);
    // Cleared so that a later RecreateFor does not destroy a stale handle.
    entry->hwndTip = nullptr;
  }
}

void AddTipTool(HWND tooltip, HWND owner, const RECT& rect, LPWSTR text, UINT_PTR id) {
  if (tooltip == nullptr) return;
  // Changes the text in place, so the caller must pass a writable buffer.
  UnescapeNewlines(text);
  // A maximum width makes the tooltip multi-line; without it the line breaks would not be shown as
  // such.
  SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, 1024);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The tooltip watches the owner's mouse messages itself, so the dialog need not relay them.
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = id;
  tool.rect = rect;
  tool.lpszText = text;
  SendMessageW(tooltip, TTM_ADDTOOLW, 0, LPARAM(&tool));
  SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
  // The tip appears without delay and stays for up to 30000 ms, giving time to read several lines.
  SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
}

void AddToolTipFromTable(HWND control, HWND tooltip, LONG message) {
  HGLOBAL table = Module().messageTables[kToolChipStr];
  if (tooltip == nullptr || message < 0 || DWORD(message) >= kMessageEntries || table == nullptr) return;
  auto* entries = static_cast<WCHAR*>(GlobalLock(table));
  if (entries == nullptr) return;
  RECT rect{};
  GetClientRect(control, &rect);
  // Passes the table's own text, entry `message` starting at `message` times the entry size. The
  // pointer holds only while the table is locked, so the unlock comes after the tool is added.
  AddTipTool(tooltip, control, rect, entries + SIZE_T(message) * kMessageEntryUnits);
  GlobalUnlock(table);
}

void RemoveMsgToolTip(HWND dialog, HWND tooltip, UINT_PTR id) {
  if (tooltip == nullptr) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = dialog;
  tool.uId = id;
  SendMessageW(tooltip, TTM_DELTOOLW, 0, LPARAM(&tool));
}

void ShowMsgToolTip(HWND dialog, HWND tooltip, const RECT* rect, const LONG* messages, LONG count, UINT_PTR id) {
  if (tooltip == nullptr || rect == nullptr) return;
  // Replaces the tool shown earlier under this id instead of adding a second one; id 0 is not
  // removed first.
  if (id != 0) RemoveMsgToolTip(dialog, tooltip, id);
  RECT panel{};
  GetWindowRect(GetDlgItem(dialog, kSummaryPanelControl), &panel);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&panel), 2);
  // `rect` is relative to the summary panel, while the tool belongs to the dialog. With the panel
  // at (10, 20), a rectangle (5, 5, 25, 15) becomes (15, 25, 35, 35).
  const RECT area{rect->left + panel.left, rect->top + panel.top, rect->right + panel.left, rect->bottom + panel.top};
  WCHAR title[kTitleUnits + 1];
  WatermarkTitle(dialog, title);
  WCHAR text[kStopIconTextUnits] = {};
  for (LONG i = 0; messages != nullptr && i < count; ++i) {
    WCHAR entry[kMessageEntryUnits] = {}, filled[kMessageEntryUnits] = {};
    ReadMessageEntry(Module().messageTables[kViewTipsStr], DWORD(messages[i]), entry, kMessageEntryUnits);
    // These two entries serve as formats that take the watermark title; the others are appended as
    // they are, one line per message.
    if (messages[i] == kWatermarkTip || messages[i] == kWatermarkFirstPageTip) {
      FillDataFormat(filled, kMessageEntryUnits, entry, {title});
      AppendTextLine(text, kStopIconTextUnits, filled);
    } else {
      AppendTextLine(text, kStopIconTextUnits, entry);
    }
  }
  AddTipTool(tooltip, dialog, area, text, id);
}

}  // namespace vx::dproc
