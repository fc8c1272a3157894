// Tooltip windows (class "tooltips_class32"): the tools are kept with their
// rectangle, text and flags so that tests can list them; activation and
// tracking are recorded. Nothing pops up on the headless screen.
#include <plat/commctrl.h>
#include <plat/resources.h>

#include <algorithm>

#include <plat/ui_driver.h>

#include "user_internal.h"

namespace plat::user {
namespace {

struct Tool {
  UINT flags = 0;
  HWND window = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE instance = nullptr;
  std::u16string text;
  bool callback = false;
  LPARAM param = 0;
};

struct TooltipData : ControlData {
  std::vector<Tool> tools;
  bool active = true;
  bool tracking = false;
  POINT trackPosition{};
  int maxWidth = -1;
};

bool Readable(const TTTOOLINFOW* info) { return info && info->cbSize >= TTTOOLINFOW_V1_SIZE; }

Tool FromInfo(const TTTOOLINFOW& info) {
  Tool tool;
  tool.flags = info.uFlags;
  tool.window = info.hwnd;
  tool.id = info.uId;
  tool.rect = info.rect;
  tool.instance = info.hinst;
  if (info.lpszText == LPSTR_TEXTCALLBACKW) {
    tool.callback = true;
  } else if (info.lpszText && IS_INTRESOURCE(info.lpszText)) {
    WCHAR buffer[512] = {};
    LoadStringW(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)), buffer, 512);
    tool.text = buffer;
  } else {
    tool.text = ToU16(info.lpszText);
  }
  if (info.cbSize >= TTTOOLINFOW_V2_SIZE) tool.param = info.lParam;
  return tool;
}

void ToInfo(const Tool& tool, TTTOOLINFOW& info) {
  info.uFlags = tool.flags;
  info.hwnd = tool.window;
  info.uId = tool.id;
  info.rect = tool.rect;
  info.hinst = tool.instance;
  if (tool.callback) info.lpszText = LPSTR_TEXTCALLBACKW;
  else if (info.lpszText && !IS_INTRESOURCE(info.lpszText)) CopyOut(tool.text, info.lpszText, 80);
  if (info.cbSize >= TTTOOLINFOW_V2_SIZE) info.lParam = tool.param;
}

Tool* FindTool(TooltipData& d, const TTTOOLINFOW* info) {
  if (!Readable(info)) return nullptr;
  auto it = std::find_if(d.tools.begin(), d.tools.end(),
                         [&](const Tool& t) { return t.window == info->hwnd && t.id == info->uId; });
  return it == d.tools.end() ? nullptr : &*it;
}

}  // namespace

LRESULT CALLBACK TooltipProc(HWND tip, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(tip);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) w->control = std::make_unique<TooltipData>();
  auto* d = dynamic_cast<TooltipData*>(w->control.get());
  if (d == nullptr) return DefWindowProcW(tip, message, wparam, lparam);
  auto* info = reinterpret_cast<TTTOOLINFOW*>(lparam);
  switch (message) {
    case TTM_ADDTOOLW:
      if (!Readable(info)) return FALSE;
      d->tools.push_back(FromInfo(*info));
      return TRUE;
    case TTM_DELTOOLW:
      if (Tool* t = FindTool(*d, info)) d->tools.erase(d->tools.begin() + (t - d->tools.data()));
      return 0;
    case TTM_NEWTOOLRECTW:
      if (Tool* t = FindTool(*d, info)) t->rect = info->rect;
      return 0;
    case TTM_UPDATETIPTEXTW:
      if (Tool* t = FindTool(*d, info)) {
        const Tool fresh = FromInfo(*info);
        t->text = fresh.text;
        t->callback = fresh.callback;
      }
      return 0;
    case TTM_SETTOOLINFOW:
      if (Tool* t = FindTool(*d, info)) *t = FromInfo(*info);
      return 0;
    case TTM_GETTOOLINFOW:
      if (Tool* t = FindTool(*d, info)) {
        ToInfo(*t, *info);
        return TRUE;
      }
      return FALSE;
    case TTM_GETTEXTW:
      if (Tool* t = FindTool(*d, info); t && info->lpszText)
        CopyOut(t->text, info->lpszText, wparam ? static_cast<int>(wparam) : 80);
      return 0;
    case TTM_ENUMTOOLSW:
      if (!Readable(info) || wparam >= d->tools.size()) return FALSE;
      ToInfo(d->tools[wparam], *info);
      return TRUE;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(d->tools.size());
    case TTM_ACTIVATE: d->active = wparam != 0; return 0;
    case TTM_TRACKACTIVATE: d->tracking = wparam != 0; return 0;
    case TTM_TRACKPOSITION:
      d->trackPosition = POINT{static_cast<SHORT>(LOWORD(lparam)), static_cast<SHORT>(HIWORD(lparam))};
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      const int old = d->maxWidth;
      d->maxWidth = static_cast<int>(lparam);
      return old;
    }
    case TTM_SETDELAYTIME:
    case TTM_POP:
    case TTM_UPDATE:
    case TTM_RELAYEVENT: return 0;
    default: return DefWindowProcW(tip, message, wparam, lparam);
  }
}

}  // namespace plat::user

namespace plat::ui {

std::vector<ToolRecord> Tools(HWND tooltip) {
  std::vector<ToolRecord> result;
  if (auto* d = plat::user::ControlOf<plat::user::TooltipData>(tooltip))
    for (const auto& t : d->tools) result.push_back(ToolRecord{t.flags, t.window, t.id, t.rect, t.text, t.callback, t.param});
  return result;
}

TooltipState TooltipStateOf(HWND tooltip) {
  if (auto* d = plat::user::ControlOf<plat::user::TooltipData>(tooltip))
    return TooltipState{d->active, d->tracking, d->trackPosition, d->maxWidth};
  return TooltipState{false, false, {}, -1};
}

}  // namespace plat::ui
