// Version texts of the data files and the driver, kept per module: built-in
// values when the module is loaded, overwritten once at module start from
// VORMEX_D.VPD, VORMEX_M.VPD, VORMEX__.VPD and the constraint file.
#pragma once

#include <vx/vpd_file.h>

constexpr DWORD kVersionTextCapacity = 32;

struct VpdVersionTexts {
  WCHAR szBasic[kVersionTextCapacity];     // "Ver_Basic" of VORMEX_D.VPD
  WCHAR szUISetup[kVersionTextCapacity];   // "Ver_UISetup" of VORMEX_D.VPD
  WCHAR szLocalize[kVersionTextCapacity];  // "Ver_Localize" of VORMEX_D.VPD
  WCHAR szCommand[kVersionTextCapacity];   // "Ver_Command" of VORMEX_M.VPD
  WCHAR szCst[kVersionTextCapacity];       // "Ver_Cst" of VORMEX_C.VPD
  WCHAR szDriver[kVersionTextCapacity];    // "Ver_driver" of VORMEX__.VPD
};

// The module's version texts.
VpdVersionTexts& ModuleVersionTexts();
// Puts the built-in values back: 6, 6, 6, 6, 5 and driver 1.2.6.
void ResetVersionTexts();

// "Ver_Basic", "Ver_UISetup", "Ver_Localize" from the open VORMEX_D.VPD.
void ReadDataFileVersions(VpdFile* file);
// "Ver_Command" of VORMEX_M.VPD / "Ver_driver" of VORMEX__.VPD beside the module.
void ReadCommandFileVersion(HMODULE module);
void ReadDriverVersionString(HMODULE module);
// The same from a data file's path; a file that does not open changes nothing.
void ReadCommandFileVersionAt(LPCWSTR path);
void ReadDriverVersionStringAt(LPCWSTR path);
// The same from an open file (VORMEX_M.VPD / VORMEX__.VPD).
void ReadCommandFileVersionFrom(VpdFile* file);
void ReadDriverVersionStringFrom(VpdFile* file);

// The data-file version: the five parts joined by dots ("6.6.6.6.5").
void DataFileVersion(LPWSTR out, DWORD capacity);
LPCWSTR DriverVersionString();

// Path of a data file beside the module: its drive and directory, then `name`.
// False when the module's path cannot be had or the result exceeds MAX_PATH.
bool VpdDataFilePath(HMODULE module, LPCWSTR name, LPWSTR out, DWORD capacity);
