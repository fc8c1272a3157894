// Vendor-unique option strings. A BeginPage option of the template file may
// hold "VDU/" followed by segments "<tag>_<value>/": tag 194 writes the value
// as a uint32, tag 200 writes the value text as a ubyte array, tag 248 writes
// the value as an attribute identifier; the VendorUnique operator follows,
// even when no segment wrote anything. A segment without its closing slash
// ends the scan. A tag of more than three digits or a value of more than 31
// characters is not a valid segment and writes nothing; the scan goes on
// after its slash.
#include <cstring>

#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

namespace {

constexpr char kVduPrefix[] = "VDU/";
constexpr size_t kVduPrefixLength = 4;
constexpr size_t kMaxTagDigits = 3;
constexpr size_t kMaxValueLength = 31;

void WriteVduSegment(PDEV* pdev, BYTE tag, const char* value) {
  switch (tag) {
    case xltag::UInt32:
      XLSequence().UInt32(ParseDigitString(value)).Write(pdev);
      break;
    case xltag::UByteArray:
      WriteXLUByteArray(pdev, reinterpret_cast<const BYTE*>(value), DWORD(std::strlen(value)));
      break;
    case xltag::AttrUByte:
      WriteXLAttrId(pdev, BYTE(ParseDigitString(value)));
      break;
    default:
      break;
  }
}

}  // namespace

BOOL IsVduString(const char* text) {
  return text != nullptr && std::strncmp(text, kVduPrefix, kVduPrefixLength) == 0;
}

void WriteXLVendorUnique(PDEV* pdev, const char* text) {
  const char* segment = text + kVduPrefixLength;
  for (;;) {
    const char* underscore = std::strchr(segment, '_');
    if (underscore == nullptr) break;
    const char* slash = std::strchr(underscore + 1, '/');
    if (slash == nullptr) break;
    const size_t tag_length = size_t(underscore - segment);
    const size_t value_length = size_t(slash - underscore - 1);
    if (tag_length <= kMaxTagDigits && value_length <= kMaxValueLength) {
      char tag[kMaxTagDigits + 1] = {};
      char value[kMaxValueLength + 1] = {};
      std::memcpy(tag, segment, tag_length);
      std::memcpy(value, underscore + 1, value_length);
      WriteVduSegment(pdev, BYTE(ParseDigitString(tag)), value);
    }
    segment = slash + 1;
  }
  WriteXLOperator(pdev, xlop::VendorUnique);
}
