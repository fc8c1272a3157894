// The application's public DEVMODE fields merged into the job's OEMDEV by the
// settings core's own merge (devmode/settings_core_procedures.cpp): each
// field its dmFields selects within its dmSize, the merge's fix-ups after
// them, so a DEVMODE prints as the document properties merge it whichever
// door it took. Then the public fields are refreshed from the record.
#include "devmode/pdev_devmode.h"

void MergePublicFields(DriverDevModeCopy* record, const DEVMODEW* caller, HANDLE printer, LPCWSTR printer_name) {
  if (caller != nullptr) MergeBySettingsCore(record, caller, printer, printer_name);
  UpdatePublicFields(record, printer, printer_name);
}
