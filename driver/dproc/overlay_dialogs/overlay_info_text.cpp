// The information text of the Overlay Information dialog: the selected form
// file's name, file, folder, paper, orientation, colour and resolution, one
// labelled line each with a tab between label and value.
#include <cstring>

#include <plat/wingdi.h>
#include <vx/device_model.h>
#include <vx/form_file.h>

#include <dproc/module_state.h>
#include <dproc/text_labels.h>

#include "overlay_dialog_support.h"
#include "overlay_info_internal.h"

namespace vx::dproc {
namespace {

constexpr DWORD kTextUnits = 2048, kValueUnits = 300;
constexpr LONG kUserDefinedPaper = 256;
enum Label { kFormName, kFileName, kFolder, kPaper, kOrientation, kColour, kResolution };

void AppendText(LPWSTR text, LPCWSTR more) {
  const int used = lstrlenW(text);
  lstrcpynW(text + used, more, int(kTextUnits) - used);
}

void AppendLine(LPWSTR text, Label label, LPCWSTR value) {
  AppendText(text, ModuleTextLabels().szOvlInfo[label]);
  AppendText(text, u"\t");
  AppendText(text, value);
  AppendText(text, u"\r\n");
}

// The paper whose size the header names: the first listed size that
// matches, not counting the user-defined size, else the user-defined size.
void PaperName(const FormFileHeader& header, LPWSTR name) {
  name[0] = 0;
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr) return;
  const PaperSizeEntry* custom = nullptr;
  for (const PaperSizeEntry* row = model->pPaperSize; row != nullptr && OptionIsRow(&row->head); ++row) {
    if (row->head.nValue == kUserDefinedPaper) {
      if (custom == nullptr) custom = row;
      continue;
    }
    if (row->nWidth == header.lPaperWidth && row->nLength == header.lPaperLength) {
      lstrcpynW(name, row->szDisplay, 48);
      return;
    }
  }
  if (custom != nullptr) lstrcpynW(name, custom->szDisplay, 48);
}

// Drive and folder of the path, without the separator that ends them.
void FolderName(LPCWSTR path, LPWSTR folder) {
  const int length = int(PathFilePart(path) - path);
  lstrcpynW(folder, path, length + 1 < int(kValueUnits) ? length + 1 : int(kValueUnits));
  const int end = lstrlenW(folder);
  if (end > 0 && (folder[end - 1] == u'\\' || folder[end - 1] == u'/')) folder[end - 1] = 0;
}

void BuildText(const FormFileNode& node, LPWSTR text) {
  BYTE bytes[kFormFileHeaderSize] = {};
  ReadFormFileHeader(node.pszPath, bytes);
  FormFileHeader header;
  std::memcpy(&header, bytes, sizeof header);
  WCHAR value[kValueUnits] = {};
  GetFormDisplayName(header, value, kValueUnits);
  AppendLine(text, kFormName, value);
  AppendLine(text, kFileName, PathFilePart(node.pszPath));
  FolderName(node.pszPath, value);
  AppendLine(text, kFolder, value);
  AppendText(text, u"\r\n");
  PaperName(header, value);
  AppendLine(text, kPaper, value);
  AppendLine(text, kOrientation, header.wOrientation == 1 ? u"Portrait" : header.wOrientation == 2 ? u"Landscape" : u"");
  AppendLine(text, kColour, header.wColorKind == 1 ? u"Grayscale" : header.wColorKind == 2 ? u"Color" : u"");
  _snwprintf(value, kValueUnits, u"%u", unsigned(header.wResolution));
  AppendText(value, u" dpi");
  AppendLine(text, kResolution, value);
}

}  // namespace

void OverlayInfo_SetTabStop(HWND dialog) {
  HWND edit = GetDlgItem(dialog, kOverlayInfoText);
  if (edit == nullptr) return;
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  LONG widest = 0;
  for (const WCHAR* label : ModuleTextLabels().szOvlInfo) {
    SIZE size{};
    GetTextExtentPoint32W(dc, label, lstrlenW(label), &size);
    if (size.cx > widest) widest = size.cx;
  }
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  // Measured in the dialog's font, so counted in the dialog's own units.
  RECT unit{0, 0, 4, 0};
  MapDialogRect(dialog, &unit);
  const LONG base = unit.right;
  INT stop = INT(widest * 4 / (base > 0 ? base : 1) + 4);
  SendMessageW(edit, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
}

void OverlayInfo_ShowText(HWND dialog, const FormFileNode* node) {
  WCHAR text[kTextUnits] = {};
  if (node != nullptr && node->pszPath != nullptr) BuildText(*node, text);
  SetDlgItemTextW(dialog, kOverlayInfoText, text);
}

}  // namespace vx::dproc
