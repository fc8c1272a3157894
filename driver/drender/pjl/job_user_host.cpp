// The user name and host name values of the job header.
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <plat/win.h>
#include <vx/pdev.h>

#include "pjl/job_value_sources.h"

namespace {

// The match is exact, so a spelling such as "System" counts as an ordinary user.
bool IsSystemAccount(const WCHAR* name) {
  return std::u16string_view(name) == u"system" || std::u16string_view(name) == u"SYSTEM";
}

BOOL ConvertByKind(LPCWSTR name, LPSTR destination, DWORD size, int kind) {
  if (kind == kPjlTextUtf8) return WideToUtf8Text(name, -1, destination, size);
  return WideToCodePageText(name, -1, destination, size, CP_ACP);
}

}  // namespace

// `owner` must hold kJobUserNameCapacity characters. It is cleared before the lookup, so a failure
// there leaves an empty string.
BOOL GetJobOwnerName(HANDLE printer, DWORD job_id, LPWSTR owner) {
  if (owner == nullptr) return FALSE;
  std::memset(owner, 0, kJobUserNameCapacity * sizeof(WCHAR));
  DWORD needed = 0;
  // With no buffer this call only reports the size needed, so its result is ignored and `needed`
  // is checked instead.
  GetJobW(printer, job_id, 2, nullptr, 0, &needed);
  if (needed < sizeof(JOB_INFO_2W)) return FALSE;
  std::vector<BYTE> buffer;
  try {
    buffer.resize(needed);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  if (!GetJobW(printer, job_id, 2, buffer.data(), needed, &needed)) return FALSE;
  JOB_INFO_2W info{};
  // pUserName still points into `buffer`, which must outlive the copy loop below.
  std::memcpy(&info, buffer.data(), sizeof(info));
  if (info.pUserName == nullptr) return FALSE;
  // Stops one short of the capacity; the last character stays 0 from the memset and ends a
  // truncated name.
  for (DWORD i = 0; i + 1 < kJobUserNameCapacity && info.pUserName[i] != 0; ++i) owner[i] = info.pUserName[i];
  return owner[0] != 0;
}

BOOL GetJobUserName(HANDLE printer, LPSTR destination, DWORD size, int kind, DWORD job_id) {
  if (destination == nullptr || size == 0) return FALSE;
  // For another kind the destination is left alone and the result tells whether it already held
  // text, so the caller must have initialised it.
  if (kind != kPjlTextUtf8 && kind != kPjlTextAnsi) return destination[0] != 0;
  std::unique_ptr<WCHAR[]> name(new (std::nothrow) WCHAR[kJobUserNameCapacity]());
  if (name == nullptr) return FALSE;
  DWORD length = kJobUserNameCapacity;
  if (!GetUserNameW(name.get(), &length)) length = 0;
  name[kJobUserNameCapacity - 1] = 0;
  // The lookup clears `name` first, so if it fails the system account's name is gone too and
  // nothing is converted.
  if (length == 0 || IsSystemAccount(name.get())) GetJobOwnerName(printer, job_id, name.get());
  if (name[0] != 0) ConvertByKind(name.get(), destination, size, kind);
  return destination[0] != 0;
}

BOOL GetJobHostName(const PDEV* pdev, DWORD size, LPSTR destination, int kind) {
  if (pdev == nullptr || destination == nullptr) return FALSE;
  if (kind != kPjlTextUtf8 && kind != kPjlTextAnsi) return FALSE;
  // The extra zeroed element ends a host name that fills all kJobHostNameLength characters.
  WCHAR host[kJobHostNameLength + 1] = {};
  std::memcpy(host, pdev->DevMode.DevDMode.szHostName, kJobHostNameLength * sizeof(WCHAR));
  if (host[0] == 0) return FALSE;
  return ConvertByKind(host, destination, size, kind);
}
