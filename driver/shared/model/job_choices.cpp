// Colour, booklet and N-up of a job, as its header, its pages and its
// watermark all take them.
#include <vx/job_choices.h>

bool IsGreyJob(const OEMDEV& job) { return job.nColorMode != 0 && job.nColorMode != 2; }

bool IsDriverBookletJob(const OEMDEV& job, const DeviceModel* model) {
  return job.nDuplex == 3 && model != nullptr && model->nBookletByDriver != 0;
}

LONG JobNupMode(const OEMDEV& job, const DeviceModel* model) {
  if (IsDriverBookletJob(job, model)) return 0;
  return job.bNup && job.nNup >= 1 && job.nNup <= kLastNupMode ? job.nNup : 0;
}

bool IsImposedJob(const OEMDEV& job, const DeviceModel* model) {
  return JobNupMode(job, model) != 0 || IsDriverBookletJob(job, model);
}
