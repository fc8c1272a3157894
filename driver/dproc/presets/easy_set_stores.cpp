// The two preset stores: the shared presets in the printer's data and the
// private presets below the user's key, both as "EasySetDataCnt" and chunks
// "EasySetData0001" ... of at most 16,384 bytes holding the records back to
// back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <plat/error.h>
#include <plat/memory.h>
#include <plat/registry.h>
#include <plat/winspool.h>
#include <vx/colour_lists.h>

#include <dproc/easy_set.h>
#include <dproc/user_registry.h>

namespace vx::dproc {
namespace {

// Both stores share one format and one set of routines, which reach the registry or the printer
// only through small read, write and delete callbacks. Reading joins the numbered chunks into one
// run of bytes and then cuts it into records, so a record may cross a chunk boundary; writing does
// the reverse. A record is the raw header followed by exactly dwTextSize bytes of text. Whether a
// preset is private is decided by the store it came from, and default presets are never written.
constexpr char16_t kCountValue[] = u"EasySetDataCnt";

// Reads one value into `buffer` of `capacity` bytes; the bytes read, or
// none when the value is missing, larger or unreadable.
using ValueReader = std::function<bool(LPCWSTR name, BYTE* buffer, DWORD capacity, DWORD* read)>;
using ValueWriter = std::function<bool(LPCWSTR name, DWORD type, const BYTE* data, DWORD size)>;
using ValueDeleter = std::function<bool(LPCWSTR name)>;

void ChunkName(DWORD number, WCHAR (&name)[32]) {
  char ascii[32];
  std::snprintf(ascii, sizeof ascii, "EasySetData%04u", unsigned(number));
  for (int i = 0; i < 32; ++i) name[i] = WCHAR(static_cast<unsigned char>(ascii[i]));
}

// The chunks, each appended as it is read: the store's count sizes nothing.
std::vector<BYTE> ReadChunks(const ValueReader& read) {
  std::vector<BYTE> bytes;
  DWORD count = 0, got = 0;
  // A count of the wrong size is treated like a missing one, and the store reads as empty.
  if (!read(kCountValue, reinterpret_cast<BYTE*>(&count), sizeof count, &got) || got != sizeof count) return bytes;
  std::vector<BYTE> chunk(kEasySetChunkBytes);
  // The test for 0 ends the loop if n wraps, which a stored count of 0xFFFFFFFF would otherwise
  // turn into an endless walk.
  for (DWORD n = 1; n != 0 && n <= count; ++n) {
    WCHAR name[32];
    ChunkName(n, name);
    // Stopping at a gap keeps what came before it. Going on would join bytes that were never
    // adjacent and shift every later record.
    if (!read(name, chunk.data(), kEasySetChunkBytes, &got)) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  return bytes;
}

// Each whole record in turn; the first that does not fit or is refused ends
// the walk.
void WalkRecords(const std::vector<BYTE>& bytes, LONG is_private, EasySetList* list) {
  size_t at = 0;
  // The position never passes the end of the bytes, so the subtraction cannot wrap.
  while (bytes.size() - at >= sizeof(EasySetHeader)) {
    EasySetHeader header;
    std::memcpy(&header, bytes.data() + at, sizeof header);
    const size_t text_at = at + sizeof header;
    // The size is compared with what remains instead of being added to the position, so a huge
    // stored value cannot overflow the sum.
    if (header.dwTextSize > bytes.size() - text_at) break;
    EasySetNode* node = EasySet_NewNode(header, bytes.data() + text_at, header.dwTextSize);
    if (node == nullptr) break;
    node->bDefault = 0;
    // The list owns the node only when the append succeeds; a refused node is still ours to free.
    if (!EasySet_Append(list, node, is_private)) {
      GlobalFree(node);
      break;
    }
    // The step uses the stored size, not the node's rounded one. A text size of 7 moves on by 7
    // bytes although the node keeps 6.
    at = text_at + header.dwTextSize;
  }
}

// The header goes out byte for byte, so its memory layout is the storage format and a change to
// the structure makes existing stores unreadable.
std::vector<BYTE> StoreBytes(const EasySetList* list, LONG is_private) {
  std::vector<BYTE> bytes;
  for (const EasySetNode* node = list != nullptr ? list->pFirst : nullptr; node != nullptr; node = node->pNext) {
    if (node->bDefault != 0 || node->bPrivate != is_private) continue;
    const auto* head = reinterpret_cast<const BYTE*>(&node->Header);
    bytes.insert(bytes.end(), head, head + sizeof node->Header);
    const auto* text = reinterpret_cast<const BYTE*>(node->pText);
    bytes.insert(bytes.end(), text, text + node->Header.dwTextSize);
  }
  return bytes;
}

// The data goes first, the count next and the surplus chunks last, so the new count is never
// stored ahead of its chunks. With 40,000 bytes the chunks hold 16,384, 16,384 and 7,232 bytes and
// the count is 3. An empty list stores a count of 0 and removes the old chunks.
BOOL WriteChunks(const std::vector<BYTE>& bytes, const ValueWriter& write, const ValueDeleter& erase) {
  DWORD count = 0;
  for (size_t at = 0; at < bytes.size(); at += kEasySetChunkBytes) {
    const DWORD size = DWORD(std::min<size_t>(kEasySetChunkBytes, bytes.size() - at));
    WCHAR name[32];
    ChunkName(++count, name);
    if (!write(name, REG_BINARY, bytes.data() + at, size)) return FALSE;
  }
  if (!write(kCountValue, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count)) return FALSE;
  for (DWORD n = count + 1; n != 0; ++n) {
    WCHAR name[32];
    ChunkName(n, name);
    if (!erase(name)) break;
  }
  // The loop above normally ends with a failed delete, and the error that may leave behind must
  // not be taken for a failure of the write.
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

ValueReader PrinterReader(HANDLE printer) {
  return [printer](LPCWSTR name, BYTE* buffer, DWORD capacity, DWORD* read) {
    DWORD type = 0;
    *read = 0;
    return GetPrinterDataW(printer, const_cast<LPWSTR>(name), &type, buffer, capacity, read) == ERROR_SUCCESS &&
           *read <= capacity;
  };
}

ValueReader KeyReader(HKEY key) {
  return [key](LPCWSTR name, BYTE* buffer, DWORD capacity, DWORD* read) {
    DWORD type = 0;
    *read = capacity;
    // The registry call takes the capacity in and gives the size back through the same variable,
    // which is why it was set just before.
    return RegQueryValueExW(key, name, nullptr, &type, buffer, read) == ERROR_SUCCESS && *read <= capacity;
  };
}

HKEY OpenUserPrinterKey(LPCWSTR printer_name, LPCWSTR driver_name) {
  HKEY key = nullptr;
  const std::u16string path = UserPrinterKeyPath(ModuleDeviceSettings().vendorName, printer_name, driver_name);
  return OpenUserRegistryKey(path.c_str(), &key) == ERROR_SUCCESS ? key : nullptr;
}

}  // namespace

void EasySet_ReadSharedStore(HANDLE printer, EasySetList* list) {
  if (list == nullptr) return;
  WalkRecords(ReadChunks(PrinterReader(printer)), 0, list);
}

void EasySet_ReadPrivateStore(LPCWSTR printer_name, LPCWSTR driver_name, EasySetList* list) {
  if (list == nullptr) return;
  HKEY key = OpenUserPrinterKey(printer_name, driver_name);
  if (key == nullptr) return;
  const std::vector<BYTE> bytes = ReadChunks(KeyReader(key));
  // The bytes are already copied, so the key need not stay open while the records are walked.
  RegCloseKey(key);
  WalkRecords(bytes, 1, list);
}

BOOL EasySet_WriteSharedStore(const EasySetList* list, HANDLE printer) {
  return WriteChunks(
      StoreBytes(list, 0),
      [printer](LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
        return SetPrinterDataW(printer, const_cast<LPWSTR>(name), type, const_cast<BYTE*>(data), size) ==
               ERROR_SUCCESS;
      },
      [printer](LPCWSTR name) { return DeletePrinterDataW(printer, const_cast<LPWSTR>(name)) == ERROR_SUCCESS; });
}

BOOL EasySet_WriteSharedStoreByName(const EasySetList* list, LPCWSTR printer_name) {
  // Writing printer data needs administer access, so for a user without it the open fails and
  // nothing is changed.
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ACCESS_ADMINISTER};
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer_name), &printer, &access)) return FALSE;
  const BOOL written = EasySet_WriteSharedStore(list, printer);
  ClosePrinter(printer);
  return written;
}

BOOL EasySet_WritePrivateStore(const EasySetList* list, LPCWSTR printer_name, LPCWSTR driver_name) {
  HKEY key = OpenUserPrinterKey(printer_name, driver_name);
  if (key == nullptr) return FALSE;
  const BOOL written = WriteChunks(
      StoreBytes(list, 1),
      [key](LPCWSTR name, DWORD type, const BYTE* data, DWORD size) {
        return RegSetValueExW(key, name, 0, type, data, size) == ERROR_SUCCESS;
      },
      [key](LPCWSTR name) { return RegDeleteValueW(key, name) == ERROR_SUCCESS; });
  RegCloseKey(key);
  return written;
}

}  // namespace vx::dproc
