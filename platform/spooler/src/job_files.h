// Spool files: one per job, <root>/spool/PRINTERS/<job id>.SPL.
#pragma once

#include <filesystem>

#include <plat/store.h>

#include "printer_handles.h"

namespace plat::spool {

std::filesystem::path SpoolFileOf(DWORD job_id);
// Creates the job's spool file (never through a planted link); -1 on failure.
int CreateSpoolFile(const std::filesystem::path& path);
// Ends the handle's document without completing it: the spool file and the
// job are removed.
void DropJob(PrinterHandle& handle);
// Removes a job and its spool file inside `session`.
void DeleteJob(store::Session& session, DWORD job_id);

}  // namespace plat::spool
