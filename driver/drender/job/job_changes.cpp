// Whether two settings records print on the same paper and lay pages out
// alike: asked when a ResetDC changes the settings between pages, and when
// composed pages are compared.
#include <vx/device_model.h>
#include <vx/job_choices.h>

#include "job/job_control.h"
#include "model/paper_info.h"

namespace {

constexpr SHORT kAnyMediaType = 256;

// Binding codes of one group bind the same edge pair.
LONG BindingGroup(LONG code) {
  switch (code) {
    case 3: return 1;
    case 6: return 4;
    case 7: return 5;
    case 2: return 0;
    default: return code;
  }
}

// Values of one group are the same choice; 4 and above stand alone.
LONG PageLayoutGroup(LONG value) {
  if (value == 3) return 1;
  if (value == 2) return 0;
  return value;
}

LONG BookletOrderGroup(LONG value) {
  if (value == 3) return 1;
  if (value == 4) return 2;
  return value;
}

struct JobPaper {
  SHORT id = 0;
  PaperInfo info{};
};

JobPaper PaperOf(const OEMDEV& settings) {
  JobPaper paper;
  GetJobPaperInfo(ModuleDeviceModel(), &settings, nullptr, &paper.id, &paper.info, nullptr);
  return paper;
}

}  // namespace

BOOL IsPaperChanged(const OEMDEV& old_settings, const OEMDEV& new_settings) {
  const JobPaper a = PaperOf(old_settings), b = PaperOf(new_settings);
  if (a.id != b.id || a.info.nWidth != b.info.nWidth || a.info.nLength != b.info.nLength) return TRUE;
  if (new_settings.nMediaType != old_settings.nMediaType && new_settings.nMediaType != kAnyMediaType) return TRUE;
  if (new_settings.nDefaultSource != old_settings.nDefaultSource || new_settings.nDuplex != old_settings.nDuplex)
    return TRUE;
  return BindingGroup(old_settings.nBinding) != BindingGroup(new_settings.nBinding);
}

BOOL IsLayoutChanged(const OEMDEV& old_settings, const OEMDEV& new_settings) {
  const DeviceModel* model = ModuleDeviceModel();
  if (JobNupMode(old_settings, model) != JobNupMode(new_settings, model)) return TRUE;
  if (PageLayoutGroup(old_settings.nPageLayout) != PageLayoutGroup(new_settings.nPageLayout)) return TRUE;
  return BookletOrderGroup(old_settings.nBookletOrder) != BookletOrderGroup(new_settings.nBookletOrder);
}
