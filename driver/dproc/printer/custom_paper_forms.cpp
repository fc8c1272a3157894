// The spooler side of the custom papers: the forms of this printer that a new
// custom paper's name may not take, and the forms brought in line after OK.
#include <vector>

#include <plat/error.h>
#include <plat/text.h>
#include <plat/winspool.h>

#include <dproc/printer_pages.h>

#include "custom_paper_state.h"

namespace vx::dproc {
namespace {

// A name as a form is named: at most 19 characters, terminated.
void FormName(const CustomPaperEntry& entry, WCHAR (&out)[kCustomPaperNameUnits]) {
  // CustomPaperName may fill one unit more than a form name holds, so it writes to a larger buffer
  // first. lstrcpynW then copies at most 19 characters and adds the terminator.
  WCHAR full[kCustomPaperNameUnits + 1] = {};
  CustomPaperName(entry, full);
  lstrcpynW(out, full, kCustomPaperNameUnits);
}

// Asks for the form without giving a buffer. An existing form therefore makes GetFormW fail with
// ERROR_INSUFFICIENT_BUFFER, which counts as found; a failure with another error counts as absent.
bool FormExists(HANDLE printer, LPCWSTR name) {
  DWORD needed = 0;
  if (GetFormW(printer, name, 1, nullptr, 0, &needed)) return true;
  return GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

// Compares names as FormName cuts them, since that is how SyncCustomPaperForms registers them with
// the spooler.
bool IsWorkingCopyName(const CustomPaperData& working, LPCWSTR name) {
  for (int i = 0, count = CustomPaperCount(&working); i < count; ++i) {
    WCHAR own[kCustomPaperNameUnits] = {};
    FormName(working.Entry[i], own);
    if (lstrcmpiW(own, name) == 0) return true;
  }
  return false;
}

}  // namespace

bool IsForeignFormName(HANDLE printer, const CustomPaperData& working, LPCWSTR name) {
  DWORD needed = 0, returned = 0;
  // The first call is expected to fail and just reports the bytes needed. Zero bytes, or a failed
  // second call, gives false: no clash is reported.
  EnumFormsW(printer, 1, nullptr, 0, &needed, &returned);
  if (needed == 0) return false;
  std::vector<BYTE> buffer(needed);
  if (!EnumFormsW(printer, 1, buffer.data(), needed, &needed, &returned)) return false;
  // The pName pointers lead into this same buffer, so it has to outlive the loop.
  const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
  for (DWORD i = 0; i < returned; ++i) {
    if (forms[i].pName == nullptr || lstrcmpiW(forms[i].pName, name) != 0) continue;
    if (!IsWorkingCopyName(working, forms[i].pName)) return true;
  }
  return false;
}

// Deletes the forms of the old papers before adding the new ones. AddFormW refuses a name that is
// already present, so a paper that kept its name but changed its size would otherwise keep the old
// form.
void SyncCustomPaperForms(HANDLE printer, const CustomPaperData& before, const CustomPaperData& after) {
  for (int i = 0, count = CustomPaperCount(&before); i < count; ++i) {
    WCHAR name[kCustomPaperNameUnits] = {};
    FormName(before.Entry[i], name);
    if (name[0] != 0 && FormExists(printer, name)) DeleteFormW(printer, name);
  }
  for (int i = 0, count = CustomPaperCount(&after); i < count; ++i) {
    const CustomPaperEntry& entry = after.Entry[i];
    WCHAR name[kCustomPaperNameUnits] = {};
    FormName(entry, name);
    FORM_INFO_1W form{};
    form.Flags = FORM_USER;
    form.pName = name;
    // Stored sizes and form sizes are both in 0.001 mm, so no conversion is needed: 210 mm is
    // 210000 in either.
    form.Size = SIZEL{entry.nWidth, entry.nLength};
    form.ImageableArea = RECTL{entry.nLeft, entry.nTop, entry.nRight, entry.nBottom};
    AddFormW(printer, 1, reinterpret_cast<LPBYTE>(&form));
  }
}

}  // namespace vx::dproc
