// The preview's drawing record: the paper the stamp page sets and the
// watermark part built from a watermark record, its face resolved on the
// display.
#include <cstring>

#include <plat/text.h>

#include <dproc/watermark_editor.h>

namespace vx::dproc {
namespace {

struct FaceSearch {
  WCHAR face[LF_FACESIZE];
  LOGFONTW found;
  bool hit;
};

int CALLBACK MatchFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
  auto* search = reinterpret_cast<FaceSearch*>(param);
  if (lstrcmpW(font->lfFaceName, search->face) != 0) return 1;
  search->found = *font;
  search->hit = true;
  return 0;
}

// The face of `info`, read within its 32 units whether terminated or not.
void CopyFace(const WmkInfo& info, WCHAR (&face)[LF_FACESIZE]) {
  std::memset(face, 0, sizeof face);
  for (int i = 0; i < LF_FACESIZE - 1 && info.szFontName[i] != 0; ++i) face[i] = info.szFontName[i];
}

// The display's LOGFONTW of the face, else the default GUI font's; all zero
// without a display context.
LOGFONTW ResolveFace(const WCHAR* face) {
  LOGFONTW font{};
  HDC display = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  if (display == nullptr) return font;
  FaceSearch search{};
  lstrcpynW(search.face, face, LF_FACESIZE);
  LOGFONTW request{};
  request.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(display, &request, MatchFace, reinterpret_cast<LPARAM>(&search), 0);
  if (search.hit) font = search.found;
  else GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  DeleteDC(display);
  return font;
}

LONG HundredthsOfInch(LONG tenths_mm) { return (tenths_mm * 100 + 127) / 254; }

}  // namespace

void SetWatermarkPaper(WatermarkDrawRecord* record, LONG width, LONG length, BOOL landscape) {
  if (record == nullptr) return;
  if (landscape) std::swap(width, length);
  record->rcPaper = RECT{0, 0, width, length};
  record->nPaperWidth = HundredthsOfInch(width);
  record->nPaperLength = HundredthsOfInch(length);
  record->rcPaperPoints = RECT{0, 0, record->nPaperWidth * 72 / 100, record->nPaperLength * 72 / 100};
}

void SetWatermarkFontStyle(WatermarkDrawRecord* record, LONG style) {
  if (record == nullptr || style < 1 || style > 4) return;
  record->lf.lfWeight = style >= 3 ? FW_BOLD : FW_NORMAL;
  record->lf.lfItalic = (style == 2 || style == 4) ? 1 : 0;
}

void BuildWatermarkDrawRecord(WatermarkDrawRecord* record, const WmkInfo* info) {
  if (record == nullptr || info == nullptr) return;
  std::memset(record->szText, 0, sizeof record->szText);
  for (int i = 0; i < 63 && info->szWmkStr[i] != 0; ++i) record->szText[i] = info->szWmkStr[i];
  WCHAR face[LF_FACESIZE];
  CopyFace(*info, face);
  record->lf = ResolveFace(face);
  record->lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  std::memcpy(record->lf.lfFaceName, face, sizeof face);
  if (lstrcmpW(face, u"Courier") == 0) lstrcpynW(record->lf.lfFaceName, u"Courier New", LF_FACESIZE);
  SetWatermarkFontStyle(record, info->nStyle);
  record->lf.lfWidth = 0;
  record->lf.lfHeight = info->wSize;
  record->lf.lfEscapement = LONG(info->nAngle) * 10;
  record->crColor = DWORD(info->crColor);
  record->nPosX = info->ptWmkPos.x;
  record->nPosY = info->ptWmkPos.y;
  record->wFrame = info->wFrame;
}

}  // namespace vx::dproc
