// Writing a job: StartDocPrinterW ... EndDocPrinter. The bytes go straight to
// the job's spool file; the job is complete only after EndDocPrinter, and
// only when every write reached the file: a document with a failed write
// ends as an error job whose spool file is kept. The job's row is written at
// its start, every kPagesPerUpdate pages and at its end: a write transaction
// for every page grew the store's journal by a database page each, many
// times the spool file of a long job of small pages.
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <string>

#include "job_end_hook.h"
#include "job_files.h"
#include "job_reaper.h"
#include "printer_handles.h"
#include "printer_row.h"
#include "spooling_process.h"

namespace plat::spool {
namespace {

// Pages between two updates of a spooling job's page count.
constexpr DWORD kPagesPerUpdate = 64;

BOOL Fail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// The handle of a call inside a document; ERROR_SPL_NO_STARTDOC outside one.
std::shared_ptr<PrinterHandle> InDocument(HANDLE printer) {
  std::shared_ptr<PrinterHandle> handle = FindPrinterHandle(printer, true);
  if (handle && !handle->job_id) {
    SetLastError(ERROR_SPL_NO_STARTDOC);
    return nullptr;
  }
  return handle;
}

bool KnownDatatype(std::u16string_view type) {
  return type == u"RAW" || type == u"TEXT" || type == u"NT EMF 1.008" || type == u"RAW [FF appended]";
}

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool JobRowExists(DWORD job_id) {
  store::Session session(store::Session::Mode::Read);
  store::Stmt query(session, "SELECT 1 FROM jobs WHERE id = ?1");
  return query.Bind(1, std::int64_t(job_id)).Step();
}

// Whether the job still exists (SetJobW may have cancelled it). Every way a
// job's row goes also unlinks its spool file, so while the open file still
// has its name the job stands, and the store is asked only once it has
// none: one fstat per write instead of a store session.
bool JobAlive(const PrinterHandle& handle) {
  struct stat file {};
  if (fstat(handle.fd, &file) == 0 && file.st_nlink > 0) return true;
  return JobRowExists(handle.job_id);
}

void LoadInjection(PrinterHandle& handle) {
  std::string fail_after = store::RootSetting(kFailAfterSetting);
  handle.fail_after = fail_after.empty() ? -1 : std::strtoll(fail_after.c_str(), nullptr, 10);
  handle.accept_nothing = store::RootSetting(kAcceptNothingSetting) == "1";
}

bool WriteAll(int fd, const BYTE* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

DWORD InsertJob(store::Session& session, const PrinterHandle& handle, const DOC_INFO_1W& doc,
                std::u16string_view datatype) {
  store::Stmt insert(session,
                     "INSERT INTO jobs (printer, document, datatype, output_file, user_name, user_sid, machine, "
                     "spool_file, status, submitted, spooler_pid, spooler_stamp) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, '', ?8, ?9, ?10, ?11)");
  insert.Bind(1, handle.printer_id).Bind(2, std::u16string_view(doc.pDocName ? doc.pDocName : u""));
  insert.Bind(3, datatype).Bind(4, std::u16string_view(doc.pOutputFile ? doc.pOutputFile : u""));
  insert.Bind(5, CurrentUserName()).Bind(6, CurrentUserSidText()).Bind(7, ServerName());
  const SpoolingProcess spooler = CurrentSpoolingProcess();
  insert.Bind(8, std::int64_t(JOB_STATUS_SPOOLING)).Bind(9, NowMs());
  insert.Bind(10, spooler.pid).Bind(11, std::string_view(spooler.stamp)).Run();
  auto id = static_cast<DWORD>(session.LastInsertId());
  store::Stmt(session, "UPDATE jobs SET spool_file = ?2 WHERE id = ?1")
      .Bind(1, std::int64_t(id))
      .Bind(2, std::string_view(SpoolFileOf(id).string()))
      .Run();
  return id;
}

}  // namespace
}  // namespace plat::spool

using namespace plat;
using namespace plat::spool;

extern "C" DWORD StartDocPrinterW(HANDLE printer, DWORD level, LPBYTE doc_info) {
  std::shared_ptr<PrinterHandle> handle = FindPrinterHandle(printer, true);
  if (!handle) return 0;
  if (level != 1) return Fail(ERROR_INVALID_LEVEL);
  if (!doc_info) return Fail(ERROR_INVALID_PARAMETER);
  if (handle->job_id) return Fail(ERROR_INVALID_PRINTER_STATE);
  const auto& doc = *reinterpret_cast<const DOC_INFO_1W*>(doc_info);
  ReapAbandonedJobs(handle->printer_id);
  LoadInjection(*handle);
  store::Session session(store::Session::Mode::Write);
  PrinterRow row;
  if (!session.ok() || !LoadPrinter(session, handle->printer_id, row))
    return Fail(session.ok() ? ERROR_INVALID_PRINTER_NAME : session.error());
  std::u16string datatype = doc.pDatatype ? doc.pDatatype : row.datatype;
  if (!KnownDatatype(datatype)) return Fail(ERROR_INVALID_DATATYPE);
  DWORD id = InsertJob(session, *handle, doc, datatype);
  int fd = session.ok() ? CreateSpoolFile(SpoolFileOf(id)) : -1;
  if (fd < 0 || !session.Commit()) {
    if (fd >= 0) {
      close(fd);
      unlink(SpoolFileOf(id).c_str());
    }
    return Fail(ERROR_CANTWRITE);
  }
  handle->job_id = id;
  handle->fd = fd;
  handle->written = 0;
  handle->write_failed = false;
  handle->pages = 0;
  handle->in_page = false;
  return id;
}

extern "C" BOOL StartPagePrinter(HANDLE printer) {
  std::shared_ptr<PrinterHandle> handle = InDocument(printer);
  if (!handle) return FALSE;
  handle->in_page = true;
  return TRUE;
}

extern "C" BOOL EndPagePrinter(HANDLE printer) {
  std::shared_ptr<PrinterHandle> handle = InDocument(printer);
  if (!handle) return FALSE;
  if (handle->in_page) ++handle->pages;
  handle->in_page = false;
  if (handle->pages % kPagesPerUpdate != 0) return TRUE;
  store::Session session(store::Session::Mode::Write);
  store::Stmt(session, "UPDATE jobs SET pages = ?2 WHERE id = ?1")
      .Bind(1, std::int64_t(handle->job_id))
      .Bind(2, std::int64_t(handle->pages))
      .Run();
  return session.Commit() ? TRUE : Fail(session.error());
}

extern "C" BOOL WritePrinter(HANDLE printer, LPVOID data, DWORD size, LPDWORD written) {
  std::shared_ptr<PrinterHandle> handle = InDocument(printer);
  if (!handle) return FALSE;
  if (!written || (!data && size)) return Fail(ERROR_INVALID_PARAMETER);
  *written = 0;
  if (!JobAlive(*handle)) return Fail(ERROR_PRINT_CANCELLED);
  if (handle->accept_nothing) return TRUE;
  DWORD accept = size;
  if (handle->fail_after >= 0) {
    auto room = static_cast<std::uint64_t>(handle->fail_after);
    room = room > handle->written ? room - handle->written : 0;
    if (room < size) accept = static_cast<DWORD>(room);
  }
  if (!WriteAll(handle->fd, static_cast<const BYTE*>(data), accept)) {
    handle->write_failed = true;
    return Fail(ERROR_WRITE_FAULT);
  }
  handle->written += accept;
  *written = accept;
  if (accept == size) return TRUE;
  handle->write_failed = true;
  return Fail(ERROR_WRITE_FAULT);
}

extern "C" BOOL EndDocPrinter(HANDLE printer) {
  std::shared_ptr<PrinterHandle> handle = InDocument(printer);
  if (!handle) return FALSE;
  bool flushed = fsync(handle->fd) == 0;
  close(handle->fd);
  handle->fd = -1;
  DWORD job = handle->job_id;
  handle->job_id = 0;
  if (handle->in_page) ++handle->pages;
  handle->in_page = false;
  const bool failed = handle->write_failed;
  store::Session session(store::Session::Mode::Write);
  store::Stmt(session, "UPDATE jobs SET status = ?2, size = ?3, pages = ?4 WHERE id = ?1")
      .Bind(1, std::int64_t(job))
      .Bind(2, std::int64_t(failed ? JOB_STATUS_ERROR : JOB_STATUS_COMPLETE))
      .Bind(3, std::int64_t(handle->written))
      .Bind(4, std::int64_t(handle->pages))
      .Run();
  if (session.ok() && session.Changes() == 0) return Fail(ERROR_PRINT_CANCELLED);
  if (!flushed) DeleteJob(session, job);  // bytes that did not reach the disk make no job
  if (!session.Commit()) return Fail(session.error());
  if (!flushed || failed) return Fail(ERROR_WRITE_FAULT);
  AnnounceJobEnd(handle->printer_id, job);
  return TRUE;
}

extern "C" BOOL AbortPrinter(HANDLE printer) {
  std::shared_ptr<PrinterHandle> handle = InDocument(printer);
  if (!handle) return FALSE;
  DropJob(*handle);
  return TRUE;
}
