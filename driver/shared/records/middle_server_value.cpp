// Bounded readers of the values of a middle-server form record. The lengths
// sit inside the record's value area at places that depend on the field kind.
#include <vx/oemdev_access.h>

#include "le_bytes.h"

namespace {

const BYTE* RecordBytes(const MiddleServerValueRec& value) {
  return reinterpret_cast<const BYTE*>(&value);
}

// `max` bytes at record offset `at`, the count read as int16 at `len_at`.
std::span<const BYTE> Clipped(const MiddleServerValueRec& value, int at, int max, int len_at) {
  const auto len = static_cast<SHORT>(vx::records::LoadLe16(RecordBytes(value) + len_at));
  const int n = len < 0 ? 0 : (len > max ? max : len);
  return {RecordBytes(value) + at, static_cast<size_t>(n)};
}

}  // namespace

std::span<const BYTE> MiddleServerLongValue(const MiddleServerValueRec& value) {
  return Clipped(value, MSV_VALUE, MSV_LONG_VALUE_MAX,
                 static_cast<int>(offsetof(MiddleServerValueRec, nLongValueLen)));
}

std::span<const BYTE> MiddleServerShortValue(const MiddleServerValueRec& value) {
  return Clipped(value, MSV_VALUE, MSV_SHORT_VALUE_MAX, MSV_SHORT_VALUE_LEN);
}

std::span<const BYTE> MiddleServerTextValue(const MiddleServerValueRec& value) {
  return Clipped(value, MSV_VALUE, MSV_TEXT_VALUE_MAX, MSV_TEXT_VALUE_LEN);
}

std::span<const BYTE> MiddleServerDatePart(const MiddleServerValueRec& value, int part) {
  if (part < 0 || part >= MSV_DATE_PARTS) return {};
  return Clipped(value, MSV_DATE_PART[part], MSV_SHORT_VALUE_MAX, MSV_DATE_PART_LEN[part]);
}
