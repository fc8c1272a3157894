// Jobs left spooling by a process that is gone (killed while it wrote the
// job): they are marked failed and their cut spool files removed whenever a
// printer's jobs are listed or a job is added.
#pragma once

#include <cstdint>

namespace plat::spool {

// Reaps the abandoned jobs of printer `printer_id` (every printer when 0).
void ReapAbandonedJobs(std::int64_t printer_id);

}  // namespace plat::spool
