// The status job: a small PJL job into the printer's queue that asks the
// device for its option status and names a reply file in the caller's temp
// folder; the reply is awaited for about five seconds, read and deleted.
#include <string>

#include <plat/kernel_ansi.h>
#include <plat/winspool.h>

#include <ddproc/local_status.h>

namespace vx::ddproc {
namespace {

constexpr int kReplyTries = 5;
constexpr DWORD kReplyWait = 1000;

std::string StatusJob(const std::string& reply) {
  const std::string uel = "\x1b%-12345X";
  return uel + "@PJL \r\n@PJL INFO ZQOPTSTATUS\r\n@PJL COMMENT = \"" + reply + "\"\r\n" + uel;
}

bool PrintJob(HANDLE printer, std::string job) {
  WCHAR name[] = u"Printer Configuration";
  WCHAR type[] = u"RAW";
  DOC_INFO_1W document{name, nullptr, type};
  if (StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&document)) == 0) return false;
  DWORD written = 0;
  const bool ok = WritePrinter(printer, job.data(), DWORD(job.size()), &written) && written == job.size();
  EndDocPrinter(printer);
  return ok;
}

bool AwaitReply(LPCSTR path) {
  for (int attempt = 0; attempt < kReplyTries; ++attempt) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return true;
    }
    Sleep(kReplyWait);
  }
  return false;
}

}  // namespace

PrinterStatusBlock* GetPrinterStatus(HANDLE printer) {
  CHAR folder[MAX_PATH + 1] = {}, reply[MAX_PATH] = {};
  const DWORD length = GetTempPathA(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return nullptr;
  if (GetTempFileNameA(folder, "dat", 0, reply) == 0) return nullptr;
  // The reply is recognised by its appearance.
  DeleteFileA(reply);
  if (!PrintJob(printer, StatusJob(reply)) || !AwaitReply(reply)) return nullptr;
  PrinterStatusBlock* block = DDProc_ReadStatusFile(reply);
  DeleteFileA(reply);
  return block;
}

}  // namespace vx::ddproc
