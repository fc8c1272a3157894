// The settings transfer a settings tool runs through the renderer's private
// escapes 10000 to 10004: export the printer's settings to a settings file,
// import one as the printer's (and the user's) defaults, import a user's
// credentials from an INI file, store a settings file as the defaults of new
// documents, and the texts of the result codes. Each transfer opens the
// printer itself and answers a SprinstResult.
#pragma once

#include <plat/types.h>
#include <vx/devoption.h>
#include <vx/vpd_file.h>

#include <dproc/easy_set_header.h>

namespace vx::dproc {

// Result codes of the transfers; each has the text "ERMSG_<nn>".
enum SprinstResult : DWORD {
  kSprinstOk = 0,
  kSprinstOpenFailed = 1,
  kSprinstNoSettings = 2,
  kSprinstSetPrinterFailed = 3,
  kSprinstDevOptionRead = 4,
  kSprinstDevOptionWrite = 5,
  kSprinstNoMemory = 6,
  kSprinstFileRead = 7,
  kSprinstFileWrite = 8,
  kSprinstDataWrite = 9,
  kSprinstOtherDriver = 10,
  kSprinstOtherLanguage = 11,
  kSprinstUnused12 = 12,
  kSprinstOtherVersion = 13,
  kSprinstValueRefused = 14,
};
inline constexpr DWORD kSprinstCodeCount = 15;
inline constexpr DWORD kSprinstTextBytes = 290;  // at most 289 characters

// One row of the error table: the key and, once loaded, its text.
struct SprinstErrorRow {
  LPCSTR pKey;
  LPSTR pText;
};
// The 15 code keys in order, then "ERMSG_XX".
inline constexpr DWORD kSprinstErrorRows = kSprinstCodeCount + 1;
SprinstErrorRow* SprinstErrorTable();

// The texts of section "DDJOV_ErrMsg" into the table (the first item of a
// key wins); once, at start-up.
void SPRINST_LoadErrorTexts(VpdFile* file);
// Frees the texts; at detach.
void SPRINST_FreeErrorTexts();
// The code's text, else the "ERMSG_XX" text, else the empty text.
LPCSTR SprinstGetErrorMsg(DWORD result);

// The stored device options (bytes 132-1,099 of the "Private DevMode"
// chunks), the module's built-in ones when the printer has none; 0 or 4.
DWORD GetStoredDevOption(HANDLE printer, ::DevOption* out);
// 13 for another format version, 10 another driver, 11 another language, 0.
DWORD SprinstCheckHeader(HANDLE printer, const EasySetHeader& header);

// The transfers; names in the ANSI code page.
DWORD SprinstSettingExport(LPCSTR printer_name, LPCSTR file_name);
DWORD SprinstSettingImport(LPCSTR printer_name, LPCSTR file_name);
DWORD SprinstPersonalInfoImport(LPCSTR printer_name, LPCSTR file_name);
DWORD SprinstDefaultSetting(LPCSTR printer_name, LPCSTR file_name);

}  // namespace vx::dproc
