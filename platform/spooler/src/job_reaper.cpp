// Reaping jobs whose spooling process is gone. The candidates are read
// without the write lock; only a job found abandoned is changed, in one write
// that checks it is still the same spooling job, and its file goes after the
// change is committed.
#include "job_reaper.h"

#include <unistd.h>

#include <vector>

#include <plat/store.h>
#include <plat/winspool.h>

#include "job_files.h"
#include "spooling_process.h"

namespace plat::spool {
namespace {

struct SpoolingJob {
  DWORD id = 0;
  SpoolingProcess process;
};

std::vector<SpoolingJob> AbandonedJobs(std::int64_t printer_id) {
  std::vector<SpoolingJob> jobs;
  store::Session session(store::Session::Mode::Read);
  if (!session.ok()) return jobs;
  store::Stmt query(session,
                    "SELECT id, spooler_pid, spooler_stamp FROM jobs WHERE (?1 = 0 OR printer = ?1) AND "
                    "(status & ?2) != 0");
  query.Bind(1, printer_id).Bind(2, std::int64_t(JOB_STATUS_SPOOLING));
  while (query.Step()) {
    SpoolingJob job{DWORD(query.Int(0)), {query.Int(1), query.Text(2)}};
    if (SpoolingProcessGone(job.process)) jobs.push_back(std::move(job));
  }
  return jobs;
}

}  // namespace

void ReapAbandonedJobs(std::int64_t printer_id) {
  const std::vector<SpoolingJob> abandoned = AbandonedJobs(printer_id);
  if (abandoned.empty()) return;
  std::vector<DWORD> reaped;
  store::Session session(store::Session::Mode::Write);
  for (const SpoolingJob& job : abandoned) {
    store::Stmt(session,
                "UPDATE jobs SET status = (status & ~?2) | ?3 WHERE id = ?1 AND (status & ?2) != 0 AND "
                "spooler_pid = ?4 AND spooler_stamp = ?5")
        .Bind(1, std::int64_t(job.id))
        .Bind(2, std::int64_t(JOB_STATUS_SPOOLING))
        .Bind(3, std::int64_t(JOB_STATUS_ERROR))
        .Bind(4, job.process.pid)
        .Bind(5, std::string_view(job.process.stamp))
        .Run();
    if (session.ok() && session.Changes() > 0) reaped.push_back(job.id);
  }
  if (!session.Commit()) return;
  for (DWORD id : reaped) unlink(SpoolFileOf(id).c_str());
}

}  // namespace plat::spool
