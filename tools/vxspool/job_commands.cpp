// Job commands: jobs, job-bytes.
#include <plat/spool_setup.h>
#include <plat/text.h>

#include <plat/winspool.h>

#include <cstdio>

#include "commands.h"
#include "hex_dump.h"
#include "read_input.h"

namespace vxspool {
namespace {

// Shows the spooler's jobs, which both commands fetch through plat::spool::Jobs. ListJobs prints
// an entry for each job, with StatusText turning the status into a short text; JobBytes searches
// the list for one id and passes the contents of that job's spool file to HexDump.
std::string StatusText(DWORD status) {
  // Several bits can be set, but the first match wins: a job both spooling and paused reads
  // "spooling". With none of the three set the number itself is shown, as in "status 0".
  if (status & JOB_STATUS_SPOOLING) return "spooling";
  if (status & JOB_STATUS_PAUSED) return "paused";
  if (status & JOB_STATUS_COMPLETE) return "complete";
  return "status " + std::to_string(status);
}

}  // namespace

int ListJobs(const Args& args) {
  if (args.size() > 1) return Fail("jobs takes at most one printer");
  std::u16string printer;
  if (!args.empty()) {
    if (const std::string problem = NameProblem(args[0]); !problem.empty()) return Fail(problem);
    printer = plat::FromUtf8(args[0]);
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    HANDLE handle = nullptr;
    // Opening is only a test of the name, so a printer that cannot be opened gives an error
    // instead of a job list.
    if (!OpenPrinterW(printer.c_str(), &handle, &defaults)) return Fail(args[0] + ": " + ErrorText(GetLastError()));
    ClosePrinter(handle);
  }
  auto jobs = plat::spool::Jobs(printer);
  if (jobs.empty()) std::printf("no jobs\n");
  for (const auto& job : jobs) {
    std::printf("%5u  %-9s %3u pages %10llu bytes  %s  \"%s\" by %s\n      %s\n", job.id, StatusText(job.status).c_str(),
                job.pages, static_cast<unsigned long long>(job.size), plat::ToUtf8(job.printer).c_str(),
                plat::ToUtf8(job.document).c_str(), plat::ToUtf8(job.user).c_str(), job.spool_file.c_str());
  }
  return 0;
}

int JobBytes(const Args& args) {
  if (args.size() != 1) return Fail("job-bytes takes a job id");
  // The optional keeps id 0 apart from bad input: "0" is a valid id, while "", "-1" and
  // "4294967296" give no value.
  const std::optional<unsigned long> id = Count(args[0], 0xFFFFFFFFul);
  if (!id) return Fail("a job id is a number from 0 to 4294967295, not \"" + args[0] + "\"");
  for (const auto& job : plat::spool::Jobs()) {
    if (job.id != *id) continue;
    std::string bytes, error;
    // The file is read whole before the heading is printed, so a read failure leaves nothing on
    // standard output.
    if (!vxtool::ReadInput(job.spool_file.string(), &bytes, &error)) return Fail("cannot read the spool file " + error);
    std::printf("job %lu, %zu bytes, %s\n", *id, bytes.size(), job.spool_file.c_str());
    HexDump(stdout, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return 0;
  }
  return Fail("no job " + args[0]);
}

}  // namespace vxspool
