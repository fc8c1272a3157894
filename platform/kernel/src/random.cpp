// Random bytes from the host's random source (getrandom), and GUIDs made of
// them. A failing source is reported, never replaced by weaker bytes or by a
// zero GUID.
#include <sys/random.h>

#include <atomic>
#include <cerrno>

#include <plat/error.h>
#include <plat/kernel.h>

namespace {
std::atomic<bool> g_fail_for_testing{false};
}

namespace plat {

void FailRandomSourceForTesting(bool fail) { g_fail_for_testing = fail; }

bool RandomBytes(void* out, size_t count) {
  if (g_fail_for_testing) return false;
  auto* bytes = static_cast<unsigned char*>(out);
  while (count > 0) {
    const ssize_t got = getrandom(bytes, count, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    count -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace plat

// A version 4 (random) GUID.
extern "C" HRESULT CoCreateGuid(GUID* guid) {
  if (guid == nullptr) return E_INVALIDARG;
  GUID fresh{};
  if (!plat::RandomBytes(&fresh, sizeof fresh)) return HRESULT_FROM_WIN32(ERROR_GEN_FAILURE);
  fresh.Data3 = static_cast<WORD>((fresh.Data3 & 0x0FFF) | 0x4000);
  fresh.Data4[0] = static_cast<BYTE>((fresh.Data4[0] & 0x3F) | 0x80);
  *guid = fresh;
  return S_OK;
}
