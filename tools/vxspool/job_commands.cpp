// Job commands: jobs, job-bytes.
#include <plat/spool_setup.h>
#include <plat/text.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "commands.h"
#include "hex_dump.h"

namespace vxspool {
namespace {

std::string StatusText(DWORD status) {
  if (status & JOB_STATUS_SPOOLING) return "spooling";
  if (status & JOB_STATUS_PAUSED) return "paused";
  if (status & JOB_STATUS_COMPLETE) return "complete";
  return "status " + std::to_string(status);
}

}  // namespace

int ListJobs(const Args& args) {
  std::u16string printer = args.empty() ? std::u16string() : plat::FromUtf8(args[0]);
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
  char* end = nullptr;
  unsigned long id = std::strtoul(args[0].c_str(), &end, 10);
  if (args[0].empty() || *end) return Fail("bad job id " + args[0]);
  for (const auto& job : plat::spool::Jobs()) {
    if (job.id != id) continue;
    std::ifstream in(job.spool_file, std::ios::binary);
    if (!in) return Fail("cannot read " + job.spool_file.string());
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::printf("job %lu, %zu bytes, %s\n", id, bytes.size(), job.spool_file.c_str());
    HexDump(stdout, bytes.data(), bytes.size());
    return 0;
  }
  return Fail("no job " + args[0]);
}

}  // namespace vxspool
