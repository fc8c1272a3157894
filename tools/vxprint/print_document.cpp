// Printing a parsed document: script units (1/600 inch) and font points are
// turned into the printer's pixels, and each operation drawn on the DC.
#include <cmath>
#include <cstddef>
#include <cstring>

#include <plat/event_log.h>
#include <plat/text.h>

#include "gdi_drawing.h"

namespace vxprint {

// Sends a parsed document through a printer DC as one spooler job. The path runs from opening the
// DC, through StartDoc and a StartPage and EndPage pair around each page's operations, to EndDoc;
// the first step to fail ends the job and becomes the exception's text. Coordinates stay in script
// units until an operation is drawn. The bitmap header built here describes an Image's bottom-up
// rows, with room for at least one palette entry because BITMAPINFO itself contains one, even at
// 24 bits, where the palette is empty.
std::vector<uint8_t> InfoOf(const Image& image) {
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + std::max<size_t>(1, image.palette.size()) * sizeof(RGBQUAD));
  auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
  bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi->bmiHeader.biWidth = image.width;
  bi->bmiHeader.biHeight = image.height;
  bi->bmiHeader.biPlanes = 1;
  bi->bmiHeader.biBitCount = static_cast<WORD>(image.depth);
  bi->bmiHeader.biCompression = BI_RGB;
  bi->bmiHeader.biClrUsed = static_cast<DWORD>(image.palette.size());
  for (size_t i = 0; i < image.palette.size(); ++i) bi->bmiColors[i] = image.palette[i];
  return info;
}

namespace {

// Draws one operation and returns FALSE on failure, which makes PrintOnDc abort the job. Points
// are indexed without checks because the script commands have already enforced their number for
// each kind.
BOOL Draw(HDC dc, const Op& op, const Scale& scale) {
  std::optional<std::vector<RECT>> clip;
  if (op.clip) {
    clip.emplace();
    for (const RECT& r : *op.clip) {
      const POINT a = scale(POINT{r.left, r.top}), b = scale(POINT{r.right, r.bottom});
      clip->push_back(RECT{a.x, a.y, b.x, b.y});
    }
  }
  // Set for every operation, also for one without a clip, because all operations share the same
  // DC.
  plat::print::SetClip(dc, clip);
  // A copy, since the width is changed to device pixels while the operation stays in script units.
  std::optional<plat::print::Pen> pen = op.pen;
  if (pen) pen->width = scale.Length(pen->width);
  const plat::print::Pen* p = pen ? &*pen : nullptr;
  const plat::print::Brush* b = op.brush ? &*op.brush : nullptr;
  std::vector<POINT> pts;
  for (POINT q : op.points) pts.push_back(scale(q));
  plat::print::Path path;
  switch (op.kind) {
    // A line without a pen has nothing to draw and counts as success; FALSE would abort the whole
    // job.
    case Op::Line: return p ? plat::print::DrawLine(dc, pts[0], pts[1], *p) : TRUE;
    case Op::Rect:
      // Two opposite corners become four: (10,20) and (30,40) give (10,20), (30,20), (30,40),
      // (10,40).
      path.MoveTo(pts[0]).LineTo({pts[1].x, pts[0].y}).LineTo(pts[1]).LineTo({pts[0].x, pts[1].y}).Close();
      return plat::print::DrawPath(dc, path, p, b, op.winding);
    case Op::Polygon:
      path.MoveTo(pts[0]);
      for (size_t i = 1; i < pts.size(); ++i) path.LineTo(pts[i]);
      path.Close();
      return plat::print::DrawPath(dc, path, p, b, op.winding);
    case Op::Bezier:
      path.MoveTo(pts[0]);
      // The first point is the start, and each curve then takes two control points and an end
      // point, so 7 points make two curves.
      for (size_t i = 1; i + 2 < pts.size(); i += 3) path.BezierTo(pts[i], pts[i + 1], pts[i + 2]);
      // No brush is passed, so the current brush does not fill a curve even though the operation
      // carries it.
      return plat::print::DrawPath(dc, path, p, nullptr);
    case Op::Text: {
      plat::print::Font font = op.font;
      // A point is 1/72 inch, so 12 points at 600 dpi are 100 pixels.
      font.pixels = static_cast<LONG>(std::lround(op.points_size * scale.dpi_y / 72));
      return plat::print::DrawText(dc, pts[0], op.text, font, op.textColour);
    }
    case Op::Picture: {
      const auto info = InfoOf(*op.image);
      return plat::print::DrawImage(dc, RECT{pts[0].x, pts[0].y, pts[1].x, pts[1].y},
                                    reinterpret_cast<const BITMAPINFO*>(info.data()), op.image->bits.data());
    }
    // These take the operation unscaled, together with the scale, instead of the points converted
    // above.
    case Op::Blit:
    case Op::Gradient:
    case Op::Region:
    case Op::Glyphs: return DrawWithGdi(dc, op, scale);
  }
  return FALSE;
}

// Reads the last error when called, so it must come directly after the failed step, before another
// call can replace the code.
std::string Failure(const std::string& what) {
  return what + " failed (error " + std::to_string(GetLastError()) + ")";
}

// The errors the driver reported in the event log after the first `seen`
// events, each on a line of its own.
std::string ReportedErrors(size_t seen) {
  const std::vector<plat::LoggedEvent> events = plat::LoggedEvents();
  std::string text;
  for (size_t i = seen; i < events.size(); ++i) {
    if (events[i].type != EVENTLOG_ERROR_TYPE) continue;
    for (const std::u16string& line : events[i].strings) text += "\n" + plat::ToUtf8(events[i].source) + ": " + plat::ToUtf8(line);
  }
  return text;
}

// A DEVMODE file must hold its header's two size fields and then every byte
// they claim (dmSize + dmDriverExtra): the printer DC copies that many bytes
// from the record it is handed, trusting its caller as the system's does.
void CheckDevmodeLength(const std::vector<BYTE>& devmode) {
  // dmDriverExtra is the later of the two size fields, so a file that reaches its end holds both.
  constexpr size_t kHeader = offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD);
  const std::string length = "the DEVMODE file is " + std::to_string(devmode.size()) + " bytes, ";
  if (devmode.size() < kHeader)
    throw std::runtime_error(length + "shorter than the " + std::to_string(kHeader) +
                             " bytes of its header up to dmSize and dmDriverExtra");
  WORD size = 0, extra = 0;
  // The fields are copied out rather than read through a DEVMODEW pointer, since the file may be
  // shorter than that structure.
  std::memcpy(&size, devmode.data() + offsetof(DEVMODEW, dmSize), sizeof size);
  std::memcpy(&extra, devmode.data() + offsetof(DEVMODEW, dmDriverExtra), sizeof extra);
  const size_t claimed = size_t(size) + extra;
  // Only a shortfall is refused: with dmSize 220 and dmDriverExtra 100, 300 bytes fail, while 320
  // or more pass.
  if (devmode.size() < claimed)
    throw std::runtime_error(length + "shorter than the " + std::to_string(claimed) +
                             " bytes its header claims (dmSize " + std::to_string(size) + " + dmDriverExtra " +
                             std::to_string(extra) + ")");
}

}  // namespace

DWORD PrintOnDc(HDC dc, const Document& document, const std::u16string& name) {
  const GDIINFO* gdi = plat::PrinterGdiInfo(dc);
  const Scale scale{static_cast<LONG>(gdi && gdi->ulLogPixelsX ? gdi->ulLogPixelsX : 600),
                    static_cast<LONG>(gdi && gdi->ulLogPixelsY ? gdi->ulLogPixelsY : 600)};
  // Counted before the job starts, so that a failure quotes only events logged from here on.
  const size_t events_seen = plat::LoggedEvents().size();
  DOCINFOW info{sizeof(DOCINFOW), name.c_str(), nullptr, nullptr, 0};
  const int job = StartDocW(dc, &info);
  std::string error;
  if (job <= 0) error = Failure("starting the document");
  // An error text that is not empty stops both loops and skips EndPage, so the first failure is
  // the one reported.
  for (size_t i = 0; error.empty() && i < document.pages.size(); ++i) {
    if (StartPage(dc) <= 0) error = Failure("starting page " + std::to_string(i + 1));
    for (size_t k = 0; error.empty() && k < document.pages[i].ops.size(); ++k)
      if (!Draw(dc, document.pages[i].ops[k], scale))
        error = Failure("drawing operation " + std::to_string(k + 1) + " of page " + std::to_string(i + 1));
    if (error.empty() && EndPage(dc) <= 0) error = Failure("ending page " + std::to_string(i + 1));
  }
  if (job > 0) {
    if (error.empty()) {
      if (EndDoc(dc) <= 0) error = Failure("ending the document");
    } else {
      // The error text was built before this call, so aborting cannot change the code it shows. A
      // job that never started is not aborted.
      AbortDoc(dc);
    }
  }
  if (!error.empty()) throw std::runtime_error(error + ReportedErrors(events_seen));
  return static_cast<DWORD>(job);
}

DWORD PrintDocument(const Document& document, const std::u16string& printer, const std::u16string& name,
                    const std::vector<BYTE>* devmode) {
  // Must come before the DC is made, because the record's claimed length is relied on there.
  if (devmode != nullptr) CheckDevmodeLength(*devmode);
  const auto* mode = devmode != nullptr ? reinterpret_cast<const DEVMODEW*>(devmode->data()) : nullptr;
  HDC dc = plat::CreatePrinterDC(printer.c_str(), mode);
  if (!dc && GetLastError() == ERROR_INVALID_PRINTER_NAME)
    throw std::runtime_error("no such printer: " + plat::ToUtf8(printer));
  if (!dc) throw std::runtime_error(Failure("opening the printer"));
  try {
    const DWORD job = PrintOnDc(dc, document, name);
    plat::DeletePrinterDC(dc);
    return job;
  } catch (...) {
    // The DC is deleted on this path too, since PrintOnDc reports failures by throwing and leaves
    // the DC to its caller.
    plat::DeletePrinterDC(dc);
    throw;
  }
}

}  // namespace vxprint
