// The hook at the end of a job: EndDocPrinter hands the completed job, with
// its printer's port, to whoever serves the ports.
#include <plat/spool_hooks.h>

#include <atomic>

#include "job_end_hook.h"
#include "job_row.h"
#include "printer_row.h"

namespace plat::spool {
namespace {

std::atomic<JobEndHook> installed{nullptr};

}  // namespace

void SetJobEndHook(JobEndHook hook) { installed.store(hook); }

void AnnounceJobEnd(std::int64_t printer_id, DWORD job_id) {
  const JobEndHook hook = installed.load();
  if (hook == nullptr) return;
  EndedJob ended;
  {
    store::Session session(store::Session::Mode::Read);
    PrinterRow printer;
    if (!session.ok() || !LoadPrinter(session, printer_id, printer)) return;
    std::vector<JobRow> jobs = LoadJobs(session, printer_id, job_id, 0, 1);
    if (jobs.empty()) return;
    ended.id = job_id;
    ended.printer = printer.name;
    ended.port = printer.port;
    ended.datatype = jobs[0].datatype;
    ended.owner_sid = jobs[0].user_sid;
    ended.spool_file = jobs[0].spool_file;
  }
  hook(ended);
}

}  // namespace plat::spool
