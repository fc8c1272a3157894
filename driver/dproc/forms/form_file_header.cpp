// The dialogs' reading of a form file's header: lenient about the header
// size field, strict about the file being a regular file that holds the
// whole header of its version.
#include <cstring>

#include <plat/codepage.h>
#include <plat/kernel.h>
#include <vx/disk_file.h>

#include <dproc/form_lists.h>

namespace vx::dproc {
namespace {

constexpr DWORD kVersion1Bytes = 96;
constexpr DWORD kVersion2Extra = kFormFileHeaderSize - kVersion1Bytes;

// `wanted` bytes or fewer at the end of the file; FALSE on a read error.
bool ReadAll(HANDLE file, BYTE* to, DWORD wanted, DWORD* got) {
  *got = 0;
  while (*got < wanted) {
    DWORD step = 0;
    if (!ReadFile(file, to + *got, wanted - *got, &step, nullptr)) return false;
    if (step == 0) break;
    *got += step;
  }
  return true;
}

bool ReadExactly(HANDLE file, BYTE* to, DWORD wanted) {
  DWORD got = 0;
  return ReadAll(file, to, wanted, &got) && got == wanted;
}

bool ReadHeader(HANDLE file, BYTE* header) {
  if (!ReadExactly(file, header, kVersion1Bytes) || std::memcmp(header, kFormFileMagic, sizeof kFormFileMagic) != 0)
    return false;
  const WORD version = static_cast<WORD>(header[4] | (header[5] << 8));
  if (version == 1) return true;
  return version == 2 && ReadExactly(file, header + kVersion1Bytes, kVersion2Extra);
}

}  // namespace

BOOL ReadFormFileHeader(LPCWSTR path, BYTE* header) {
  if (path == nullptr || header == nullptr) return FALSE;
  HANDLE file = OpenDiskFileForReading(path);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  std::memset(header + kVersion1Bytes, 0, kVersion2Extra);
  const bool ok = ReadHeader(file, header);
  CloseHandle(file);
  return ok;
}

void GetFormDisplayName(const FormFileHeader& header, LPWSTR name, DWORD capacity) {
  if (name == nullptr || capacity == 0) return;
  std::memset(name, 0, capacity * sizeof(WCHAR));
  WCHAR converted[kFormNameUnits + 1] = {};
  const WCHAR* from = header.szFormNameW;
  const int ansi_bytes = static_cast<int>(strnlen(header.szFormName, sizeof header.szFormName));
  if (ansi_bytes > 0) {
    MultiByteToWideChar(CP_ACP, 0, header.szFormName, ansi_bytes, converted, kFormNameUnits);
    from = converted;
  }
  for (DWORD i = 0; i + 1 < capacity && i < DWORD(kFormNameUnits) && from[i] != 0; ++i) name[i] = from[i];
}

}  // namespace vx::dproc
