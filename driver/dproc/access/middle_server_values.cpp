// The value list of a middle-server login from the answers of the OEMDEV.
// The deciphered answers live only in a copy of the record that is cleared
// before it is freed, and so do the list's texts.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <plat/memory.h>
#include <vx/credential_text.h>

#include <dproc/device_access.h>
#include <dproc/middle_server_cache.h>

#include <dproc/wipe.h>

namespace vx::dproc {
namespace {

// The text sent for an answer; false when the type sends no value.
bool ValueText(HANDLE printer, MiddleServerValueRec* record, std::string* out) {
  const BYTE type = record->byFieldKind;
  char text[128] = {};
  switch (type) {
    case 1: case 5: case 9: case 10:
      *out = DecipherAnswerText(printer, record, MSV_VALUE, MSV_LONG_VALUE_MAX, 436);
      return true;
    case 6:
      *out = DecipherAnswerText(printer, record, MSV_VALUE, MSV_TEXT_VALUE_MAX, MSV_TEXT_VALUE_LEN);
      return true;
    case 2: {
      // Going through strtol normalises the answer: " 007" is sent as "7", and an empty or
      // non-numeric one as "0".
      const std::string number = DecipherAnswerText(printer, record, MSV_VALUE, MSV_SHORT_VALUE_MAX, MSV_SHORT_VALUE_LEN);
      std::snprintf(text, sizeof text, "%ld", std::strtol(number.c_str(), nullptr, 10));
      *out = text;
      return true;
    }
    case 3: {
      // An empty answer, which is also what a failed decipher gives, counts as "false".
      const std::string flag = DecipherAnswerText(printer, record, MSV_VALUE, MSV_SHORT_VALUE_MAX, MSV_SHORT_VALUE_LEN);
      *out = std::atoi(flag.c_str()) != 0 ? "true" : "false";
      return true;
    }
    case 4: {
      int part[MSV_DATE_PARTS];
      std::string hours;
      for (int i = 0; i < MSV_DATE_PARTS; ++i) {
        const std::string value = DecipherAnswerText(printer, record, MSV_DATE_PART[i], MSV_SHORT_VALUE_MAX, MSV_DATE_PART_LEN[i]);
        part[i] = std::atoi(value.c_str());
        // The text of the hours is kept because atoi turns "-0" into 0 and loses the sign, which
        // is needed for offsets of less than an hour.
        if (i == 5) hours = value;
      }
      const BYTE kind = reinterpret_cast<const BYTE*>(record)[MSV_DATE_SUBKIND];
      // For kind 4 the sign of the hours is carried over to the minutes: -5 and 30 end in
      // "-05,-30", "-0" and 30 in "00,-30". Zero minutes get no sign, so -5 and 0 end in "-05,00".
      const int zh = part[5], zm = part[6];
      // The kind selects which parts are sent; kind 3 with 5 and 30 gives "05,30". Any other kind
      // leaves `text` empty, and an empty value is sent.
      if (kind == 1)
        std::snprintf(text, sizeof text, "%04d,%02d,%02d,%02d,%02d", part[0], part[1], part[2], part[3], part[4]);
      else if (kind == 2)
        std::snprintf(text, sizeof text, "%04d,%02d,%02d", part[0], part[1], part[2]);
      else if (kind == 3)
        std::snprintf(text, sizeof text, "%02d,%02d", part[3], part[4]);
      else if (kind == 4 && zh < 0 && zm != 0)
        std::snprintf(text, sizeof text, "%04d,%02d,%02d,%02d,%02d,-%02d,-%02d", part[0], part[1], part[2], part[3],
                      part[4], -zh, zm);
      else if (kind == 4 && zh < 0)
        std::snprintf(text, sizeof text, "%04d,%02d,%02d,%02d,%02d,-%02d,%02d", part[0], part[1], part[2], part[3],
                      part[4], -zh, 0);
      else if (kind == 4 && zh == 0 && !hours.empty() && hours[0] == '-' && zm != 0)
        std::snprintf(text, sizeof text, "%04d,%02d,%02d,%02d,%02d,%02d,-%02d", part[0], part[1], part[2], part[3],
                      part[4], 0, zm);
      else if (kind == 4)
        std::snprintf(text, sizeof text, "%04d,%02d,%02d,%02d,%02d,%02d,%02d", part[0], part[1], part[2], part[3],
                      part[4], zh, zm);
      *out = text;
      return true;
    }
    default:
      return false;
  }
}

// A zeroed allocation of the text's length plus 2 bytes holding it.
LPSTR Duplicate(const char* text, size_t length) {
  auto* copy = static_cast<LPSTR>(GlobalAlloc(GPTR, length + 2));
  // Copies no terminator; the zero fill supplies it.
  if (copy != nullptr) std::memcpy(copy, text, length);
  return copy;
}

// Accepts null so that partly built lists can be freed. The wipe must precede GlobalFree and
// reaches as far as the first zero byte.
void FreeText(LPSTR text) {
  if (text == nullptr) return;
  Wipe(text, std::strlen(text));
  GlobalFree(text);
}

// The entry must start zeroed. False means an allocation failed; what was already stored stays in
// the entry for FreeMiddleServerValueList. A type that sends no value keeps its key with a value
// count of 0 and is still a success.
bool FillEntry(HANDLE printer, MiddleServerValueRec* record, MiddleServerValueEntry* entry) {
  // strnlen, because a name that fills its array has no terminator.
  entry->pszKey = Duplicate(record->szFieldName, strnlen(record->szFieldName, sizeof record->szFieldName));
  if (entry->pszKey == nullptr) return false;
  std::string value;
  const bool has_value = ValueText(printer, record, &value);
  bool filled = true;
  if (has_value) {
    entry->pszValues[0] = Duplicate(value.c_str(), value.size());
    filled = entry->pszValues[0] != nullptr;
    entry->wValueCount = filled ? 1 : 0;
  }
  // Reached with or without a successful copy, so the plain text is cleared either way.
  Wipe(value.data(), value.size());
  return filled;
}

}  // namespace

// Reads the length at `length_offset` and the ciphertext at `offset`, both in bytes from the start
// of the record. `capacity` must not exceed MSV_LONG_VALUE_MAX, the size of the local buffer.
// Failures give an empty string, which looks the same as an empty answer.
std::string DecipherAnswerText(HANDLE printer, const MiddleServerValueRec* record, int offset, int capacity, int length_offset) {
  const auto* bytes = reinterpret_cast<const BYTE*>(record);
  SHORT length = 0;
  // Copied bytewise, so the offset need not be aligned for a SHORT.
  std::memcpy(&length, bytes + length_offset, sizeof length);
  BYTE text[MSV_LONG_VALUE_MAX + 1] = {};
  std::string plain;
  // Zero, negative and oversized lengths are refused here, before the length is used as a copy
  // size.
  if (length > 0 && length <= capacity) {
    std::memcpy(text, bytes + offset, size_t(length));
    const int n = DecryptUserStringAes(printer, text, length, capacity);
    // The deciphered length must be below the capacity, and the text ends at its first zero byte,
    // so padding zeros are dropped.
    if (n > 0 && n < capacity) plain.assign(reinterpret_cast<char*>(text), strnlen(reinterpret_cast<char*>(text), size_t(n)));
  }
  Wipe(text, sizeof text);
  return plain;
}

// The caller owns the result and frees it with FreeMiddleServerValueList. Null comes back for null
// input as well as for a failed allocation.
MiddleServerValueList* ConvertMiddleServerValues(HANDLE printer, const MiddleServerValues* values) {
  if (values == nullptr) return nullptr;
  auto copy = std::make_unique<MiddleServerValues>(*values);
  auto* list = static_cast<MiddleServerValueList*>(GlobalAlloc(GPTR, sizeof(MiddleServerValueList)));
  bool built = list != nullptr;
  // The stored count is clamped to the array: -1 becomes 0, and a larger one
  // kMiddleServerListEntries.
  const int count = copy->nCount < 0 ? 0 : copy->nCount > kMiddleServerListEntries ? kMiddleServerListEntries
                                                                                    : copy->nCount;
  if (built) {
    const auto* tag = reinterpret_cast<const char*>(copy->FormTag);
    list->pszFormTag = Duplicate(tag, strnlen(tag, sizeof copy->FormTag));
    built = list->pszFormTag != nullptr;
  }
  // Stops at the first entry that fails. The entry's partial texts are not lost, since the free
  // function does not go by wCount.
  for (int i = 0; built && i < count; ++i) {
    built = FillEntry(printer, &copy->Values[i], &list->Entries[i]);
    list->wCount = WORD(i + 1);
  }
  // Placed before both returns, so the copy is cleared on failure too.
  Wipe(copy.get(), sizeof *copy);
  if (built) return list;
  FreeMiddleServerValueList(list);
  return nullptr;
}

void FreeMiddleServerValueList(MiddleServerValueList* list) {
  if (list == nullptr) return;
  FreeText(list->pszFormTag);
  // Walks the whole array rather than wCount entries; unused pointers are null from the zeroed
  // allocation and FreeText skips them. That also releases an entry that was half filled.
  for (MiddleServerValueEntry& entry : list->Entries) {
    FreeText(entry.pszKey);
    for (LPSTR& value : entry.pszValues) FreeText(value);
  }
  Wipe(list, sizeof *list);
  GlobalFree(list);
}

}  // namespace vx::dproc
