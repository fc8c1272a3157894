// The driver job identifier: the adapter address through NetBIOS of
// netapi32.dll and the UTC time, both bound per use; the kept identifier.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <vx/bound_export.h>

#include <duicore/document_events.h>
#include <duicore/job_id.h>
#include <vx/private_escapes.h>

namespace vx::duicore {
namespace {

// The identifier is sent whole by SendDriverJobId, so the build stops if this module's size and
// the escape's size ever differ.
static_assert(kDriverJobIdBytes == escape::kJobIdBytes);

constexpr WORD kStatusBytes = 600;
// Shared state of this file: SendDriverJobId clears and refills it, and KeptDriverJobId lends a
// pointer to it. All zeros mean that no identifier could be built.
CHAR g_kept_job_id[kDriverJobIdBytes] = {};

using NetbiosFn = UCHAR (*)(PNCB);
using TimeFn = void (*)(LPSYSTEMTIME);

// netapi32.dll and Kernel32.dll loaded for one use, with the entry points the
// identifier needs; both Netbios and GetLocalTime must be there.
class SystemBinding {
 public:
  SystemBinding() : netapi_(LoadLibraryW(u"netapi32.dll")), kernel_(LoadLibraryW(u"Kernel32.dll")) {
    netbios = BoundExport<NetbiosFn>(netapi_, "Netbios");
    local_time = BoundExport<TimeFn>(kernel_, "GetLocalTime");
    system_time = BoundExport<TimeFn>(kernel_, "GetSystemTime");
  }
  ~SystemBinding() {
    if (netapi_) FreeLibrary(netapi_);
    if (kernel_) FreeLibrary(kernel_);
  }
  SystemBinding(const SystemBinding&) = delete;
  SystemBinding& operator=(const SystemBinding&) = delete;
  // system_time is not part of this test, so GetSystemTimeHex checks it separately before calling
  // it.
  bool bound() const { return netbios && local_time; }

  NetbiosFn netbios = nullptr;
  TimeFn local_time = nullptr;
  TimeFn system_time = nullptr;

 private:
  HMODULE netapi_;
  HMODULE kernel_;
};

// Runs one NetBIOS command and returns its code. The caller checks bound() first, because the
// pointer is called without a test. The commands used here carry no ASYNCH flag, so the call has
// finished with the local NCB and the buffer when it returns.
UCHAR RunNcb(const SystemBinding& binding, UCHAR command, UCHAR lana, void* buffer, WORD length) {
  NCB ncb{};
  ncb.ncb_command = command;
  ncb.ncb_lana_num = lana;
  ncb.ncb_buffer = static_cast<UCHAR*>(buffer);
  ncb.ncb_length = length;
  if (command == NCBASTAT) {
    std::memset(ncb.ncb_callname, ' ', NCBNAMSZ - 1);  // "*", 14 blanks and a zero byte
    ncb.ncb_callname[0] = '*';
  }
  return binding.netbios(&ncb);
}

// The caller provides room for the text and its zero. Going through unsigned char keeps bytes
// above 0x7F from being sign-extended.
void Widen(const char* text, LPWSTR out) {
  while (*text) *out++ = static_cast<WCHAR>(static_cast<unsigned char>(*text++));
  *out = 0;
}

}  // namespace

const CHAR* KeptDriverJobId() { return g_kept_job_id; }

// Writes twelve hex digits and a zero to out, taken from the first adapter, in ascending number,
// that answers a status request. On FALSE, out is untouched.
BOOL GetMacAddressHex(LPWSTR out) {
  const SystemBinding binding;
  if (!binding.bound()) return FALSE;
  LANA_ENUM lanas{};
  if (RunNcb(binding, NCBENUM, 0, &lanas, sizeof lanas) != NRC_GOODRET) return FALSE;
  // The reported count is capped at the array's capacity, so the sort stays inside it.
  std::sort(lanas.lana, lanas.lana + std::min<int>(lanas.length, MAX_LANA + 1));
  for (int i = 0; i < lanas.length && i <= MAX_LANA; ++i) {
    // NetBIOS wants an adapter reset before other commands use it. A failed reset ends the search,
    // while a failed status request only moves on to the next adapter.
    if (RunNcb(binding, NCBRESET, lanas.lana[i], nullptr, 0) != NRC_GOODRET) return FALSE;
    UCHAR status[kStatusBytes] = {};
    if (RunNcb(binding, NCBASTAT, lanas.lana[i], status, sizeof status) != NRC_GOODRET) continue;
    char digits[kMacDigits + 1];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X%02X%02X", status[0], status[1], status[2], status[3],
                  status[4], status[5]);
    Widen(digits, out);
    return TRUE;
  }
  return FALSE;
}

BOOL GetSystemTimeHex(LPWSTR out) {
  const SystemBinding binding;
  if (!binding.bound() || !binding.system_time) return FALSE;
  SYSTEMTIME now{};
  binding.system_time(&now);
  // IssueJobTime moves the time past the last one issued when it can, so two jobs in the same
  // millisecond get different digits.
  now = IssueJobTime(now);
  char digits[kTimeDigits + 1];
  // The year is left out. 14 March, 09:05:07.250 gives 03 0E 09 05 07 00FA, fourteen digits.
  std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X%02X%04X", now.wMonth & 0xFF, now.wDay & 0xFF,
                now.wHour & 0xFF, now.wMinute & 0xFF, now.wSecond & 0xFF, now.wMilliseconds & 0xFFFF);
  Widen(digits, out);
  return TRUE;
}

void SendDriverJobId(HANDLE, HDC dc) {
  // Whatever cannot be built below leaves no identifier behind.
  std::memset(g_kept_job_id, 0, sizeof g_kept_job_id);
  if (!FetchPdev(dc)) return;
  WCHAR address[kMacDigits + 1] = {};
  WCHAR time[kTimeDigits + 1] = {};
  // The adapter is asked only when netapi32.dll is not yet loaded in the process; otherwise the
  // random address below is used.
  if (GetModuleHandleW(u"netapi32.dll") != nullptr || !GetMacAddressHex(address)) {
    // The host runtime's generator reaches further; the identifier takes
    // the 15 bits a C runtime's rand gives.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    char digits[kMacDigits + 1];
    // Six padded digits keep the address at twelve: 4660 gives ACDE48001234.
    std::snprintf(digits, sizeof digits, "ACDE48%06X", static_cast<unsigned>(std::rand() % 0x8000));
    Widen(digits, address);
  }
  if (!GetSystemTimeHex(time)) return;
  WCHAR joined[32] = {};
  _snwprintf(joined, 32, u"%s%s", address, time);
  CHAR id[kDriverJobIdBytes] = {};
  // With an explicit length no terminator is converted, so the zeroed array and the forced last
  // byte supply it.
  WideCharToMultiByte(CP_ACP, 0, joined, std::min<int>(lstrlenW(joined), kDriverJobIdBytes), id, sizeof id, nullptr,
                      nullptr);
  id[kDriverJobIdBytes - 1] = '\0';
  std::memcpy(g_kept_job_id, id, sizeof id);
  ExtEscape(dc, escape::kSetJobId, sizeof id, id, 0, nullptr);
}

}  // namespace vx::duicore
