// A stand-in of the test VORMEX_U for GetFormFileName, the form file dialog:
// it asks for the path with the file dialog (which the test answers) and
// takes the form name from the chosen file's name without its extension.
#include <cstring>
#include <string>

#include <plat/win.h>
#include <vx/export.h>
#include <vx/form_file.h>

VX_EXPORT BOOL GetFormFileName(FormFileDlgParams* params) {
  if (params == nullptr) return FALSE;
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = params->hwndOwner;
  dialog.lpstrFilter = u"Form file(*.VFO)\0*.VFO\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = params->szPath;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrDefExt = u"VFO";
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  if (!GetSaveFileNameW(&dialog)) return FALSE;
  std::u16string name(params->szPath);
  name = name.substr(name.find_last_of(u'\\') + 1);
  name = name.substr(0, name.find_last_of(u'.'));
  name = name.substr(0, kFormNameUnits - 1);
  std::memset(params->szFormName, 0, sizeof params->szFormName);
  name.copy(params->szFormName, name.size());
  return TRUE;
}
