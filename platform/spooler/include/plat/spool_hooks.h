// What the spooler tells the rest of the platform: the end of a job. The
// component that serves a printer's port (platform/outside) hangs itself
// here, as a port monitor sees every job that leaves the queue.
#pragma once

#include <filesystem>
#include <string>

#include <plat/types.h>

namespace plat::spool {

// A job that EndDocPrinter has just completed.
struct EndedJob {
  DWORD id = 0;
  std::u16string printer;
  std::u16string port;
  std::u16string datatype;
  std::u16string owner_sid;  // the SID text of the user who wrote the job
  std::filesystem::path spool_file;
};

// Called on the thread of EndDocPrinter once the job is complete in the
// store; it must not block. One hook; null removes it.
using JobEndHook = void (*)(const EndedJob& job);
void SetJobEndHook(JobEndHook hook);

}  // namespace plat::spool
