// LoadStringW: string tables hold 16 counted strings per block, block id = id / 16 + 1.
#include <cstring>

#include "res_image.h"

// Copies one string of a module's string table into the caller's buffer. The upper bits of the id
// choose the block and the low four the place in it: id 37 is string 5 of block 3. The strings
// have no index, so the ones before are stepped over by their counts.
extern "C" int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int capacity) {
  if (!buffer || capacity < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (capacity > 0) buffer[0] = 0;
  HRSRC block = FindResourceW(instance, MAKEINTRESOURCEW((id & 0xFFFF) / 16 + 1), RT_STRING);
  if (!block) return 0;
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(instance, block)));
  const DWORD size = SizeofResource(instance, block);
  DWORD pos = 0;
  for (UINT index = 0; index < 16; ++index) {
    if (pos + 2 > size) break;
    const DWORD length = data[pos] | (data[pos + 1] << 8);
    pos += 2;
    if (pos + 2 * length > size) break;
    if (index == (id & 15)) {
      if (length == 0) break;
      // Hands out the text in place: it need not end in a zero, so the caller has to use the
      // returned length.
      if (capacity == 0) {
        const BYTE* text = data + pos;
        std::memcpy(buffer, &text, sizeof text);  // the caller passed a LPWSTR* in disguise
        return static_cast<int>(length);
      }
      // With capacity 4, a string of 10 is cut to 3 units and a terminator.
      const DWORD copied = length < static_cast<DWORD>(capacity - 1) ? length : capacity - 1;
      std::memcpy(buffer, data + pos, 2 * copied);
      buffer[copied] = 0;
      return static_cast<int>(copied);
    }
    pos += 2 * length;
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return 0;
}
