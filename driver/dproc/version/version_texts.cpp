// The texts of the Version page and dialog: the driver name, the version
// line and the block of component versions with the labels of a string
// set, its edit as wide as its widest line; and their paint step, which
// centres the three again.
#include <algorithm>
#include <iterator>

#include <plat/text.h>
#include <plat/wingdi.h>
#include <vx/page_services.h>
#include <vx/printer_names.h>
#include <vx/vpd_reader.h>
#include <vx/vpd_version.h>

#include <dproc/device_procedures.h>
#include <dproc/other_page.h>
#include <dproc/page_helpers.h>
#include <dproc/text_labels.h>

#include "version_parts.h"

namespace vx::dproc {
namespace {

constexpr DWORD kLineUnits = 260, kBlockUnits = 290, kLabelCompare = 31;
constexpr int kVersionLogo = 1224, kDriverName = 1225, kVersionLine = 1170, kVersionBlock = 2227;
constexpr LPCWSTR kCoreVersion = u"2.03.32-0.04e";
constexpr LPCWSTR kSubVersion = u"1.0.0";
constexpr LONG kEditMargins = 6;  // an edit's text keeps off its sides

using DrawLogoVersionTabFn = int (*)(HDC, HWND, int, int);

// Appends `text` to `out` (capacity units, terminator included).
void Append(LPWSTR out, DWORD capacity, LPCWSTR text) {
  DWORD length = DWORD(lstrlenW(out));
  for (; *text != 0 && length + 1 < capacity; ++text) out[length++] = *text;
  out[length] = 0;
}

bool KeyIs(const DlgDispString& entry, LPCSTR key) {
  CHAR text[kLabelCompare + 1] = {};
  for (DWORD i = 0; i < kLabelCompare && entry.szKey[i] != 0; ++i) text[i] = entry.szKey[i];
  return lstrcmpiA(text, key) == 0;
}

// The block's widest line in the edit's font, its tab at the edit's stop:
// quarters of the font's average character.
LONG WidestLine(HWND edit, LPCWSTR block, int tab_units) {
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  TEXTMETRICW font{};
  GetTextMetricsW(dc, &font);
  const INT stop = tab_units * font.tmAveCharWidth / 4;
  LONG widest = 0;
  for (LPCWSTR line = block; *line != 0;) {
    int length = 0;
    while (line[length] != 0 && line[length] != u'\r') ++length;
    widest = std::max<LONG>(widest, LOWORD(GetTabbedTextExtentW(dc, line, length, 1, &stop)));
    line += length;
    while (*line == u'\r' || *line == u'\n') ++line;
  }
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  return widest;
}

// The block stands left-aligned so that its colons line up; its edit is
// made no wider than its widest line, so that centring the edit centres
// the block.
void FitBlock(HWND window, LPCWSTR block, int tab_units) {
  HWND edit = GetDlgItem(window, kVersionBlock);
  if (edit == nullptr) return;
  RECT rect{};
  GetWindowRect(edit, &rect);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  const LONG width = std::min(rect.right - rect.left, WidestLine(edit, block, tab_units) + kEditMargins);
  MoveWindow(edit, rect.left, rect.top, width, rect.bottom - rect.top, FALSE);
}

void CentreHorizontally(HWND window, const RECT& client, int control) {
  HWND item = GetDlgItem(window, control);
  if (item == nullptr) return;
  RECT rect{};
  GetWindowRect(item, &rect);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  const LONG width = rect.right - rect.left;
  const LONG left = client.left + (client.right - client.left - width) / 2;
  MoveWindow(item, left, rect.top, width, rect.bottom - rect.top, FALSE);
}

}  // namespace

void VersionLine(LPCWSTR label, LPCWSTR version, LPWSTR out) {
  out[0] = 0;
  Append(out, kLineUnits, label);
  Append(out, kLineUnits, u" ");
  Append(out, kLineUnits, version);
}

void VersionBlock(const DlgDispString* set, LPWSTR block, int* tab_units) {
  const DlgDispString* labels[3] = {};
  static constexpr LPCSTR kKeys[3] = {"Version_Core", "Version_Sub", "Version_VPD"};
  for (const DlgDispString* entry = set; entry != nullptr && entry->szKey[0] != 0; ++entry)
    for (int i = 0; i < 3; ++i)
      if (KeyIs(*entry, kKeys[i])) labels[i] = entry;
  int longest = 0;
  for (const DlgDispString* label : labels)
    if (label != nullptr) longest = std::max(longest, lstrlenW(label->szText));
  *tab_units = longest * 4 + 4;
  WCHAR data_files[kLineUnits] = {};
  DataFileVersion(data_files, kLineUnits);
  const LPCWSTR values[3] = {kCoreVersion, kSubVersion, data_files};
  block[0] = 0;
  for (int i = 0; i < 3; ++i) {
    if (labels[i] == nullptr) continue;
    if (block[0] != 0) Append(block, kBlockUnits, u"\r\n");
    Append(block, kBlockUnits, labels[i]->szText);
    Append(block, kBlockUnits, u"\t: ");
    Append(block, kBlockUnits, values[i]);
  }
}

void SetVersionTexts(HWND window, const DlgDispString* set) {
  const PageContext* context = reinterpret_cast<const PageContext*>(GetWindowLongPtrW(window, DWLP_USER));
  WCHAR driver[kLineUnits] = {};
  if (context != nullptr) GetDriverNameByHandle(GetPageHPrinter(context), driver);
  SetDlgItemTextW(window, kDriverName, driver);
  const LPCWSTR label = ModuleTextLabels().szVersionDriver[0] != 0 ? ModuleTextLabels().szVersionDriver : u"Version";
  WCHAR line[kLineUnits];
  VersionLine(label, DriverVersionString(), line);
  SetDlgItemTextW(window, kVersionLine, line);
  WCHAR block[kBlockUnits];
  int tab = 0;
  VersionBlock(set, block, &tab);
  SendDlgItemMessageW(window, kVersionBlock, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  SetDlgItemTextW(window, kVersionBlock, block);
  FitBlock(window, block, tab);
}

void PaintVersion(HWND window) {
  ShowDlgItem(window, kVersionLogo, FALSE);
  RECT client{};
  GetClientRect(window, &client);
  RECT name{};
  if (HWND item = GetDlgItem(window, kDriverName)) {
    GetWindowRect(item, &name);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&name), 2);
  }
  const int x = client.left + (client.right - client.left) / 2, y = name.top / 2;
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  if (auto logo = DeviceEntry<DrawLogoVersionTabFn>(kDrawLogoVersionTab))
    logo(dc, window, x, y);
  EndPaint(window, &paint);
  for (int control : {kDriverName, kVersionLine, kVersionBlock}) CentreHorizontally(window, client, control);
}

}  // namespace vx::dproc
