// Overlay forms of the dialogs: the lenient reading of a form file's header
// and its display name, the user's list of form files (form-file models) or
// of forms stored in the printer (other models), and the folder the form
// file dialog remembers.
//
// Both lists live below the calling user's key
// "Software\<vendor>\<driver>\<printer>": "FormCount" (REG_DWORD) and
// "Form1" ... (REG_SZ with the terminator), the value numbered n holding the
// entry at list position n - 1; a form file's value is its path, a device
// form's "<file name>,<form name>,<location number>".
#pragma once

#include <plat/registry.h>
#include <plat/types.h>
#include <vx/form_file.h>

namespace vx::dproc {

inline constexpr DWORD kFormPathUnits = 520;     // a form file path with its terminator
inline constexpr DWORD kDevFormValueUnits = 260; // a device form value with its terminator
inline constexpr int kDevFormFileChars = 40;

// ---- Form file headers ----------------------------------------------------
// The first 96 bytes, and for version 2 the 128 more, of the disk file
// `path` into `header` (224 bytes; 96 to 223 cleared first). FALSE when the
// file does not open as a disk file, is short, or has another magic or a
// version other than 1 or 2. The header size field is not examined.
BOOL ReadFormFileHeader(LPCWSTR path, BYTE* header);
// The form's name as dialogs show it: the ANSI name (within its 64 bytes)
// when it is not empty, else the UTF-16 name (within its 64 units), into
// `capacity` units, always terminated when capacity is not 0.
void GetFormDisplayName(const FormFileHeader& header, LPWSTR name, DWORD capacity);

// ---- Form files -----------------------------------------------------------
struct FormFileNode {
  LPWSTR pszPath;                  // the path stored behind the node
  BYTE Header[kFormFileHeaderSize];  // a version-1 header is followed by zeros
  FormFileNode* pPrev;
  FormFileNode* pNext;
};

struct FormFileList {
  LONG nStoreKind;                 // 0 the registry (the only store built)
  HKEY hKey;
  FormFileNode* pFirst;
  FormFileNode* pLast;
};

// The stored list with every listed file that still has a valid header;
// null when the key cannot be opened or made or memory is short.
FormFileList* OpenFormFileList(LPCWSTR printer_name, LPCWSTR driver_name);
// Rewrites the values from the list and deletes the numbers beyond it.
BOOL SaveFormFileList(FormFileList* list);
void CloseFormFileList(FormFileList* list);
// A node for `path` at the end; null when the file has no valid header.
FormFileNode* AddFormFile(LPCWSTR path, FormFileList* list);
BOOL RemoveFormFile(FormFileList* list, FormFileNode* node);

// ---- Device forms ---------------------------------------------------------
struct DevFormEntry {
  CHAR szFname[kDevFormFileChars + 1];  // the form's file name in the printer
  CHAR szFormName[64];
  LONG bOnDevice;                  // reported by the last query of the printer
  LONG bInList;                    // belongs to the driver's form list
  DevFormEntry* pPrev;
  DevFormEntry* pNext;
  LONG nLocation;                  // value of the model's OvlForm_Location row
};

struct DevFormList {
  HKEY hKey;
  DevFormEntry* pFirst;
  DevFormEntry* pLast;
};

DevFormList* OpenDevFormList(LPCWSTR printer_name, LPCWSTR driver_name);
// Writes the entries of the driver's list (in-list flag set) in order.
BOOL SaveDevFormList(DevFormList* list);
void CloseDevFormList(DevFormList* list);
// A new entry at the end, both flags 0; null when the pair is listed already.
DevFormEntry* AddDevForm(DevFormList* list, LPCSTR name, LONG location);
// The first entry of that name (case ignored) and location number.
DevFormEntry* FindDevForm(DevFormList* list, LPCSTR name, LONG location);
BOOL RemoveDevForm(DevFormList* list, DevFormEntry* entry);

// ---- The form file dialog's folder ----------------------------------------
// "FormInitialDir" into 260 units; the Windows folder's drive root ("C:\")
// when the key or value is missing or the value does not fit.
void GetFormInitialDir(LPCWSTR vendor, LPCWSTR printer_name, LPCWSTR driver_name, LPWSTR folder);
// Errors are ignored.
void SetFormInitialDir(LPCWSTR vendor, LPCWSTR printer_name, LPCWSTR driver_name, LPCWSTR folder);

}  // namespace vx::dproc
