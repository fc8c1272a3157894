// The separator sheet's contents: the banner centred at the top, the job
// lines from a third of the way down, the printer name near the bottom.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <plat/codepage.h>
#include <plat/muldiv.h>
#include <plat/security.h>
#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/printer_names.h>

#include "brush/device_colour.h"
#include "model/job_vpd_tables.h"
#include "path/path_operators.h"
#include "separator/separator_page.h"
#include "state/color_source.h"

namespace {

// Draws the sheet in one pass: colour state first, then the banner, then the job lines.
// DrawSeparatorPage lends DrawPage a screen DC that serves only to measure text and read glyph
// outlines, while the drawing itself goes to the PDEV as paths. The DC's selected font is the
// shared state: FitFont selects and shrinks it through OutlineFont, and the measuring and drawing
// calls then use whatever is selected. Each text must therefore be fitted before it is drawn. A
// failure returns 0 at once and leaves what was already written in the output.
constexpr int kBannerStart = 0, kBannerEnd = 1, kUserRow = 2, kHostRow = 3, kAccessRow = 4, kSheetRow = 5;
constexpr LONG kLineLeft = 100;
constexpr DWORD kUserNameChars = 128;
constexpr int kFaceChars = 32;
constexpr size_t kHostNameUnits = 17;

std::u16string FromAnsi(const char* text, int bytes) {
  // The length stops at the first NUL or at `bytes`, so a field that fills its array without a
  // terminator is never read past its end.
  int n = 0;
  while (n < bytes && text[n] != 0) ++n;
  if (n == 0) return {};
  std::u16string out(size_t(n), u'\0');
  const int got = MultiByteToWideChar(CP_ACP, 0, text, n, out.data(), n);
  // A failed conversion returns 0 and so gives an empty string, not a run of NULs.
  out.resize(size_t(got > 0 ? got : 0));
  return out;
}

// The DC, its font and the font template; everything is released in every
// outcome.
class OutlineFont {
 public:
  OutlineFont(HDC dc, const LOGFONTW& font_template) : dc_(dc), template_(font_template) {}
  ~OutlineFont() { Drop(); }

  // The font of `face` at `points` (in pixels of the page's vertical
  // resolution), the template's own face when that one cannot be created.
  bool Use(const std::u16string& face, LONG points, LONG dpi) {
    // The old font goes first, so that the DC's original font is back in place and `previous_` is
    // never one of this object's own fonts.
    Drop();
    // Points to pixels: 36 points at 600 dpi give 36 * 600 / 72 = 300.
    height_ = MulDiv(points, dpi, 72);
    font_ = Create(face.substr(0, kFaceChars));
    if (font_ == nullptr) font_ = Create(template_.lfFaceName);
    if (font_ == nullptr) return false;
    previous_ = SelectObject(dc_, font_);
    return previous_ != nullptr && previous_ != HGDI_ERROR;
  }
  LONG height() const { return height_; }

 private:
  HFONT Create(const std::u16string& face) {
    LOGFONTW font = template_;
    vx::FindFontFace(dc_, nullptr, face.c_str(), 0, &font);
    // Set after the face lookup, so the requested height holds whatever the lookup put into the
    // record. Being positive, it asks for a cell height, which lets DrawPage use it as the line
    // pitch.
    font.lfHeight = height_;
    return CreateFontIndirectW(&font);
  }
  // The DC gets its earlier font back before DeleteObject, since a font must not be deleted while
  // selected. Clearing both handles makes a second call do nothing.
  void Drop() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    if (font_ != nullptr) DeleteObject(font_);
    font_ = nullptr;
    previous_ = nullptr;
  }

  HDC dc_;
  LOGFONTW template_;
  HFONT font_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  LONG height_ = 0;
};

// Shrinks the font until the widest of `texts` plus `margin` fits `box`:
// each step takes MulDiv(points, box, width), at most points - 1. False when
// a font or a measurement fails or the size reaches 0 points.
bool FitFont(OutlineFont& font, HDC dc, const std::u16string& face, LONG points, LONG dpi,
             const std::u16string* texts, int count, LONG margin, LONG box, LONG* widest) {
  if (points <= 0 || !font.Use(face, points, dpi)) return false;
  for (;;) {
    *widest = 0;
    for (int i = 0; i < count; ++i) {
      LONG w = 0;
      if (!MeasureStringWidth(dc, reinterpret_cast<LPCWSTR>(texts[i].c_str()), &w)) return false;
      *widest = std::max(*widest, w);
    }
    // The margin does not shrink with the font, so one proportional step can fall short and the
    // loop measures again.
    const LONG wide = *widest + margin;
    if (wide <= box) return true;
    // With 36 points, a box of 4800 and a width of 6000 the next size is 29. At a width of 4801
    // the quotient rounds back to 36, and points - 1 forces 35, so the loop always ends.
    points = std::min(MulDiv(points, box, wide), points - 1);
    if (points <= 0 || !font.Use(face, points, dpi)) return false;
  }
}

std::u16string Line(const SeparatorPageText& row, const std::u16string& value, bool shown) {
  // A hidden row becomes an empty text that measures 0 and draws nothing but keeps its place, so
  // the rows below do not move up.
  if (!shown) return {};
  // The tab is white space and is not drawn; it only moves the pen by its own width in the font.
  return std::u16string(row.szLabel) + u"\t:" + value;
}

std::u16string UserName() {
  WCHAR name[kUserNameChars + 1] = {};
  // The size counts the terminating NUL. When the call fails the row is printed with its label and
  // no name.
  DWORD size = kUserNameChars + 1;
  if (!GetUserNameW(name, &size)) return {};
  name[kUserNameChars] = 0;
  return name;
}

// The sheets printed so far: half the sides counted with their copies, a
// half-used last sheet counted whole.
LONG SheetsPrinted(const PDEV* pdev) {
  LONG sides = pdev->nCopySides;
  // An odd side count means the last sheet has one side used, and the missing side is added for
  // each of its copies. Three sides in two uncollated copies: 6 + 2 = 8 sides, 4 sheets.
  if (pdev->nSides & 1) {
    const DriverDevMode& dm = pdev->DevMode.devmode;
    const bool collated = (dm.dm.dmCollate == 1 || dm.oem.bCollate) && dm.dm.dmCopies != 1;
    sides += collated ? 1 : pdev->wLastPageCopies;
  }
  return sides / 2;
}

std::u16string Number(LONG value) {
  char text[16];
  std::snprintf(text, sizeof text, "%ld", long(value));
  // The text holds only digits and a minus sign, so widening char by char gives correct UTF-16.
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

int DrawPage(PDEV* pdev, HDC dc, LONG box_width, LONG box_height, bool end_page) {
  const OEMDEV& job = pdev->DevMode.devmode.oem;
  const LONG dpi = job.nResoV;
  const SeparatorPageText* rows = SeparatorPageTexts();
  OutlineFont font(dc, pdev->DefaultFont);

  WriteXLNewPath(pdev);
  WriteXLSetColorSpace(pdev, DeviceColorSpace(pdev), nullptr, 0);
  // One array serves both kinds of device: a grey one takes the first byte, the others all three.
  const BYTE black[3] = {0, 0, 0};
  WriteXLSetBrushSource(pdev, black, 0, 0, 0, 0, FALSE);

  const SeparatorPageText& banner = rows[end_page ? kBannerEnd : kBannerStart];
  const std::u16string banner_text = banner.szLabel;
  LONG width = 0;
  // The banner's height is passed both as `base` and as `y`, so its baseline lies two heights
  // below the top of the page. A banner 3000 wide in a box of 4800 starts at x = 900.
  if (!FitFont(font, dc, FromAnsi(banner.szFaceName, sizeof banner.szFaceName), LONG(banner.dwPointSize), dpi,
               &banner_text, 1, 0, box_width, &width) ||
      !DrawStringOutlines(pdev, dc, reinterpret_cast<LPCWSTR>(banner_text.c_str()), font.height(),
                          (box_width - width) / 2, font.height()))
    return 0;

  const DevDMode& settings = pdev->DevMode.DevDMode;
  const DeviceModel* model = ModuleDeviceModel();
  WCHAR host_units[kHostNameUnits] = {};
  std::memcpy(host_units, settings.szHostName, sizeof host_units);  // unaligned, maybe unterminated
  std::u16string host(host_units, kHostNameUnits);
  // Without a NUL, find gives npos and min keeps all 17 units.
  host.resize(std::min(host.find(u'\0'), host.size()));
  // All five texts take part in the fitting below, the sheet count too, even on a start page where
  // it is not drawn. Without a device model the optional rows are shown.
  const std::u16string lines[5] = {
      Line(rows[kUserRow], UserName(), true),
      Line(rows[kHostRow], host, model == nullptr || model->nSeparatorHostName != 0),
      Line(rows[kAccessRow], FromAnsi(settings.szAccessNumber, sizeof settings.szAccessNumber),
           model == nullptr || model->nSeparatorAccessNum != 0),
      Line(rows[kSheetRow], Number(SheetsPrinted(pdev)), true),
      pdev->szPrinterName,
  };
  const SeparatorPageText& line_row = rows[kUserRow];
  // The user row's face and size set the font of every line. The left indent is passed as the
  // margin, so the widest line still ends inside the box.
  if (!FitFont(font, dc, FromAnsi(line_row.szFaceName, sizeof line_row.szFaceName), LONG(line_row.dwPointSize),
               dpi, lines, 5, kLineLeft, box_width, &width))
    return 0;
  // With a box 6600 high and g = 100 the rows start at 2200, 2300, 2400 and 2500 and the printer
  // name at 6400, its baseline one line above the bottom edge.
  const LONG g = font.height(), top = box_height / 3;
  const struct {
    int line;
    LONG y;
  } placed[] = {{0, top}, {1, top + g}, {2, top + 2 * g}, {3, top + 3 * g}, {4, box_height - 2 * g}};
  for (const auto& p : placed) {
    if (p.line == 3 && !end_page) continue;
    if (!DrawStringOutlines(pdev, dc, reinterpret_cast<LPCWSTR>(lines[p.line].c_str()), g, kLineLeft, p.y))
      return 0;
  }
  return 1;
}

}  // namespace

int DrawSeparatorPage(PDEV* pdev, LONG box_width, LONG box_height, BOOL end_page) {
  if (pdev == nullptr) return 0;
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return 0;
  // The font object lives inside DrawPage, so the DC has its own font back before it is released.
  const int result = DrawPage(pdev, dc, box_width, box_height, end_page != FALSE);
  ReleaseDC(nullptr, dc);
  return result;
}
