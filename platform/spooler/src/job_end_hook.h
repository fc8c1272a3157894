// Calls the job-end hook of plat/spool_hooks.h for a completed job.
#pragma once

#include <cstdint>

#include <plat/types.h>

namespace plat::spool {

void AnnounceJobEnd(std::int64_t printer_id, DWORD job_id);

}  // namespace plat::spool
