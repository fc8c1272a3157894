// LoadJobVpdTables: the per-PDEV tables, read when a PDEV is enabled.
#include <vx/vpd_version.h>

#include "model/job_vpd_tables.h"
#include "model/renderer_model.h"

void LoadJobVpdTablesFrom(PDEV* pdev, VpdFile* file) {
  if (!pdev || !file) return;
  // Both results are ignored on purpose of independence: a missing colour command section does not
  // keep the separator texts from being read.
  ReadColorSettingCommands(pdev, file);
  ReadSeparatorPageTexts(file);
}

void LoadJobVpdTables(PDEV* pdev) {
  WCHAR path[MAX_PATH] = {};
  if (!VpdDataFilePath(RendererModel().hModule, u"VORMEX_D.VPD", path, MAX_PATH)) return;
  VpdFile* file = VpdOpen(path, VPD_OPEN_WHOLE_FILE);
  // Without a data file the PDEV's tables stay untouched.
  if (!file) return;
  LoadJobVpdTablesFrom(pdev, file);
  VpdClose(file);
}
