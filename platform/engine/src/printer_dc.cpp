// Printer DCs: creation loads the renderer and enables its PDEV and surface;
// the document calls drive its hooks in the platform's order with the printer
// interface's document events around them; deletion disables both.
#include <cstring>

#include <plat/bound_export.h>
#include <plat/devmode_rule.h>
#include <plat/kernel.h>
#include <plat/winspool.h>

#include "printer.h"

namespace plat::engine {
namespace {

// Keeps the printer DCs and drives the renderer, the spooler and the printer interface module for
// them. CreatePrinterDC opens the printer, loads both modules, enables the PDEV and surface, and
// only then makes the gdi handle under which the table owns the DC. The document calls look the DC
// up by that handle and are held in order by its `inDoc` and `inPage` flags. ClosePrinterDc aborts
// an open document before Release takes everything down, while ResetDCW swaps the PDEV under an
// unchanged handle.
std::map<HDC, std::unique_ptr<PrinterDc>>& Table() {
  static std::map<HDC, std::unique_ptr<PrinterDc>> table;
  return table;
}

// A copy of a DEVMODE the platform accepts (plat/devmode_rule.h); false with
// ERROR_INVALID_PARAMETER for one whose sizes are out of bounds, which is
// then never read past its fixed fields.
bool CopyDevMode(const DEVMODEW* mode, std::vector<BYTE>& out) {
  size_t total = 0;
  if (!DevModeAcceptable(mode, &total)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const auto* bytes = reinterpret_cast<const BYTE*>(mode);
  out.assign(bytes, bytes + total);
  return true;
}

// Asks for the size first, then for the data; an empty result means failure. The strings of the
// record lie in the same buffer, so it has to outlive every pointer taken from the record.
template <typename Info>
std::vector<BYTE> Query(HANDLE printer, DWORD level, bool driver) {
  DWORD needed = 0;
  if (driver) GetPrinterDriverW(printer, nullptr, level, nullptr, 0, &needed);
  else GetPrinterW(printer, level, nullptr, 0, &needed);
  // At least one whole record, so that the caller's cast stays within the buffer even when a
  // smaller size is reported.
  std::vector<BYTE> buffer(std::max<DWORD>(needed, sizeof(Info)));
  const BOOL ok = driver ? GetPrinterDriverW(printer, nullptr, level, buffer.data(), needed, &needed)
                         : GetPrinterW(printer, level, buffer.data(), needed, &needed);
  if (!ok) buffer.clear();
  return buffer;
}

// The printer interface module, when it is there and exports DrvDocumentEvent.
void LoadInterface(PrinterDc& dc, const DRIVER_INFO_2W& driver) {
  if (!driver.pConfigFile || !*driver.pConfigFile) return;
  dc.ui = LoadLibraryW(driver.pConfigFile);
  if (!dc.ui) return;
  dc.documentEvent = BoundExport<PFN_DrvDocumentEvent>(dc.ui, "DrvDocumentEvent");
  // `ui` stays set only together with `documentEvent`. A printer without the module still works,
  // since SendDocumentEvent then reports success.
  if (!dc.documentEvent) {
    FreeLibrary(dc.ui);
    dc.ui = nullptr;
  }
}

// Fills the DC step by step and cleans nothing up on failure; CreatePrinterDC calls Release for
// whatever was opened by then.
bool OpenDevice(PrinterDc& dc, const DEVMODEW* mode) {
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
  if (!OpenPrinterW(dc.name.c_str(), &dc.printer, &defaults)) return false;
  auto info2 = Query<PRINTER_INFO_2W>(dc.printer, 2, false);
  auto driver = Query<DRIVER_INFO_2W>(dc.printer, 2, true);
  if (info2.empty() || driver.empty()) return false;
  const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(info2.data());
  const auto* d = reinterpret_cast<const DRIVER_INFO_2W*>(driver.data());
  dc.port = p->pPortName ? p->pPortName : u"";
  dc.driverName = d->pName ? d->pName : u"";
  // The caller's DEVMODE wins over the printer's default. With neither, `devmode` stays empty and
  // Devmode gives null.
  const DEVMODEW* chosen = mode ? mode : p->pDevMode;
  if (chosen && !CopyDevMode(chosen, dc.devmode)) return false;
  LoadInterface(dc, *d);
  return LoadRenderer(d->pDriverPath ? d->pDriverPath : u"", dc.renderer);
}

DEVMODEW* Devmode(PrinterDc& dc) {
  return dc.devmode.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(dc.devmode.data());
}

// Lets the interface module see and replace the DEVMODE; false when it refuses.
bool CreateDcPre(PrinterDc& dc) {
  DOCEVENT_CREATEDCPRE pre{dc.driverName.data(), dc.name.data(), Devmode(dc), FALSE};
  // Stays null when there is no interface module, and the DEVMODE chosen by OpenDevice is then
  // kept.
  DEVMODEW* replaced = nullptr;
  if (SendDocumentEvent(dc, DOCUMENTEVENT_CREATEDCPRE, sizeof pre, &pre, sizeof replaced, &replaced) ==
      DOCUMENTEVENT_FAILURE)
    return false;
  return !replaced || CopyDevMode(replaced, dc.devmode);
}

// Writes the new PDEV, surface and device records straight into the DC, so a caller that still
// needs the old handles must save them first.
bool EnableRenderer(PrinterDc& dc) {
  auto enable = dc.renderer.Hook<PFN_DrvEnablePDEV>(INDEX_DrvEnablePDEV);
  auto complete = dc.renderer.Hook<PFN_DrvCompletePDEV>(INDEX_DrvCompletePDEV);
  auto surface = dc.renderer.Hook<PFN_DrvEnableSurface>(INDEX_DrvEnableSurface);
  // The renderer is given the address of the PrinterDc as its HDEV, so the object must not move
  // while the PDEV lives. The table holds it by unique_ptr, which keeps that address.
  const HDEV dev = reinterpret_cast<HDEV>(&dc);
  dc.pdev = enable(Devmode(dc), dc.port.data(), HS_DDI_MAX, dc.patterns, sizeof dc.gdiInfo,
                   reinterpret_cast<ULONG*>(&dc.gdiInfo), sizeof dc.devInfo, &dc.devInfo, dev, dc.name.data(),
                   dc.printer);
  if (!dc.pdev) return false;
  complete(dc.pdev, dev);
  dc.surface = surface(dc.pdev);
  if (!dc.surface) return false;
  dc.so = EngLockSurface(dc.surface);
  dc.so->dhpdev = dc.pdev;
  return true;
}

// Also runs on a DC that is only partly built, hence the tests. Fonts, surface and PDEV go in that
// order and before FreeRenderer, because their hooks are code in the renderer module.
void Release(PrinterDc& dc) {
  DestroyFonts(dc);
  if (dc.surface) dc.renderer.Hook<PFN_DrvDisableSurface>(INDEX_DrvDisableSurface)(dc.pdev);
  if (dc.pdev) dc.renderer.Hook<PFN_DrvDisablePDEV>(INDEX_DrvDisablePDEV)(dc.pdev);
  dc.surface = nullptr;
  dc.pdev = nullptr;
  FreeRenderer(dc.renderer);
  if (dc.ui) FreeLibrary(dc.ui);
  if (dc.printer) ClosePrinter(dc.printer);
  dc.ui = nullptr;
  dc.printer = nullptr;
}

}  // namespace

PrinterDc* FindPrinterDc(HDC dc) {
  auto it = Table().find(dc);
  if (it == Table().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second.get();
}

BOOL ClosePrinterDc(HDC handle) {
  PrinterDc* dc = FindPrinterDc(handle);
  if (!dc) return FALSE;
  // The abort needs the renderer, the printer handle and the table entry, all of which go below.
  if (dc->inDoc) AbortDoc(handle);
  SendDocumentEvent(*dc, DOCUMENTEVENT_DELETEDC, 0, nullptr);
  Release(*dc);
  Table().erase(handle);
  return TRUE;
}

int SendDocumentEvent(PrinterDc& dc, int event, ULONG in_size, PVOID in, ULONG out_size, PVOID out) {
  if (!dc.documentEvent) return DOCUMENTEVENT_SUCCESS;
  return dc.documentEvent(dc.printer, dc.handle, event, in_size, in, out_size, out);
}

}  // namespace plat::engine

using namespace plat::engine;

namespace plat {

HDC CreatePrinterDC(LPCWSTR printer, const DEVMODEW* mode) {
  if (!printer || !*printer) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
  }
  auto dc = std::make_unique<PrinterDc>();
  dc->name = printer;
  if (!OpenDevice(*dc, mode) || !CreateDcPre(*dc) || !EnableRenderer(*dc)) {
    // Read before Release, whose own calls can change the last error. A failure that set none is
    // reported as ERROR_INVALID_PARAMETER.
    const DWORD error = GetLastError();
    Release(*dc);
    SetLastError(error ? error : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  PrinterDc& ref = *dc;
  ref.handle = CreateDeviceDC(MakePrinterOutput(ref));
  // Moving the pointer leaves the object in place, so `ref` stays valid. The entry is made before
  // the event below, so the handle can already be looked up while the module handles it.
  Table()[ref.handle] = std::move(dc);
  SendDocumentEvent(ref, DOCUMENTEVENT_CREATEDCPOST, 0, nullptr);
  return ref.handle;
}

BOOL DeletePrinterDC(HDC handle) { return FindPrinterDc(handle) ? DeleteDC(handle) : FALSE; }

// The pointer leads into the DC itself: it ends with the DC, and ResetDCW rewrites the record
// behind it.
const GDIINFO* PrinterGdiInfo(HDC handle) {
  PrinterDc* dc = FindPrinterDc(handle);
  return dc ? &dc->gdiInfo : nullptr;
}
const DEVINFO* PrinterDevInfo(HDC handle) {
  PrinterDc* dc = FindPrinterDc(handle);
  return dc ? &dc->devInfo : nullptr;
}
// 0 outside a document as well as for an unknown handle, which also sets ERROR_INVALID_HANDLE.
DWORD PrinterJob(HDC handle) {
  PrinterDc* dc = FindPrinterDc(handle);
  return dc ? dc->job : 0;
}

}  // namespace plat

extern "C" {

int StartDocW(HDC handle, const DOCINFOW* info) {
  PrinterDc* dc = FindPrinterDc(handle);
  if (!dc || !info || dc->inDoc) {
    if (dc) SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  // The event carries the address of a pointer to the DOCINFOW, so its size is that of a pointer,
  // not of the record.
  const DOCINFOW* in = info;
  if (SendDocumentEvent(*dc, DOCUMENTEVENT_STARTDOC, sizeof in, &in) == DOCUMENTEVENT_FAILURE) return SP_ERROR;
  std::u16string name = info->lpszDocName ? info->lpszDocName : u"";
  DOC_INFO_1W doc{name.data(), nullptr, const_cast<LPWSTR>(u"RAW")};
  dc->job = StartDocPrinterW(dc->printer, 1, reinterpret_cast<LPBYTE>(&doc));
  if (!dc->job) return SP_ERROR;
  auto start = dc->renderer.Hook<PFN_DrvStartDoc>(INDEX_DrvStartDoc);
  // The spooler job exists by now, so a refusal by the renderer has to abort it and clear `job`. A
  // missing hook counts as consent.
  if (start && !start(dc->so, name.data(), dc->job)) {
    AbortPrinter(dc->printer);
    dc->job = 0;
    return SP_ERROR;
  }
  // Set only once both spooler and renderer have accepted; until then EndDoc and AbortDoc fail.
  dc->inDoc = true;
  DWORD job = dc->job;
  SendDocumentEvent(*dc, DOCUMENTEVENT_STARTDOCPOST, sizeof job, &job);
  return static_cast<int>(dc->job);
}

int StartPage(HDC handle) {
  PrinterDc* dc = FindPrinterDc(handle);
  // Pages do not nest, and none starts outside a document.
  if (!dc || !dc->inDoc || dc->inPage) return SP_ERROR;
  if (SendDocumentEvent(*dc, DOCUMENTEVENT_STARTPAGE, 0, nullptr) == DOCUMENTEVENT_FAILURE) return SP_ERROR;
  StartPagePrinter(dc->printer);
  auto start = dc->renderer.Hook<PFN_DrvStartPage>(INDEX_DrvStartPage);
  if (start && !start(dc->so)) return SP_ERROR;
  dc->inPage = true;
  return 1;
}

int EndPage(HDC handle) {
  PrinterDc* dc = FindPrinterDc(handle);
  if (!dc || !dc->inPage) return SP_ERROR;
  SendDocumentEvent(*dc, DOCUMENTEVENT_ENDPAGE, 0, nullptr);
  auto send = dc->renderer.Hook<PFN_DrvSendPage>(INDEX_DrvSendPage);
  dc->inPage = false;
  EndPagePrinter(dc->printer);
  if (send && !send(dc->so)) return SP_ERROR;
  return 1;
}

static int FinishDoc(PrinterDc& dc, bool abort) {
  // A page left open is finished with the document, but simply dropped on an abort.
  if (dc.inPage && !abort) EndPage(dc.handle);
  dc.inPage = false;
  SendDocumentEvent(dc, abort ? DOCUMENTEVENT_ABORTDOC : DOCUMENTEVENT_ENDDOC, 0, nullptr);
  auto end = dc.renderer.Hook<PFN_DrvEndDoc>(INDEX_DrvEndDoc);
  // The renderer ends before the spooler job does, so what it writes here still belongs to the
  // job.
  const BOOL ok = end ? end(dc.so, abort ? ED_ABORTDOC : 0) : TRUE;
  const BOOL spooled = abort ? AbortPrinter(dc.printer) : EndDocPrinter(dc.printer);
  // Cleared even when a step above failed, so the DC can start another document.
  dc.inDoc = false;
  dc.job = 0;
  if (!abort) SendDocumentEvent(dc, DOCUMENTEVENT_ENDDOCPOST, 0, nullptr);
  return ok && spooled ? 1 : SP_ERROR;
}

int EndDoc(HDC handle) {
  PrinterDc* dc = FindPrinterDc(handle);
  if (!dc || !dc->inDoc) return SP_ERROR;
  return FinishDoc(*dc, false);
}

int AbortDoc(HDC handle) {
  PrinterDc* dc = FindPrinterDc(handle);
  if (!dc || !dc->inDoc) return SP_ERROR;
  return FinishDoc(*dc, true);
}

int ExtEscape(HDC handle, int escape, int in_size, LPCSTR in, int out_size, LPSTR out) {
  PrinterDc* dc = FindPrinterDc(handle);
  // Negative sizes are refused because the hook takes them as ULONG, where -1 would become
  // 4294967295.
  if (!dc || in_size < 0 || out_size < 0) return -1;
  DOCEVENT_ESCAPE event{escape, in_size, in};
  SendDocumentEvent(*dc, DOCUMENTEVENT_ESCAPE, sizeof event, &event);
  auto hook = dc->renderer.Hook<PFN_DrvEscape>(INDEX_DrvEscape);
  // 0 stands for an escape that is not supported; the interface module has been told of it all the
  // same.
  if (!hook) return 0;
  return static_cast<int>(hook(dc->so, static_cast<ULONG>(escape), static_cast<ULONG>(in_size),
                               const_cast<char*>(in), static_cast<ULONG>(out_size), out));
}

// A new PDEV for `mode` between pages; the old one hands its job over
// through DrvResetPDEV and is disabled.
HDC ResetDCW(HDC handle, const DEVMODEW* mode) {
  PrinterDc* dc = FindPrinterDc(handle);
  // Allowed inside a document, but not while a page is open.
  if (!dc || !mode || dc->inPage) return nullptr;
  std::vector<BYTE> devmode;
  if (!CopyDevMode(mode, devmode)) return nullptr;
  DEVMODEW* in = reinterpret_cast<DEVMODEW*>(devmode.data());
  if (SendDocumentEvent(*dc, DOCUMENTEVENT_RESETDCPRE, sizeof in, &in) == DOCUMENTEVENT_FAILURE) return nullptr;
  // Saved because EnableRenderer overwrites both, while the old PDEV is still needed for the
  // handover and to be disabled.
  const DHPDEV old_pdev = dc->pdev;
  const HSURF old_surface = dc->surface;
  dc->devmode.swap(devmode);
  if (!EnableRenderer(*dc)) {
    dc->devmode.swap(devmode);
    dc->pdev = old_pdev;
    dc->surface = old_surface;
    dc->so = EngLockSurface(old_surface);
    return nullptr;
  }
  // Both PDEVs are alive at this point, so the renderer can carry state from the old one to the
  // new one.
  if (auto reset = dc->renderer.Hook<PFN_DrvResetPDEV>(INDEX_DrvResetPDEV)) reset(old_pdev, dc->pdev);
  // The realisations were made for the old PDEV; text drawn later realises its fonts anew.
  DestroyFonts(*dc);
  dc->renderer.Hook<PFN_DrvDisableSurface>(INDEX_DrvDisableSurface)(old_pdev);
  dc->renderer.Hook<PFN_DrvDisablePDEV>(INDEX_DrvDisablePDEV)(old_pdev);
  SendDocumentEvent(*dc, DOCUMENTEVENT_RESETDCPOST, 0, nullptr);
  return handle;
}
}
