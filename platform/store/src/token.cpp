// Access tokens: the process's, and the thread's while it impersonates.
// Tokens are kernel handles of their own kind; CloseHandle closes them.
#include <plat/error.h>
#include <plat/handles.h>
#include <plat/security.h>

#include <unistd.h>

#include <cstring>
#include <optional>

#include "sid_build.h"

namespace plat {
namespace {

// A token is just a uid behind a handle. Opening one copies the process's effective uid or the uid
// this thread impersonates, so a later RevertToSelf does not change tokens already open.
// GetTokenInformation turns that uid into a SID through BuildUserSid.
struct Token {
  uid_t uid;
};

BOOL CloseToken(void*) { return TRUE; }  // the table's reference was the last one
const HandleKind kTokenKind{"token", &CloseToken};

const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

// Held per thread, so impersonation on one thread leaves the others alone; empty means the thread
// acts as the process.
thread_local std::optional<uid_t> t_impersonated;

HANDLE NewToken(uid_t uid) { return RegisterHandle(kTokenKind, std::make_shared<Token>(Token{uid})); }

// Looks up token handles only, so a handle of another kind yields nullopt.
std::optional<uid_t> TokenUid(HANDLE handle) {
  auto token = FindHandleAs<Token>(handle, kTokenKind);
  if (!token) return std::nullopt;
  return token->uid;
}

}  // namespace

void ImpersonateUser(uid_t uid) { t_impersonated = uid; }

uid_t EffectiveUser() { return t_impersonated.value_or(geteuid()); }

}  // namespace plat

extern "C" BOOL OpenProcessToken(HANDLE process, DWORD access, PHANDLE token) {
  if (!token) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Only the pseudo handle -1 is accepted, not a real handle to a process.
  if (process != plat::kCurrentProcess) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *token = plat::NewToken(geteuid());
  return TRUE;
}

extern "C" BOOL OpenThreadToken(HANDLE thread, DWORD access, BOOL open_as_self, PHANDLE token) {
  if (!token) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (thread != plat::kCurrentThread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Without impersonation the call fails with ERROR_NO_TOKEN, on which callers commonly turn to
  // OpenProcessToken.
  if (!plat::t_impersonated) {
    SetLastError(ERROR_NO_TOKEN);
    return FALSE;
  }
  *token = plat::NewToken(*plat::t_impersonated);
  return TRUE;
}

extern "C" BOOL RevertToSelf() {
  plat::t_impersonated.reset();
  return TRUE;
}

extern "C" BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS info_class, LPVOID info, DWORD size,
                                    PDWORD needed) {
  std::optional<uid_t> uid = plat::TokenUid(token);
  if (!uid) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (info_class != TokenUser || !needed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<BYTE> sid = plat::BuildUserSid(*uid);
  // With 64-bit pointers this is 16 + 28 = 44 bytes.
  DWORD total = static_cast<DWORD>(sizeof(TOKEN_USER) + sid.size());
  *needed = total;
  // The needed size is already stored, so a caller can ask with a null buffer first, allocate, and
  // call again.
  if (!info || size < total) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  auto* user = static_cast<TOKEN_USER*>(info);
  BYTE* sid_bytes = static_cast<BYTE*>(info) + sizeof(TOKEN_USER);
  std::memcpy(sid_bytes, sid.data(), sid.size());
  // Points into the caller's own buffer, so the SID lives as long as that buffer, and a byte copy
  // of it would still point at the old one.
  user->User.Sid = sid_bytes;
  user->User.Attributes = 0;
  return TRUE;
}
