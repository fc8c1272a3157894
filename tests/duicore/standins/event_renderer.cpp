// A renderer for the printer interface's document-event tests. It keeps one
// PDEV template that the test fills through vx/pdev.h, answers ESC_GETPDEV
// with a copy of it, serves the other private escapes as the renderer does
// (the job identifier, date, discard flag and form file go into the
// template), and records every hook and escape in order: an escape with its
// input size, its input bytes in hexadecimal and its answer. A form file it
// accepts is owned here: the job end writes "CAPTURED" at its position and
// closes it. Pages write a line to the spooler unless the job was discarded.
// Text and strokes are recorded too: the text with its colour and its glyph
// positions, a stroke with its colour, width and points.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/export.h>
#include <vx/pdev.h>
#include <vx/private_escapes.h>

#include "stub_renderer.h"

namespace {

std::vector<std::string> log_lines;
PDEV pdev_storage{};
PDEV* const pdev_template = &pdev_storage;
struct Settings {
  bool refuse_pdev = false;       // ESC_GETPDEV answers 0
  bool refuse_form_file = false;  // ESC_SETFORMFILE answers 0
  DWORD discard_after_start = 0;  // the discard flag ESC_QUERYDISCARDJOB reports
} settings;
bool refuse_text = false;          // DrvTextOut answers FALSE

struct Device {
  HANDLE printer;
  HDEV dev;
  HSURF surface;
};
constexpr LONG kWidth = 4800, kHeight = 6600;

std::string Hex(const void* data, size_t size) {
  std::string s;
  char b[3];
  for (size_t i = 0; i < size; ++i) std::snprintf(b, sizeof b, "%02x", static_cast<const BYTE*>(data)[i]), s += b;
  return s;
}

void Add(std::string line) { log_lines.push_back(std::move(line)); }

bool HoldsFormFile() {
  return pdev_template->hFormFile != nullptr && pdev_template->hFormFile != INVALID_HANDLE_VALUE;
}

ULONG Serve(ULONG code, ULONG in_size, const BYTE* in, ULONG out_size, BYTE* out, std::string& note) {
  namespace e = vx::escape;
  switch (code) {
    case e::kGetPdev:
      if (settings.refuse_pdev || !out || out_size < sizeof(PDEV)) return 0;
      std::memcpy(out, pdev_template, sizeof(PDEV));
      return 1;
    case e::kSetJobId:
      if (in_size < e::kJobIdBytes) return 0;
      std::memcpy(pdev_template->szDriverJobId, in, e::kJobIdBytes);
      pdev_template->szDriverJobId[e::kJobIdBytes - 1] = 0;
      return 1;
    case e::kSetDateStamp:
      if (in_size < e::kDateStampBytes) return 0;
      std::memcpy(pdev_template->szDateStamp, in, e::kDateStampBytes);
      return 1;
    case e::kSetFormFile: {
      if (in_size < e::kFormFileBytes) return 0;
      HANDLE file;
      std::memcpy(&file, in, sizeof file);
      note = " at=" + std::to_string(SetFilePointer(file, 0, nullptr, FILE_CURRENT)) +
             " handle=" + std::to_string(reinterpret_cast<uintptr_t>(file));
      if (settings.refuse_form_file || HoldsFormFile()) return 0;
      pdev_template->hFormFile = file;
      return 1;
    }
    case e::kDiscardJob: pdev_template->dwDiscardJob = 1; return 1;
    case e::kQueryDiscardJob:
      if (!out || out_size < e::kDiscardFlagBytes) return 0;
      pdev_template->dwDiscardJob |= settings.discard_after_start;
      std::memcpy(out, &pdev_template->dwDiscardJob, sizeof(DWORD));
      return 1;
    case e::kWatermarkMode: return in_size >= e::kWatermarkModeBytes;
    case e::kSetUserAuth: return in_size >= e::kUserAuthBytes;
    case e::kSetPrivateDevMode: return in_size >= e::kPrivateDevModeBytes;
    case e::kSetDeviceOptions: return in_size >= e::kDeviceOptionsBytes;
    default: return 0;
  }
}

ULONG Escape(SURFOBJ*, ULONG code, ULONG in_size, PVOID in, ULONG out_size, PVOID out) {
  std::string note;
  const ULONG result = Serve(code, in_size, static_cast<const BYTE*>(in), out_size, static_cast<BYTE*>(out), note);
  char head[64];
  std::snprintf(head, sizeof head, "Escape %05lx in=%lu", static_cast<unsigned long>(code),
                static_cast<unsigned long>(in_size));
  Add(std::string(head) + " data=" + (in ? Hex(in, in_size) : "") + " result=" + std::to_string(result) + note);
  return result;
}

DHPDEV EnablePDEV(DEVMODEW*, LPWSTR, ULONG patterns, HSURF* pattern_surfaces, ULONG, ULONG* caps, ULONG,
                  DEVINFO* info, HDEV dev, LPWSTR, HANDLE printer) {
  Add("DrvEnablePDEV");
  vx_test::AnswerPrinterEnable(caps, info, patterns, pattern_surfaces, kWidth, kHeight);
  return reinterpret_cast<DHPDEV>(new Device{printer, dev, nullptr});
}
void CompletePDEV(DHPDEV, HDEV) {}
HSURF EnableSurface(DHPDEV pdev) {
  auto* d = reinterpret_cast<Device*>(pdev);
  d->surface = EngCreateDeviceSurface(reinterpret_cast<DHSURF>(pdev), SIZEL{kWidth, kHeight}, BMF_24BPP);
  EngAssociateSurface(d->surface, d->dev, HOOK_TEXTOUT | HOOK_STROKEPATH);  // the hooks it records
  return d->surface;
}
void DisableSurface(DHPDEV pdev) { EngDeleteSurface(reinterpret_cast<Device*>(pdev)->surface); }
void DisablePDEV(DHPDEV pdev) {
  Add("DrvDisablePDEV");
  delete reinterpret_cast<Device*>(pdev);
}
BOOL ResetPDEV(DHPDEV, DHPDEV) { return TRUE; }

std::string Colour(const BRUSHOBJ* brush) {
  char b[16];
  std::snprintf(b, sizeof b, "%06lx", static_cast<unsigned long>(brush ? brush->iSolidColor & 0xFFFFFF : 0));
  return b;
}

// "DrvTextOut text=<UTF-8> colour=<hex> glyphs=x,y;x,y;..."
BOOL TextOut(SURFOBJ*, STROBJ* str, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ* fore, BRUSHOBJ*, POINTL*, MIX) {
  std::string text;
  for (ULONG i = 0; str->pwszOrg && i < str->cGlyphs; ++i) {
    const char16_t c = str->pwszOrg[i];
    if (c < 0x80) text += static_cast<char>(c);
    else if (c < 0x800) text += static_cast<char>(0xC0 | c >> 6), text += static_cast<char>(0x80 | (c & 0x3F));
    else
      text += static_cast<char>(0xE0 | c >> 12), text += static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          text += static_cast<char>(0x80 | (c & 0x3F));
  }
  std::string glyphs;
  for (ULONG i = 0; i < str->cGlyphs; ++i)
    glyphs += std::to_string(str->pgp[i].ptl.x) + "," + std::to_string(str->pgp[i].ptl.y) + ";";
  Add("DrvTextOut text=" + text + " colour=" + Colour(fore) + " glyphs=" + glyphs);
  return refuse_text ? FALSE : TRUE;
}

// "DrvStrokePath colour=<hex> width=<n> points=x,y;x,y;..." in whole pixels.
BOOL StrokePath(SURFOBJ*, PATHOBJ* path, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ* brush, POINTL*, LINEATTRS* line, MIX) {
  std::string points;
  PATHOBJ_vEnumStart(path);
  PATHDATA data{};
  BOOL more;
  do {
    more = PATHOBJ_bEnum(path, &data);
    for (ULONG i = 0; i < data.count; ++i)
      points += std::to_string(data.pptfx[i].x / 16) + "," + std::to_string(data.pptfx[i].y / 16) + ";";
  } while (more);
  const long width = (line->fl & LA_GEOMETRIC) ? std::lround(line->elWidth.e) : line->elWidth.l;
  Add("DrvStrokePath colour=" + Colour(brush) + " width=" + std::to_string(width) + " points=" + points);
  return TRUE;
}
void Write(SURFOBJ* so, const char* text) {
  if (pdev_template->dwDiscardJob) return;
  DWORD written = 0;
  WritePrinter(reinterpret_cast<Device*>(so->dhpdev)->printer, const_cast<char*>(text),
               static_cast<DWORD>(std::strlen(text)), &written);
}
BOOL StartDoc(SURFOBJ* so, LPWSTR, DWORD job) {
  Add("DrvStartDoc");
  pdev_template->dwJobId = job;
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
BOOL EndDoc(SURFOBJ*, FLONG) {
  Add("DrvEndDoc");
  if (HoldsFormFile()) {
    DWORD written = 0;
    WriteFile(pdev_template->hFormFile, "CAPTURED", 8, &written, nullptr);
    CloseHandle(pdev_template->hFormFile);
  }
  pdev_template->hFormFile = INVALID_HANDLE_VALUE;
  pdev_template->dwDiscardJob = 0;
  return TRUE;
}

const DRVFN table[] = {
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
    {INDEX_DrvTextOut, reinterpret_cast<PFN>(TextOut)},
    {INDEX_DrvStrokePath, reinterpret_cast<PFN>(StrokePath)},
};

}  // namespace

VX_EXPORT ULONG QueryFunctionTblPtr(DRVFN* out, ULONG count) {
  return vx_test::HandOutHookTable(table, sizeof table / sizeof table[0], out, count);
}

VX_EXPORT BOOL DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

// For the tests: the PDEV template, the settings, the recorded lines (one
// per line) and a reset of the record.
VX_EXPORT PDEV* RecorderPdev() { return pdev_template; }
VX_EXPORT void RecorderSettings(BOOL refuse_pdev, BOOL refuse_form_file, DWORD discard_after_start) {
  settings = {refuse_pdev != FALSE, refuse_form_file != FALSE, discard_after_start};
}
VX_EXPORT void RecorderRefuseText(BOOL refuse) { refuse_text = refuse != FALSE; }
VX_EXPORT const char* RecordedCalls() { return vx_test::JoinedLines(log_lines); }
VX_EXPORT void ClearRecordedCalls() { log_lines.clear(); }
