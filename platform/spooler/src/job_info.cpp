// GetJobW, EnumJobsW and SetJobW.
#include <plat/security.h>

#include <limits>

#include "info_packer.h"
#include "job_files.h"
#include "job_reaper.h"
#include "job_row.h"
#include "printer_handles.h"

namespace plat::spool {
namespace {

BOOL Fail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// Fields not set here, such as pStatus, stay null because PackRecords zeroes the record
// beforehand.
void Fill1(Packer& p, const JobRow& row, JOB_INFO_1W& out) {
  out.JobId = row.id;
  out.pPrinterName = p.Str(row.printer);
  out.pMachineName = p.Str(row.machine);
  out.pUserName = p.Str(row.user);
  out.pDocument = p.Str(row.document);
  out.pDatatype = p.Str(row.datatype);
  out.Status = row.status;
  out.Priority = 1;
  out.Position = row.position;
  out.TotalPages = row.pages;
  out.Submitted = SystemTimeOf(row.submitted_ms);
}

void Fill2(Packer& p, const JobRow& row, JOB_INFO_2W& out) {
  out.JobId = row.id;
  out.pPrinterName = p.Str(row.printer);
  out.pMachineName = p.Str(row.machine);
  out.pUserName = p.Str(row.user);
  out.pDocument = p.Str(row.document);
  out.pNotifyName = p.Str(row.user);
  out.pDatatype = p.Str(row.datatype);
  out.pPrintProcessor = p.Str(row.print_processor);
  // An empty string still takes up a terminator in the buffer, so callers get a valid pointer and
  // not null.
  out.pParameters = p.Str(u"");
  out.pDriverName = p.Str(row.driver);
  out.Status = row.status;
  out.Priority = 1;
  out.Position = row.position;
  out.TotalPages = row.pages;
  // The stored size has 64 bits, the field 32. A job of 5368709120 bytes is reported as
  // 4294967295; a plain cast would wrap it to 1073741824.
  out.Size = static_cast<DWORD>(std::min<std::uint64_t>(row.size, std::numeric_limits<DWORD>::max()));
  out.Submitted = SystemTimeOf(row.submitted_ms);
}

// Callers must have checked the level: anything but 1 is packed as level 2.
BOOL Pack(const std::vector<JobRow>& rows, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
  if (level == 1)
    return PackRecords<JOB_INFO_1W>(
        rows.size(), [&](Packer& p, size_t i, JOB_INFO_1W& out) { Fill1(p, rows[i], out); }, buffer, size, needed);
  return PackRecords<JOB_INFO_2W>(
      rows.size(), [&](Packer& p, size_t i, JOB_INFO_2W& out) { Fill2(p, rows[i], out); }, buffer, size, needed);
}

BOOL ControlJob(store::Session& session, const PrinterHandle& handle, const JobRow& job, DWORD command) {
  // Ownership goes by SID, not by the displayed user name. The owner may control the job without
  // administer access; anyone else needs it on this handle.
  bool owner = job.user_sid == CurrentUserSidText();
  if (!owner && !(handle.access & PRINTER_ACCESS_ADMINISTER)) return Fail(ERROR_ACCESS_DENIED);
  switch (command) {
    case JOB_CONTROL_CANCEL:
    // This also unlinks the spool file, so a process still spooling the job gets
    // ERROR_PRINT_CANCELLED from its next WritePrinter once the row is gone.
    case JOB_CONTROL_DELETE: DeleteJob(session, job.id); break;
    case JOB_CONTROL_PAUSE:
    case JOB_CONTROL_RESUME: {
      // Changes the paused bit alone: a job paused while spooling carries both bits, and resuming
      // leaves JOB_STATUS_SPOOLING in place.
      DWORD status = command == JOB_CONTROL_PAUSE ? (job.status | JOB_STATUS_PAUSED) : (job.status & ~JOB_STATUS_PAUSED);
      store::Stmt(session, "UPDATE jobs SET status = ?2 WHERE id = ?1")
          .Bind(1, std::int64_t(job.id))
          .Bind(2, std::int64_t(status))
          .Run();
      break;
    }
    case JOB_CONTROL_RESTART: break;
    // Returns before Commit, so an unknown command commits nothing.
    default: return Fail(ERROR_INVALID_PARAMETER);
  }
  return session.Commit() ? TRUE : Fail(session.error());
}

}  // namespace
}  // namespace plat::spool

using namespace plat;
using namespace plat::spool;

extern "C" BOOL GetJobW(HANDLE printer, DWORD job_id, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
  std::shared_ptr<PrinterHandle> handle = FindPrinterHandle(printer, true);
  if (!handle) return FALSE;
  if (level != 1 && level != 2) return Fail(ERROR_INVALID_LEVEL);
  std::vector<JobRow> rows;
  {
    store::Session session(store::Session::Mode::Read);
    if (!session.ok()) return Fail(session.error());
    // LoadJobs takes job 0 as "no filter" and would return the printer's first job, so 0 is kept
    // away from it and ends as an invalid parameter.
    if (job_id) rows = LoadJobs(session, handle->printer_id, job_id, 0, 1);
  }
  if (rows.empty()) return Fail(ERROR_INVALID_PARAMETER);
  return Pack(rows, level, buffer, size, needed);
}

extern "C" BOOL EnumJobsW(HANDLE printer, DWORD first, DWORD count, DWORD level, LPBYTE buffer, DWORD size,
                          LPDWORD needed, LPDWORD returned) {
  std::shared_ptr<PrinterHandle> handle = FindPrinterHandle(printer, true);
  if (!handle) return FALSE;
  if (level != 1 && level != 2) return Fail(ERROR_INVALID_LEVEL);
  if (!returned) return Fail(ERROR_INVALID_PARAMETER);
  *returned = 0;
  // Runs before the read session below because it opens sessions of its own; the listing then
  // shows jobs whose process died as failed and no longer as spooling.
  ReapAbandonedJobs(handle->printer_id);
  std::vector<JobRow> rows;
  {
    store::Session session(store::Session::Mode::Read);
    if (!session.ok()) return Fail(session.error());
    // Here 0 is meant as "no filter"; first and count select the part of the list.
    rows = LoadJobs(session, handle->printer_id, 0, first, count);
  }
  // On failure *returned keeps the 0 set above, so a caller never counts records that were not
  // written.
  if (!Pack(rows, level, buffer, size, needed)) return FALSE;
  *returned = static_cast<DWORD>(rows.size());
  return TRUE;
}

extern "C" BOOL SetJobW(HANDLE printer, DWORD job_id, DWORD level, LPBYTE info, DWORD command) {
  std::shared_ptr<PrinterHandle> handle = FindPrinterHandle(printer, true);
  if (!handle) return FALSE;
  if (level != 0) return Fail(ERROR_INVALID_LEVEL);
  // Opened for writing before the job is read, because ControlJob computes the new status from
  // that row. With a separate read session, another process could change the status in between and
  // have its bits overwritten.
  store::Session session(store::Session::Mode::Write);
  if (!session.ok()) return Fail(session.error());
  // The lookup is limited to the handle's printer, so a job id of another printer is not found
  // through this handle.
  std::vector<JobRow> rows = job_id ? LoadJobs(session, handle->printer_id, job_id, 0, 1) : std::vector<JobRow>();
  if (rows.empty()) return Fail(ERROR_INVALID_PARAMETER);
  return ControlJob(session, *handle, rows.front(), command);
}
