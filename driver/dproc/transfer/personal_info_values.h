// The keys of a personal-information file and what each value does to a
// copy of the settings: its check (the edit-field definition of its kind,
// or a range) and the fields it fills.
#pragma once

#include <plat/types.h>
#include <vx/oemdev.h>

namespace vx::dproc::transfer {

// In the order the values are applied.
enum PersonalKey : int {
  kUserName,
  kUserKey,
  kSectionName,
  kSectionKey,
  kServerSetting,
  kTreeDomainName,
  kExpenseCode,
  kExpenseCodePassword,
  kSecurePrintId,
  kSecPassword,
  kBoxFileName,
  kBoxNum,
};
inline constexpr int kPersonalKeyCount = kBoxNum + 1;

// The key of `name` (whole name, without regard to case), or -1.
int FindPersonalKey(LPCWSTR name);
LPCWSTR PersonalKeyName(int key);
// A non-empty value onto `copy`; FALSE when its check refuses it, and then
// nothing changed. Passwords are enciphered for `printer`; recognised keys
// without an effect, and those the model does not support, change nothing.
BOOL ApplyPersonalValue(HANDLE printer, int key, LPCWSTR value, OEMDEV* copy);

}  // namespace vx::dproc::transfer
