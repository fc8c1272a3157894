// A printer DC: the renderer module and its hooks, the PDEV and surface it
// made, the spooler handle, the printer interface module's document events,
// the clip of the drawing and the fonts realised for it.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include <plat/printdc.h>

#include "fonts.h"
#include "objects.h"

namespace plat::engine {

struct Renderer {
  HMODULE module = nullptr;
  std::map<ULONG, PFN> hooks;
  template <typename F>
  F Hook(ULONG index) const {
    auto it = hooks.find(index);
    return it == hooks.end() ? nullptr : reinterpret_cast<F>(it->second);
  }
};

// Loads the module at `path` and reads its hook table; false with the last
// error set when the module or QueryFunctionTblPtr is missing or refuses.
bool LoadRenderer(const std::u16string& path, Renderer& renderer);
void FreeRenderer(Renderer& renderer);

// A font as the drawing calls describe it: what RealiseFont looks up.
struct FontDescription {
  std::u16string face;
  LONG pixels;
  double angle;
  bool bold, italic;
  BYTE charSet;
  auto operator<=>(const FontDescription&) const = default;
};

struct PrinterDc {
  HDC handle = nullptr;
  std::u16string name, port, driverName;
  HANDLE printer = nullptr;
  Renderer renderer;
  HMODULE ui = nullptr;
  PFN_DrvDocumentEvent documentEvent = nullptr;
  std::vector<BYTE> devmode;
  DHPDEV pdev = nullptr;
  HSURF surface = nullptr;
  SURFOBJ* so = nullptr;
  GDIINFO gdiInfo{};
  DEVINFO devInfo{};
  HSURF patterns[HS_DDI_MAX]{};
  DWORD job = 0;
  bool inDoc = false, inPage = false;
  std::optional<std::vector<RECT>> clip;
  std::map<FontRequest, std::unique_ptr<FontImpl>> fonts;  // realisations, kept until delete or reset
  // The realisation each font description asked for led to, so that text in
  // a font drawn before skips the face lookup; forgotten with `fonts`.
  std::map<FontDescription, FontImpl*> realisedFor;
};

PrinterDc* FindPrinterDc(HDC dc);
// The DC's realisation of `font`, made on first use; null with
// ERROR_FILE_NOT_FOUND when no installed face can be read for it.
FontImpl* RealiseFont(PrinterDc& dc, const print::Font& font);
// DrvDestroyFont for every realisation of the DC, which then forgets them.
void DestroyFonts(PrinterDc& dc);
// The gdi area's device output of a printer DC.
std::shared_ptr<DeviceOutput> MakePrinterOutput(PrinterDc& dc);
// Ends the document if one is open, disables the renderer and forgets the DC;
// its gdi DC is deleted by the caller.
BOOL ClosePrinterDc(HDC dc);
// Sends a document event to the printer interface module; success when it has none.
int SendDocumentEvent(PrinterDc& dc, int event, ULONG in_size, PVOID in, ULONG out_size = 0, PVOID out = nullptr);

}  // namespace plat::engine
