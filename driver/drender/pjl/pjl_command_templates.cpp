// The three template tables of a PDEV: loaded from VORMEX_M.VPD when the PDEV
// is enabled, freed when it is disabled.
#include <vx/pdev.h>
#include <vx/vpd_version.h>

#include "model/renderer_model.h"
#include "pjl/pjl_encryption_setting.h"
#include "pjl/pjl_templates.h"

void LoadPjlCommandTemplatesFrom(PDEV* pdev, LPCWSTR path) {
  if (pdev == nullptr) return;
  FreePjlCommandTemplates(pdev);  // a PDEV enabled again keeps no old tables
  VpdFile* file = VpdOpen(path);
  if (file == nullptr) return;
  pdev->pBeginPageItems = LoadPjlTemplateSection(file, kPjlSectionBeginPage);
  pdev->pPjlStartItems = LoadPjlTemplateSection(file, kPjlSectionStart);
  pdev->pPjlEndItems = LoadPjlTemplateSection(file, kPjlSectionEnd);
  ReadPjlEncryptionSetting(file);
  VpdClose(file);
}

void LoadPjlCommandTemplates(PDEV* pdev, HMODULE module) {
  WCHAR path[MAX_PATH] = {};
  if (!VpdDataFilePath(module, kPjlTemplateFileName, path, MAX_PATH)) return;
  LoadPjlCommandTemplatesFrom(pdev, path);
}

void LoadPjlCommandTemplates(PDEV* pdev) { LoadPjlCommandTemplates(pdev, RendererModel().hModule); }

void FreePjlCommandTemplates(PDEV* pdev) {
  if (pdev == nullptr) return;
  FreePjlTemplateItems(pdev->pBeginPageItems);
  FreePjlTemplateItems(pdev->pPjlStartItems);
  FreePjlTemplateItems(pdev->pPjlEndItems);
  pdev->pBeginPageItems = nullptr;
  pdev->pPjlStartItems = nullptr;
  pdev->pPjlEndItems = nullptr;
}
