// Which process spools a job. A job records the process that opened it: its
// id and a stamp that no other process can share (the boot it runs in and
// its start time), so a process id used again by another process is told
// apart from the one that opened the job.
#pragma once

#include <cstdint>
#include <string>

namespace plat::spool {

struct SpoolingProcess {
  std::int64_t pid = 0;
  std::string stamp;  // empty when the host does not tell
};

// This process.
SpoolingProcess CurrentSpoolingProcess();
// Whether the process that opened a job is gone: no process has its id, or
// the one that has it is another. A job without a stamp, or one whose
// process cannot be looked at, is taken to be still spooling.
bool SpoolingProcessGone(const SpoolingProcess& process);

}  // namespace plat::spool
