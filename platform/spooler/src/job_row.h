// A job as the store keeps it, with its printer's names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/store.h>
#include <plat/winspool.h>

namespace plat::spool {

struct JobRow {
  DWORD id = 0;
  std::u16string printer, document, datatype, user, user_sid, machine, driver, print_processor;
  std::string spool_file;
  DWORD status = 0, pages = 0, position = 0;
  std::uint64_t size = 0;
  std::int64_t submitted_ms = 0;
};

// Jobs of the printer `printer_id` (every printer when 0), oldest first,
// from the `first`-th one, at most `count` of them; or only job `job_id`.
std::vector<JobRow> LoadJobs(store::Session& session, std::int64_t printer_id, DWORD job_id, DWORD first,
                             DWORD count);
SYSTEMTIME SystemTimeOf(std::int64_t unix_ms);

}  // namespace plat::spool
