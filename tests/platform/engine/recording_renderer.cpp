// A renderer module for the graphics host's tests: it exports the hook table
// and the printer interface's DrvDocumentEvent, records every call with the
// engine objects it was given (as the host's callbacks enumerate them), and
// writes a line per page to the spooler so the job has content.
#include <cstdio>
#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/export.h>

#include "stub_renderer.h"

namespace {

// Stands in for a printer's renderer and its printer interface, and turns the calls it gets into
// text lines in one list shared by the module. QueryFunctionTblPtr hands out the hooks; EnablePDEV
// allocates a Pdev whose pointer comes back as the device handle in later hooks, EnableSurface
// gives it a surface, and DisablePDEV frees it last. The drawing hooks paint nothing but call back
// into the engine to spell out paths, clips, brushes and glyphs. StartDoc and SendPage also write
// to the printer. Tests read the list with RecordedCalls and empty it with ClearRecordedCalls.
std::vector<std::string> log_lines;
// State of one enabled device. During a reset two of these exist side by side, so nothing about a
// device may be kept in globals.
struct Pdev {
  HANDLE printer;
  HDEV dev;
  // Null until EnableSurface runs; DisableSurface deletes what it names.
  HSURF surface;
};
// The tests spell these numbers out in their expected clip lines, so both have to change together.
constexpr LONG kWidth = 4800, kHeight = 6600;

// Two lower-case digits a byte, without separators: 0x0a, 0xff gives "0aff". The buffer has room
// for the two digits and the terminator.
std::string Hex(const BYTE* p, size_t n) {
  std::string s;
  char b[3];
  for (size_t i = 0; i < n; ++i) std::snprintf(b, sizeof b, "%02x", p[i]), s += b;
  return s;
}

// Each batch becomes one pair of braces with its flags in decimal and its points in sixteenths of
// a pixel, so the text also shows how the engine split the path.
std::string PathText(PATHOBJ* path) {
  std::string s = "path=";
  PATHDATA data;
  PATHOBJ_vEnumStart(path);
  BOOL more;
  // The last batch arrives together with FALSE, so it has to be written out before the result is
  // tested; a plain while loop would lose it.
  do {
    more = PATHOBJ_bEnum(path, &data);
    s += "{" + std::to_string(data.flags) + ":";
    for (ULONG i = 0; i < data.count; ++i)
      s += (i ? " " : "") + std::to_string(data.pptfx[i].x) + "," + std::to_string(data.pptfx[i].y);
    s += "}";
  } while (more);
  return s;
}

// The clip is read without a null check, so the host has to pass one even for an unclipped page.
// Such a page gives "clip=0" and the full page rectangle.
std::string ClipText(CLIPOBJ* clip) {
  std::string s = " clip=" + std::to_string(clip->iDComplexity) + "[";
  CLIPOBJ_cEnumStart(clip, FALSE, CT_RECTANGLES, CD_RIGHTDOWN, 0);
  // Room for just two rectangles, so that a region of three already takes a second round of the
  // enumeration.
  struct {
    ULONG c;
    RECTL r[2];
  } batch;
  BOOL more;
  do {
    more = CLIPOBJ_bEnum(clip, sizeof batch, reinterpret_cast<ULONG*>(&batch));
    for (ULONG i = 0; i < batch.c; ++i)
      s += std::to_string(batch.r[i].left) + "," + std::to_string(batch.r[i].top) + "," +
           std::to_string(batch.r[i].right) + "," + std::to_string(batch.r[i].bottom) + ";";
  } while (more);
  return s + "]";
}

// A solid brush is written as its colour. For a patterned one, asking for the realised brush can
// make the engine call RealizeBrush, whose own line then lands in the log before the line being
// built here.
std::string BrushText(BRUSHOBJ* brush) {
  char b[32];
  // All bits set marks a brush that has no single colour.
  if (brush->iSolidColor != 0xFFFFFFFF) {
    std::snprintf(b, sizeof b, " brush=%06x", brush->iSolidColor);
    return b;
  }
  auto* realised = static_cast<const char*>(BRUSHOBJ_pvGetRbrush(brush));
  return std::string(" brush=") + (realised ? realised : "unrealised");
}

void Add(std::string line) { log_lines.push_back(std::move(line)); }


// The returned pointer is the module's own Pdev. It belongs to the module, and DisablePDEV has to
// release it.
DHPDEV EnablePDEV(DEVMODEW*, LPWSTR, ULONG patterns, HSURF* pattern_surfaces, ULONG caps_size, ULONG* caps,
                  ULONG info_size, DEVINFO* info, HDEV dev, LPWSTR, HANDLE printer) {
  Add("DrvEnablePDEV caps=" + std::to_string(caps_size) + " info=" + std::to_string(info_size) +
      " patterns=" + std::to_string(patterns));
  vx_test::AnswerPrinterEnable(caps, info, patterns, pattern_surfaces, kWidth, kHeight);
  // Set after the shared helper has filled the structure, so these values stand whatever it wrote.
  info->flGraphicsCaps = GCAPS_BEZIERS | GCAPS_ALTERNATEFILL | GCAPS_WINDINGFILL;
  // Has to agree with QueryFont, which answers for faces 1 and 2.
  info->cFonts = 2;
  return reinterpret_cast<DHPDEV>(new Pdev{printer, dev, nullptr});
}
// Logs 1 when the engine's handle is the one EnablePDEV was given, which EnableSurface relies on
// later.
void CompletePDEV(DHPDEV pdev, HDEV dev) {
  Add(std::string("DrvCompletePDEV same-dev=") + (reinterpret_cast<Pdev*>(pdev)->dev == dev ? "1" : "0"));
}
HSURF EnableSurface(DHPDEV pdev) {
  auto* p = reinterpret_cast<Pdev*>(pdev);
  p->surface = EngCreateDeviceSurface(reinterpret_cast<DHSURF>(pdev), SIZEL{kWidth, kHeight}, BMF_24BPP);
  // The flags choose which drawing calls come to this module. For a hook left out here the engine
  // uses its own routine, even if the table lists the function.
  EngAssociateSurface(p->surface, p->dev, HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT | HOOK_STROKEPATH |
                                              HOOK_FILLPATH | HOOK_STROKEANDFILLPATH | HOOK_LINETO);
  Add("DrvEnableSurface");
  return p->surface;
}
// Needs the Pdev to find the surface, so it has to run before DisablePDEV.
void DisableSurface(DHPDEV pdev) {
  Add("DrvDisableSurface");
  EngDeleteSurface(reinterpret_cast<Pdev*>(pdev)->surface);
}
// The device handle is dead after this, and so is the dhpdev of surfaces made for it.
void DisablePDEV(DHPDEV pdev) {
  Add("DrvDisablePDEV");
  delete reinterpret_cast<Pdev*>(pdev);
}
// There is no state to carry from the old device to the new one; TRUE lets the reset go on.
BOOL ResetPDEV(DHPDEV, DHPDEV) {
  Add("DrvResetPDEV");
  return TRUE;
}
// Finds the printer through the surface's device handle, so it works for surfaces that belong to a
// Pdev. The terminator is not counted: "DOC\n" sends four bytes.
void Write(SURFOBJ* so, const char* text) {
  DWORD written = 0;
  WritePrinter(reinterpret_cast<Pdev*>(so->dhpdev)->printer, const_cast<char*>(text),
               static_cast<DWORD>(std::string(text).size()), &written);
}
BOOL StartDoc(SURFOBJ* so, LPWSTR name, DWORD job) {
  // The name is narrowed one unit at a time, which keeps ASCII names such as "Report" intact.
  Add("DrvStartDoc name=" + std::string(name, name + std::char_traits<char16_t>::length(name)) +
      " job=" + std::to_string(job));
  Write(so, "DOC\n");
  return TRUE;
}
BOOL StartPage(SURFOBJ*) {
  Add("DrvStartPage");
  return TRUE;
}
BOOL SendPage(SURFOBJ* so) {
  Add("DrvSendPage");
  Write(so, "PAGE\n");
  return TRUE;
}
// Flags are 0 for a document that ended normally and 1 for an aborted one.
BOOL EndDoc(SURFOBJ*, FLONG flags) {
  Add("DrvEndDoc flags=" + std::to_string(flags));
  return TRUE;
}
// Returns 1 for whatever escape is asked, so a test can tell that the answer came from here.
ULONG Escape(SURFOBJ*, ULONG escape, ULONG in_size, PVOID, ULONG, PVOID) {
  Add("DrvEscape " + std::to_string(escape) + " in=" + std::to_string(in_size));
  return 1;
}
// Logs the pattern after colour translation and leaves a small text as the realised brush, which
// BrushText later prints in place of a colour.
BOOL RealizeBrush(BRUSHOBJ* brush, SURFOBJ*, SURFOBJ* pattern, SURFOBJ*, XLATEOBJ* xlate, ULONG hatch) {
  std::string pixels;
  for (LONG y = 0; y < pattern->sizlBitmap.cy; ++y) {
    // Stepping by lDelta from pvScan0 goes down the image even when the rows are stored bottom-up
    // and the step is negative.
    const BYTE* row = static_cast<const BYTE*>(pattern->pvScan0) + y * pattern->lDelta;
    // In a one-bit pattern the leftmost pixel is the highest bit: x = 9 reads byte 1 shifted right
    // by 6.
    for (LONG x = 0; x < pattern->sizlBitmap.cx; ++x) {
      // A hatch's one-bit index, or a 24-bit pixel's value (blue lowest).
      const ULONG value = pattern->iBitmapFormat == BMF_1BPP
                              ? ULONG(row[x / 8] >> (7 - x % 8)) & 1
                              : ULONG(row[x * 3]) | ULONG(row[x * 3 + 1]) << 8 | ULONG(row[x * 3 + 2]) << 16;
      char b[8];
      std::snprintf(b, sizeof b, "%06x", XLATEOBJ_iXlate(xlate, value));
      pixels += (x || y ? " " : "") + std::string(b);
    }
  }
  Add("DrvRealizeBrush hatch=" + std::to_string(hatch) + " size=" + std::to_string(pattern->sizlBitmap.cx) + "x" +
      std::to_string(pattern->sizlBitmap.cy) + " pixels=" + pixels);
  const std::string tag = "realised-" + std::to_string(hatch);
  // The memory belongs to the engine and lives with the brush, so it is not freed here. The extra
  // byte is for the terminator.
  char* rb = static_cast<char*>(BRUSHOBJ_pvAllocRbrush(brush, static_cast<ULONG>(tag.size() + 1)));
  std::snprintf(rb, tag.size() + 1, "%s", tag.c_str());
  return TRUE;
}
// The width is a union: geometric lines hold a float and cosmetic ones an integer, so the flag
// decides which member is read.
BOOL StrokePath(SURFOBJ*, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ*, BRUSHOBJ* brush, POINTL*, LINEATTRS* line, MIX) {
  Add("DrvStrokePath " + PathText(path) + ClipText(clip) + BrushText(brush) +
      " width=" + std::to_string(line->fl & LA_GEOMETRIC ? static_cast<int>(line->elWidth.e) : line->elWidth.l));
  return TRUE;
}
// The mode tells the fill rules apart: 1 is alternate, 2 is winding.
BOOL FillPath(SURFOBJ*, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL*, MIX, FLONG options) {
  Add("DrvFillPath " + PathText(path) + ClipText(clip) + BrushText(brush) + " mode=" + std::to_string(options));
  return TRUE;
}
// The stroke brush is written before the fill brush; the order is what tells them apart in the
// line.
BOOL StrokeAndFillPath(SURFOBJ*, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ*, BRUSHOBJ* stroke, LINEATTRS*,
                       BRUSHOBJ* fill, POINTL*, MIX, FLONG) {
  Add("DrvStrokeAndFillPath " + PathText(path) + ClipText(clip) + BrushText(stroke) + BrushText(fill));
  return TRUE;
}
// Unlike path points, these ends are whole pixels.
BOOL LineTo(SURFOBJ*, CLIPOBJ* clip, BRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2, RECTL*, MIX) {
  Add("DrvLineTo " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
      std::to_string(y2) + ClipText(clip) + BrushText(brush));
  return TRUE;
}
// The family name of a font's IFIMETRICS, its characters below 0x80.
std::string FamilyText(FONTOBJ* font) {
  const IFIMETRICS* ifi = FONTOBJ_pifi(font);
  // Without metrics the name stays empty, so the font line is still written.
  if (ifi == nullptr) return "";
  // The name is given as an offset in bytes from the start of the metrics, hence the step through
  // a BYTE pointer.
  const auto* name = reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFamilyName);
  std::string out;
  for (; *name; ++name) out += *name < 0x80 ? char(*name) : '?';
  return out;
}
// One call leaves several lines: the text itself, its font, then one for each glyph. Tests look
// them up by their different prefixes.
BOOL TextOut(SURFOBJ*, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL*, RECTL*, BRUSHOBJ* fore, BRUSHOBJ*,
             POINTL*, MIX) {
  ULONG file_size = 0;
  FONTOBJ_pvTrueTypeFontFile(font, &file_size);
  Add("DrvTextOut glyphs=" + std::to_string(text->cGlyphs) + " file=" + std::to_string(file_size) + ClipText(clip) +
      BrushText(fore));
  const IFIMETRICS* ifi = FONTOBJ_pifi(font);
  // The shift brings the two simulation flags down to the lowest bits: 1 is bold, 2 italic, 3
  // both.
  Add("font uniq=" + std::to_string(font->iUniq) + " cp=" + std::to_string(STROBJ_dwGetCodePage(text)) +
      " charset=" + std::to_string(ifi ? ifi->jWinCharSet : 0) + " sel=" + std::to_string(ifi ? ifi->fsSelection : 0) +
      " sim=" + std::to_string((font->flFontType & (FO_SIM_BOLD | FO_SIM_ITALIC)) >> 13) +
      " family=" + FamilyText(font));
  ULONG count = 0;
  GLYPHPOS* glyphs = nullptr;
  STROBJ_vEnumStart(text);
  STROBJ_bEnum(text, &count, &glyphs);
  for (ULONG i = 0; i < count; ++i) {
    GLYPHDATA* data = nullptr;
    FONTOBJ_cGetGlyphs(font, FO_GLYPHBITS, 1, &glyphs[i].hg, reinterpret_cast<PVOID*>(&data));
    const GLYPHBITS* g = data->gdf.pgb;
    // Rows of one-bit pixels are padded to whole bytes: a glyph 10 wide and 12 high takes 2 * 12 =
    // 24 bytes.
    const size_t bytes = static_cast<size_t>((g->sizlBitmap.cx + 7) / 8 * g->sizlBitmap.cy);
    Add("glyph " + std::to_string(glyphs[i].hg) + " at=" + std::to_string(glyphs[i].ptl.x) + "," +
        std::to_string(glyphs[i].ptl.y) + " origin=" + std::to_string(g->ptlOrigin.x) + "," +
        std::to_string(g->ptlOrigin.y) + " size=" + std::to_string(g->sizlBitmap.cx) + "x" +
        std::to_string(g->sizlBitmap.cy) + " bits=" + Hex(g->aj, bytes));
  }
  return TRUE;
}
// Uses the same number as the font line, so tests can match each destroyed font with the text that
// used it.
void DestroyFont(FONTOBJ* font) { Add("DrvDestroyFont uniq=" + std::to_string(font->iUniq)); }
BOOL StretchBlt(SURFOBJ*, SURFOBJ* source, SURFOBJ*, CLIPOBJ* clip, XLATEOBJ* xlate, COLORADJUSTMENT*, POINTL*,
                RECTL* dest, RECTL*, POINTL*, ULONG) {
  std::string colours;
  // A translation without a table has no entries, so the brackets stay empty. The palette is
  // written already translated.
  for (ULONG i = 0; i < xlate->cEntries; ++i) {
    char b[8];
    std::snprintf(b, sizeof b, "%06x", XLATEOBJ_iXlate(xlate, i));
    colours += (i ? " " : "") + std::string(b);
  }
  Add("DrvStretchBlt format=" + std::to_string(source->iBitmapFormat) + " size=" +
      std::to_string(source->sizlBitmap.cx) + "x" + std::to_string(source->sizlBitmap.cy) + " dest=" +
      std::to_string(dest->left) + "," + std::to_string(dest->top) + "," + std::to_string(dest->right) + "," +
      std::to_string(dest->bottom) + ClipText(clip) + " xlate=" + std::to_string(xlate->flXlate) + "[" + colours +
      "]");
  return TRUE;
}

// Two device fonts: "Recorder Mono" regular and bold.
IFIMETRICS* QueryFont(DHPDEV, ULONG_PTR, ULONG face, ULONG_PTR* id) {
  // The name sits right behind the metrics in one block, so that an offset from the metrics can
  // reach it.
  struct Record {
    IFIMETRICS ifi;
    char16_t family[16];
  };
  // Static because the returned pointer has to outlive the call.
  static Record fonts[2];
  // Faces count from 1, so 0 gets null as well as 3.
  if (face < 1 || face > 2) return nullptr;
  Record& r = fonts[face - 1];
  r.ifi = IFIMETRICS{};
  r.ifi.cjThis = sizeof(Record);
  // Family and face name share one string, so regular and bold differ by their weight alone.
  r.ifi.dpwszFamilyName = r.ifi.dpwszFaceName = offsetof(Record, family);
  r.ifi.usWinWeight = face == 1 ? 400 : 700;
  std::u16string name = u"Recorder Mono";
  // Copies 13 characters without a terminator; the static record was zeroed at the start, and the
  // rest of its 16 places stay zero.
  name.copy(r.family, name.size());
  *id = face;
  return &r.ifi;
}

// The casts drop the signatures, so the compiler cannot notice a function that does not fit its
// index.
const DRVFN table[] = {
    {INDEX_DrvQueryFont, reinterpret_cast<PFN>(QueryFont)},
    {INDEX_DrvEnablePDEV, reinterpret_cast<PFN>(EnablePDEV)},
    {INDEX_DrvCompletePDEV, reinterpret_cast<PFN>(CompletePDEV)},
    {INDEX_DrvEnableSurface, reinterpret_cast<PFN>(EnableSurface)},
    {INDEX_DrvDisableSurface, reinterpret_cast<PFN>(DisableSurface)},
    {INDEX_DrvDisablePDEV, reinterpret_cast<PFN>(DisablePDEV)},
    {INDEX_DrvResetPDEV, reinterpret_cast<PFN>(ResetPDEV)},
    {INDEX_DrvStartDoc, reinterpret_cast<PFN>(StartDoc)},
    {INDEX_DrvStartPage, reinterpret_cast<PFN>(StartPage)},
    {INDEX_DrvSendPage, reinterpret_cast<PFN>(SendPage)},
    {INDEX_DrvEndDoc, reinterpret_cast<PFN>(EndDoc)},
    {INDEX_DrvEscape, reinterpret_cast<PFN>(Escape)},
    {INDEX_DrvRealizeBrush, reinterpret_cast<PFN>(RealizeBrush)},
    {INDEX_DrvStrokePath, reinterpret_cast<PFN>(StrokePath)},
    {INDEX_DrvFillPath, reinterpret_cast<PFN>(FillPath)},
    {INDEX_DrvStrokeAndFillPath, reinterpret_cast<PFN>(StrokeAndFillPath)},
    {INDEX_DrvLineTo, reinterpret_cast<PFN>(LineTo)},
    {INDEX_DrvTextOut, reinterpret_cast<PFN>(TextOut)},
    {INDEX_DrvDestroyFont, reinterpret_cast<PFN>(DestroyFont)},
    {INDEX_DrvStretchBlt, reinterpret_cast<PFN>(StretchBlt)},
};

}  // namespace

VX_EXPORT ULONG QueryFunctionTblPtr(DRVFN* out, ULONG count) {
  return vx_test::HandOutHookTable(table, sizeof table / sizeof table[0], out, count);
}

VX_EXPORT int DrvDocumentEvent(HANDLE, HDC, int event, ULONG, PVOID in, ULONG, PVOID) {
  // Left before anything is logged, so an escape shows up as its hook's line without an event
  // line.
  if (event == DOCUMENTEVENT_ESCAPE) return DOCUMENTEVENT_SUCCESS;
  std::string line = "Event " + std::to_string(event);
  if (event == DOCUMENTEVENT_STARTDOCPOST && in) line += " job=" + std::to_string(*static_cast<DWORD*>(in));
  // A refused mode returns before Add, so the attempt leaves no line. A null mode stands for the
  // defaults and passes.
  if (event == DOCUMENTEVENT_CREATEDCPRE && in) {
    const DEVMODEW* mode = static_cast<DOCEVENT_CREATEDCPRE*>(in)->pdm;
    if (mode && mode->dmCopies == 0) return DOCUMENTEVENT_FAILURE;  // as the printer interface refuses it
  }
  Add(line);
  return DOCUMENTEVENT_SUCCESS;
}

VX_EXPORT BOOL DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

// For the tests: the calls recorded so far, one per line, and a reset.
VX_EXPORT const char* RecordedCalls() { return vx_test::JoinedLines(log_lines); }
// Empties the list but leaves open devices alone, so a DC made earlier goes on logging from here.
VX_EXPORT void ClearRecordedCalls() { log_lines.clear(); }
