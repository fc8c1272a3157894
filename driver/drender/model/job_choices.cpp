// Colour and N-up of a job, as its header and its pages both take them.
#include "model/job_choices.h"

bool IsGreyJob(const OEMDEV& job) { return job.nColorMode != 0 && job.nColorMode != 2; }

LONG JobNupMode(const OEMDEV& job) {
  return job.bNup && job.nNup >= 1 && job.nNup <= kLastNupMode ? job.nNup : 0;
}
