// Reading and writing the two "Private DevMode" printer data chunks of the
// printer settings area.
#include <cstring>

#include <plat/error.h>
#include <vx/private_devmode.h>

namespace {

constexpr char16_t kNameBase[] = u"Private DevMode";
constexpr int kNameBaseLen = 15;
static_assert(sizeof(kNameBase) / sizeof(WCHAR) == kNameBaseLen + 1);
static_assert(kNameBaseLen + 2 + 1 == PRIVATE_DEVMODE_NAME_CCH);
static_assert(PRIVATE_DEVMODE_CHUNK_SIZE[0] + PRIVATE_DEVMODE_CHUNK_SIZE[1] == DEVDMODE_SIZE);

// Reads one chunk into `dst`; the value must be exactly `size` bytes.
DWORD ReadChunk(const PrinterDataAccess& store, HANDLE printer, DWORD chunk, BYTE* dst,
                DWORD size) {
  WCHAR name[PRIVATE_DEVMODE_NAME_CCH];
  PrivateDevModeValueName(chunk, name);
  DWORD type = 0;
  DWORD got = 0;
  const DWORD rc = store.get(printer, name, &type, dst, size, &got);
  if (rc != ERROR_SUCCESS) return rc;
  // A value of another size is not a chunk this driver wrote; the size the
  // store reports is never trusted beyond the bytes asked for.
  return got == size ? ERROR_SUCCESS : ERROR_INVALID_DATA;
}

}  // namespace

void PrivateDevModeValueName(DWORD chunk, WCHAR (&name)[PRIVATE_DEVMODE_NAME_CCH]) {
  std::memcpy(name, kNameBase, kNameBaseLen * sizeof(WCHAR));
  name[kNameBaseLen] = static_cast<WCHAR>(u'0' + chunk / 10 % 10);
  name[kNameBaseLen + 1] = static_cast<WCHAR>(u'0' + chunk % 10);
  name[kNameBaseLen + 2] = 0;
}

DWORD ReadPrivateDevModeChunks(const PrinterDataAccess& store, HANDLE printer,
                               DevDMode* area, DWORD* error) {
  if (area == nullptr) {
    if (error != nullptr) *error = ERROR_INVALID_PARAMETER;
    return PRIVATE_DEVMODE_READ_FAILED;
  }
  auto* bytes = reinterpret_cast<BYTE*>(area);
  std::memset(bytes, 0, DEVDMODE_SIZE);
  DWORD offset = 0;
  for (DWORD i = 0; i < PRIVATE_DEVMODE_CHUNKS; ++i) {
    const DWORD size = PRIVATE_DEVMODE_CHUNK_SIZE[i];
    const DWORD rc = ReadChunk(store, printer, i + 1, bytes + offset, size);
    if (rc != ERROR_SUCCESS) {
      std::memset(bytes, 0, DEVDMODE_SIZE);
      if (error != nullptr) *error = rc;
      return PRIVATE_DEVMODE_READ_FAILED;
    }
    offset += size;
  }
  if (error != nullptr) *error = ERROR_SUCCESS;
  return PRIVATE_DEVMODE_OK;
}

DWORD WritePrivateDevModeChunks(const PrinterDataAccess& store, HANDLE printer,
                                const DevDMode* area) {
  if (area == nullptr) return PRIVATE_DEVMODE_WRITE_FAILED;
  const auto* bytes = reinterpret_cast<const BYTE*>(area);
  DWORD offset = 0;
  for (DWORD i = 0; i < PRIVATE_DEVMODE_CHUNKS; ++i) {
    WCHAR name[PRIVATE_DEVMODE_NAME_CCH];
    PrivateDevModeValueName(i + 1, name);
    const DWORD size = PRIVATE_DEVMODE_CHUNK_SIZE[i];
    if (store.set(printer, name, PRIVATE_DEVMODE_VALUE_TYPE, bytes + offset, size) !=
        ERROR_SUCCESS)
      return PRIVATE_DEVMODE_WRITE_FAILED;
    offset += size;
  }
  return PRIVATE_DEVMODE_OK;
}
