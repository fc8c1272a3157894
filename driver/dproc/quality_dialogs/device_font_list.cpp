// The device font list of the Font Setting dialog, read from VORMEX_F; see
// dproc/quality_dialogs.h.
#include <vx/xl_font_module.h>

#include <dproc/quality_dialogs.h>

namespace vx::dproc {
namespace {

// Holds a single shared list of device fonts, cleared and refilled by each load and then read
// through a bare pointer and a count. Callers may keep pointers into the array, so a later load
// changes what they show.
DeviceFontItem g_items[kDeviceFontItems] = {};
LONG g_count = 0;

}  // namespace

LONG LoadDeviceFontList(LPCWSTR path) {
  for (DeviceFontItem& item : g_items) item = {};
  g_count = 0;
  XLFontModule fonts;
  if (!OpenXLFontModule(path, &fonts)) return 0;
  fonts.init(0);
  WORD count = fonts.count();
  if (count > kDeviceFontItems) count = kDeviceFontItems;
  for (WORD i = 0; i < count; ++i) {
    WCHAR name[33] = {};
    WORD id = 0;
    if (!ReadXLFontEntry(fonts, i, name, &id) || name[0] == 0) break;
    for (int c = 0; c < 31 && name[c] != 0; ++c) g_items[i].szName[c] = name[c];
    g_items[i].byId = BYTE(id & 0xFF);
    // The count moves only once an item is complete, so a failed read leaves a usable shorter
    // list.
    g_count = i + 1;
  }
  fonts.term();
  CloseXLFontModule(&fonts);
  return g_count;
}

DeviceFontItem* DeviceFontList() { return g_items; }
LONG DeviceFontCount() { return g_count; }

}  // namespace vx::dproc
