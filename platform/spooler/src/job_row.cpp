// Reading jobs from the store.
#include <sys/stat.h>

#include <ctime>

#include "job_row.h"

namespace plat::spool {

std::vector<JobRow> LoadJobs(store::Session& session, std::int64_t printer_id, DWORD job_id, DWORD first,
                             DWORD count) {
  // The position counts the printer's jobs up to and including this id, whatever the offset: with
  // ids 3, 7 and 9, job 7 is at position 2 even when it comes first in the result. The join leaves
  // out a job whose printer row is missing, and a count of 0 returns nothing.
  store::Stmt query(session,
                    "SELECT j.id, p.name, j.document, j.datatype, j.user_name, j.user_sid, j.machine, "
                    "j.spool_file, j.status, j.pages, j.size, j.submitted, p.driver, p.print_processor, "
                    "(SELECT count(*) FROM jobs k WHERE k.printer = j.printer AND k.id <= j.id) "
                    "FROM jobs j JOIN printers p ON p.id = j.printer "
                    "WHERE (?1 = 0 OR j.printer = ?1) AND (?2 = 0 OR j.id = ?2) ORDER BY j.id LIMIT ?4 OFFSET ?3");
  query.Bind(1, printer_id).Bind(2, std::int64_t(job_id)).Bind(3, std::int64_t(first)).Bind(4, std::int64_t(count));
  std::vector<JobRow> rows;
  while (query.Step()) {
    JobRow row;
    // The indexes follow the SELECT list above; a column added in its middle shifts those after
    // it.
    row.id = static_cast<DWORD>(query.Int(0));
    row.printer = query.Wide(1);
    row.document = query.Wide(2);
    row.datatype = query.Wide(3);
    row.user = query.Wide(4);
    row.user_sid = query.Wide(5);
    row.machine = query.Wide(6);
    row.spool_file = query.Text(7);
    row.status = static_cast<DWORD>(query.Int(8));
    row.pages = static_cast<DWORD>(query.Int(9));
    row.size = static_cast<std::uint64_t>(query.Int(10));
    row.submitted_ms = query.Int(11);
    row.driver = query.Wide(12);
    row.print_processor = query.Wide(13);
    row.position = static_cast<DWORD>(query.Int(14));
    struct stat info {};
    // The size column is not written until EndDocPrinter, so a job still spooling shows the
    // current length of its file. If stat fails, the stored value stays.
    if ((row.status & JOB_STATUS_SPOOLING) && stat(row.spool_file.c_str(), &info) == 0)
      row.size = static_cast<std::uint64_t>(info.st_size);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Gives UTC, not local time. 86401005 ms splits into 86401 s and 5 ms, which is 00:00:01.005 on 2
// January 1970; tm counts years from 1900 and months from 0, hence the two additions.
SYSTEMTIME SystemTimeOf(std::int64_t unix_ms) {
  time_t seconds = static_cast<time_t>(unix_ms / 1000);
  tm parts{};
  gmtime_r(&seconds, &parts);
  SYSTEMTIME out{};
  out.wYear = static_cast<WORD>(parts.tm_year + 1900);
  out.wMonth = static_cast<WORD>(parts.tm_mon + 1);
  out.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  out.wDay = static_cast<WORD>(parts.tm_mday);
  out.wHour = static_cast<WORD>(parts.tm_hour);
  out.wMinute = static_cast<WORD>(parts.tm_min);
  out.wSecond = static_cast<WORD>(parts.tm_sec);
  out.wMilliseconds = static_cast<WORD>(unix_ms % 1000);
  return out;
}

}  // namespace plat::spool
