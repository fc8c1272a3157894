// Filling the format texts of the data file; see data_format.h.
#include <dproc/data_format.h>

#include <vector>

#include <plat/text.h>

namespace vx::dproc {
namespace {

struct Conversion {
  DWORD start;   // index of the '%'
  DWORD length;  // through the conversion letter
  bool text;
};

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// The conversions of `format`, or false when one of them is not of the
// allowed forms. "%%" is no conversion.
bool ScanConversions(LPCWSTR format, std::vector<Conversion>* out) {
  for (DWORD i = 0; format[i] != 0; ++i) {
    if (format[i] != u'%') continue;
    const DWORD start = i++;
    if (format[i] == u'%') continue;
    while (format[i] == u'-' || format[i] == u'+' || format[i] == u' ' || format[i] == u'0' || format[i] == u'#') ++i;
    while (IsDigit(format[i])) ++i;
    if (format[i] == u'.') {
      ++i;
      while (IsDigit(format[i])) ++i;
    }
    const bool long_size = format[i] == u'l';
    if (long_size) ++i;
    const WCHAR letter = format[i];
    if (letter == u'd' || letter == u'i' || letter == u'u') {
      out->push_back({start, i - start + 1, false});
    } else if (letter == u's' && !long_size) {
      out->push_back({start, i - start + 1, true});
    } else {
      return false;
    }
  }
  return true;
}

void CopyCut(LPWSTR out, DWORD capacity, LPCWSTR text) {
  DWORD n = 0;
  for (; n + 1 < capacity && text[n] != 0; ++n) out[n] = text[n];
  out[n] = 0;
}

}  // namespace

BOOL FillDataFormat(LPWSTR out, DWORD capacity, LPCWSTR format, std::initializer_list<FormatValue> values) {
  if (out == nullptr || capacity == 0) return FALSE;
  out[0] = 0;
  if (format == nullptr) return FALSE;
  std::vector<Conversion> conversions;
  bool match = ScanConversions(format, &conversions) && conversions.size() <= values.size();
  for (size_t i = 0; match && i < conversions.size(); ++i) match = conversions[i].text == values.begin()[i].is_text;
  if (!match) {
    CopyCut(out, capacity, format);
    return FALSE;
  }
  // Piece by piece: the literal text (with "%%" as one '%'), then each
  // conversion formatted on its own with its one value.
  DWORD at = 0, from = 0;
  auto literal = [&](DWORD end) {
    for (DWORD i = from; i < end && at + 1 < capacity; ++i) {
      out[at++] = format[i];
      if (format[i] == u'%' && format[i + 1] == u'%') ++i;
    }
    out[at] = 0;
  };
  for (size_t n = 0; n < conversions.size(); ++n) {
    const Conversion& c = conversions[n];
    literal(c.start);
    WCHAR spec[32] = {};
    if (c.length >= 32) return CopyCut(out, capacity, format), FALSE;
    for (DWORD k = 0; k < c.length; ++k) spec[k] = format[c.start + k];
    const FormatValue& v = values.begin()[n];
    if (at + 1 < capacity) {
      if (v.is_text) {
        _snwprintf(out + at, capacity - at, spec, v.text);
      } else {
        _snwprintf(out + at, capacity - at, spec, v.number);
      }
      out[capacity - 1] = 0;
      while (out[at] != 0) ++at;
    }
    from = c.start + c.length;
  }
  DWORD end = from;
  while (format[end] != 0) ++end;
  literal(end);
  return TRUE;
}

}  // namespace vx::dproc
