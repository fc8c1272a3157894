// Printer handles of this process: the printer (or the print server) a
// handle stands for, the access granted when it was opened, and the document
// it is writing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <plat/winspool.h>

namespace plat::spool {

struct PrinterHandle {
  bool server = false;
  // A port's transceive channel: the port's name (empty for other handles).
  std::u16string xcv_port;
  std::int64_t printer_id = 0;
  DWORD access = 0;
  // The document being written (job_id 0: none).
  DWORD job_id = 0;
  int fd = -1;
  bool in_page = false;
  std::uint64_t written = 0;
  DWORD pages = 0;
  bool write_failed = false;  // some bytes of the document never reached the file
  std::int64_t fail_after = -1;
  bool accept_nothing = false;
};

HANDLE AddHandle(std::unique_ptr<PrinterHandle> handle);
// The handle's state, or null (last error ERROR_INVALID_HANDLE) when unknown.
// A printer handle is asked for with `printer_only`: a server or transceive
// handle then counts as invalid too.
std::shared_ptr<PrinterHandle> FindPrinterHandle(HANDLE handle, bool printer_only);
// Takes the handle out of the table; null when it is not a printer handle.
std::shared_ptr<PrinterHandle> RemoveHandle(HANDLE handle);

// Whether the handle was opened with administer access; sets
// ERROR_ACCESS_DENIED when not.
bool CheckAdminister(const PrinterHandle& handle);

}  // namespace plat::spool
