// The three template tables of a PDEV: loaded from VORMEX_M.VPD when the PDEV
// is enabled, freed when it is disabled.
#include <string>

#include <plat/event_log.h>
#include <vx/pdev.h>
#include <vx/vpd_version.h>

#include "model/renderer_model.h"
#include "pjl/pjl_encryption_setting.h"
#include "pjl/pjl_templates.h"

namespace {

// Loads the three sections into the PDEV; false, with none kept, when any is
// absent or damaged.
bool LoadSections(PDEV* pdev, VpdFile* file) {
  bool begin_page = false, start = false, end = false;
  pdev->pBeginPageItems = LoadPjlTemplateSection(file, kPjlSectionBeginPage, &begin_page);
  pdev->pPjlStartItems = LoadPjlTemplateSection(file, kPjlSectionStart, &start);
  pdev->pPjlEndItems = LoadPjlTemplateSection(file, kPjlSectionEnd, &end);
  // The flags decide, not the pointers: a damaged section can still return a table. Freeing here
  // drops whatever the other sections loaded, so the PDEV holds three sound tables or three nulls.
  if (begin_page && start && end) return true;
  FreePjlCommandTemplates(pdev);
  return false;
}

}  // namespace

PjlTemplateLoad LoadPjlCommandTemplatesFrom(PDEV* pdev, LPCWSTR path) {
  if (pdev == nullptr) return kPjlTemplatesMissing;
  FreePjlCommandTemplates(pdev);  // a PDEV enabled again keeps no old tables
  VpdFile* file = VpdOpen(path);
  if (file == nullptr) return kPjlTemplatesMissing;
  const bool loaded = LoadSections(pdev, file);
  // Read only after all three sections proved sound, because the numbers are module-wide and a
  // rejected file must not change them.
  if (loaded) ReadPjlEncryptionSetting(file);
  // The tables hold copies of the names and texts, so they outlive the file.
  VpdClose(file);
  return loaded ? kPjlTemplatesLoaded : kPjlTemplatesDamaged;
}

PjlTemplateLoad LoadPjlCommandTemplates(PDEV* pdev, HMODULE module) {
  WCHAR path[MAX_PATH] = {};
  if (!VpdDataFilePath(module, kPjlTemplateFileName, path, MAX_PATH)) {
    // Without a path the loader below is not reached, so the old tables must be freed here.
    FreePjlCommandTemplates(pdev);
    return kPjlTemplatesMissing;
  }
  return LoadPjlCommandTemplatesFrom(pdev, path);
}

PjlTemplateLoad LoadPjlCommandTemplates(PDEV* pdev) { return LoadPjlCommandTemplates(pdev, RendererModel().hModule); }

// Each pointer must be null or come from LoadPjlTemplateSection, since the free steps back to the
// entry count stored in front of the items. Nulling them afterwards makes a second call harmless.
void FreePjlCommandTemplates(PDEV* pdev) {
  if (pdev == nullptr) return;
  FreePjlTemplateItems(pdev->pBeginPageItems);
  FreePjlTemplateItems(pdev->pPjlStartItems);
  FreePjlTemplateItems(pdev->pPjlEndItems);
  pdev->pBeginPageItems = nullptr;
  pdev->pPjlStartItems = nullptr;
  pdev->pPjlEndItems = nullptr;
}

void ReportPjlTemplateFault(const PDEV* pdev) {
  // Any state other than missing is worded as damaged, so this belongs after a failed load only.
  const bool missing = pdev->byTemplateLoad == kPjlTemplatesMissing;
  WCHAR path[MAX_PATH] = {};
  // Without a full path the message still names the bare file; the + 1 copies its NUL.
  if (!VpdDataFilePath(RendererModel().hModule, kPjlTemplateFileName, path, MAX_PATH))
    std::char_traits<WCHAR>::copy(path, kPjlTemplateFileName, std::char_traits<WCHAR>::length(kPjlTemplateFileName) + 1);
  const std::u16string text = std::u16string(u"The PJL template file ") + path +
                              (missing ? u" is missing" : u" is damaged (empty, cut or not a template file)") +
                              u": the job is not printed.";
  if (HANDLE log = RegisterEventSourceW(nullptr, u"VORMEX_X")) {
    LPCWSTR strings[] = {text.c_str()};
    ReportEventW(log, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr);
    DeregisterEventSource(log);
  }
  // Set last, because the event log calls can change the thread's last error.
  SetLastError(missing ? ERROR_FILE_NOT_FOUND : ERROR_FILE_CORRUPT);
}
