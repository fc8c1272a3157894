// The stamp page's fit check of the chosen watermark: for each resolution of
// the model the size at which the screen can measure the watermark's text;
// one warning lists every resolution whose size had to shrink. The size
// never goes below 1 point, so a face that never measures ends there.
#include <algorithm>
#include <string>
#include <vector>

#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>

#include <dproc/common_helpers.h>
#include <dproc/data_format.h>
#include <dproc/watermark_text_fit.h>

#include "stamp_parts.h"

namespace vx::dproc {
namespace {

constexpr DWORD kPartChars = 290;
constexpr DWORD kCaptionEntry = 7, kHeadEntry = 251, kRowEntry = 252;
constexpr WORD kSmallestSize = 1;

struct ShrunkRow {
  LONG dpi;
  WORD size;
};

std::u16string Message(DWORD entry) {
  WCHAR text[kPartChars + 1] = {};
  LoadMsgString(entry, text, kPartChars + 1);
  return text;
}

void ShowWarning(HWND page, const std::vector<ShrunkRow>& rows) {
  std::u16string text = Message(kHeadEntry);
  const std::u16string row_format = Message(kRowEntry);
  for (const ShrunkRow& row : rows) {
    WCHAR line[kPartChars + 1] = {};
    FillDataFormat(line, kPartChars + 1, row_format.c_str(), {row.dpi, LONG(row.size)});
    text += line;
  }
  const std::u16string caption = Message(kCaptionEntry);
  MessageBoxW(page, text.c_str(), caption.c_str(), MB_ICONWARNING);
}

}  // namespace

BOOL StampCheckWatermarkFit(HWND page, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  const DeviceModel* model = ModuleDeviceModel();
  if (s == nullptr || model == nullptr) return FALSE;
  const WmkInfo& wmk = s->WmkInfo;
  // Both texts come from a settings record: read within their arrays.
  WCHAR text[129 + 1] = {}, face_name[32 + 1] = {};
  std::copy_n(wmk.szWmkStr, 129, text);
  std::copy_n(wmk.szFontName, 32, face_name);
  const int length = int(std::find(text, text + 129, u'\0') - text);
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return FALSE;
  LOGFONTW face{};
  std::vector<ShrunkRow> shrunk;
  bool result = FindFontFace(dc, nullptr, face_name, wmk.nStyle == 2 || wmk.nStyle == 4, &face) != FALSE;
  for (const ResolutionEntry* row = model->pResolution; result && row != nullptr && OptionIsRow(&row->head); ++row) {
    WORD size = wmk.wSize;
    result = WatermarkFitSize(dc, face, wmk, text, length, row->sVertical, kSmallestSize, &size) != FALSE;
    if (result && size != wmk.wSize) shrunk.push_back({row->sVertical, size});
  }
  ReleaseDC(nullptr, dc);
  if (!result || shrunk.empty()) return FALSE;
  ShowWarning(page, shrunk);
  return std::any_of(shrunk.begin(), shrunk.end(), [s](const ShrunkRow& row) { return row.dpi == s->nResoV; });
}

}  // namespace vx::dproc
