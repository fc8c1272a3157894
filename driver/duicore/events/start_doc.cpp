// Start of document: the job identifier, the notice to VORMEX_N and the date
// stamp, then the steps of the credentials and authentication; and after it
// the renderer's discard flag.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <duicore/document_events.h>
#include <duicore/form_capture.h>
#include <duicore/job_id.h>
#include <duicore/module.h>
#include <duicore/print_authentication.h>
#include <vx/printer_names.h>
#include <vx/private_escapes.h>


namespace vx::duicore {
namespace {

constexpr WCHAR kNotifyModule[] = u"VORMEX_N.DLL";
using BdcSetNotifyPrintFn = int (*)(LPCSTR job_id, LPCSTR printer_name);

// The printer's name as 8-bit text (GetPrinterA level 1); empty on failure.
std::string AnsiPrinterName(HANDLE printer) {
  DWORD needed = 0;
  // The first call has no buffer and only reports the size needed; zero means that the query
  // itself failed.
  GetPrinterA(printer, 1, nullptr, 0, &needed);
  if (needed == 0) return {};
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterA(printer, 1, buffer.data(), needed, &needed)) return {};
  const auto* info = reinterpret_cast<const PRINTER_INFO_1A*>(buffer.data());
  // The name points into buffer, so it is copied into the returned string before the buffer goes.
  return info->pName ? info->pName : "";
}

}  // namespace

// The order matters: SendDriverJobId comes first because NotifyBdcPrint and SaveJobUserAuth read
// the identifier it keeps. The later steps run even when the job is to be discarded.
void HandleStartDoc(HANDLE printer, HDC dc) {
  SendDriverJobId(printer, dc);
  NotifyBdcPrint(printer);
  SendPrintDate(printer, dc);
  SendStoredCredentials(printer, dc);
  // Only the result 2 asks the renderer to discard the job. HandleStartDocPost later queries that
  // flag and cancels the job in the spooler.
  if (AuthenticateAndSendDevMode(printer, dc) == 2) ExtEscape(dc, escape::kDiscardJob, 0, nullptr, 0, nullptr);
  SendDevicePassphrase(printer, dc);
  SaveJobUserAuth(printer, dc);
}

void NotifyBdcPrint(HANDLE printer) {
  const std::string name = AnsiPrinterName(printer);
  WCHAR path[MAX_PATH] = {};
  if (!SiblingPath(kNotifyModule, path, MAX_PATH)) return;
  HMODULE module = LoadLibraryW(path);
  if (module == nullptr) return;
  auto notify = BoundExport<BdcSetNotifyPrintFn>(module, "BdcSetNotifyPrint");
  if (notify != nullptr) {
    // The module gets a local copy whose last byte is forced to zero, not the kept buffer itself.
    CHAR job_id[kDriverJobIdBytes];
    std::memcpy(job_id, KeptDriverJobId(), sizeof job_id);
    job_id[kDriverJobIdBytes - 1] = '\0';
    notify(job_id, name.c_str());
  }
  FreeLibrary(module);
}

void SendPrintDate(HANDLE, HDC dc) {
  // The copy is not used; it only shows that the renderer answers.
  if (!FetchPdev(dc)) return;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CHAR date[escape::kDateStampBytes] = {};
  // The remainders bound each number to its width, so the stamp has eight digits: 5 March 2024
  // gives 20240305.
  std::snprintf(date, sizeof date, "%04d%02d%02d", now.wYear % 10000, now.wMonth % 100, now.wDay % 100);
  ExtEscape(dc, escape::kSetDateStamp, sizeof date, date, 0, nullptr);
}

// The job is cancelled only when the query succeeds and the flag is nonzero. The form file step
// follows either way.
void HandleStartDocPost(HANDLE printer, HDC dc, DWORD job_id) {
  DWORD discard = 0;
  if (ExtEscape(dc, escape::kQueryDiscardJob, 0, nullptr, sizeof discard, reinterpret_cast<LPSTR>(&discard)) > 0 &&
      discard != 0)
    CancelPrintJob(printer, job_id);
  CreateFormFile(printer, dc);
}

// Opens a second handle by the printer's name and cancels through that one. The name lies inside
// buffer, which must live until OpenPrinterW returns.
BOOL CancelPrintJob(HANDLE printer, DWORD job_id) {
  const std::vector<BYTE> buffer = GetPrinterInfoBlock(printer, 2);
  if (buffer.size() < sizeof(PRINTER_INFO_2W)) return FALSE;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  HANDLE queue = nullptr;
  if (info->pPrinterName == nullptr || !OpenPrinterW(info->pPrinterName, &queue, nullptr)) return FALSE;
  const BOOL cancelled = SetJobW(queue, job_id, 0, nullptr, JOB_CONTROL_CANCEL);
  ClosePrinter(queue);
  return cancelled;
}

}  // namespace vx::duicore
