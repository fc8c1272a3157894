// Spool files of jobs.
#include <plat/config.h>
#include <plat/spool_setup.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "job_files.h"

namespace plat::spool {

std::filesystem::path SpoolFolder() { return PlatformRoot() / "spool" / "PRINTERS"; }

std::filesystem::path SpoolFileOf(DWORD job_id) {
  char name[32];
  // Five digits are a minimum, not a limit: job 42 gives "00042.SPL" and job 123456 gives
  // "123456.SPL".
  std::snprintf(name, sizeof(name), "%05u.SPL", job_id);
  return SpoolFolder() / name;
}

int CreateSpoolFile(const std::filesystem::path& path) {
  store::MakeRootFolder(path.parent_path());
  unlink(path.c_str());  // a stale file of a job id reused after the store was replaced
  // O_EXCL makes the open fail if a file or link reappears after the unlink, so bytes never go to
  // an existing file.
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// The row goes with the caller's commit, the file at once. Losing its name is also what JobAlive
// notices in a process still writing the job.
void DeleteJob(store::Session& session, DWORD job_id) {
  store::Stmt(session, "DELETE FROM jobs WHERE id = ?1").Bind(1, std::int64_t(job_id)).Run();
  unlink(SpoolFileOf(job_id).c_str());
}

void DropJob(PrinterHandle& handle) {
  if (handle.fd >= 0) close(handle.fd);
  handle.fd = -1;
  store::Session session(store::Session::Mode::Write);
  DeleteJob(session, handle.job_id);
  session.Commit();
  // Cleared after DeleteJob has used it; 0 marks the handle as outside a document.
  handle.job_id = 0;
  handle.in_page = false;
}

}  // namespace plat::spool
