// Lengths of the numeric edit fields: conversion between the four units,
// and the texts a field shows and reads.
#include <plat/text.h>

#include <dproc/common_helpers.h>
#include <dproc/edit_fields.h>

namespace vx::dproc {
namespace {

struct Factor {
  LONG multiply, divide;
};

// Index [from - 1][to - 1].
constexpr Factor kFactors[4][4] = {
    {{1, 1}, {10, 1}, {1000, 254}, {10000, 254}},
    {{1, 10}, {1, 1}, {100, 254}, {1000, 254}},
    {{254, 1000}, {254, 100}, {1, 1}, {10, 1}},
    {{254, 10000}, {254, 1000}, {1, 10}, {1, 1}},
};

bool IsUnit(LONG unit) { return unit >= kUnitMillimetre && unit <= kUnitThousandthInch; }

// n / d for a non-negative n, rounded up, down (both of the magnitude) or to
// the nearest with halves away from zero.
long long DivideMagnitude(long long n, long long d, bool up, bool nearest) {
  if (nearest) return (2 * n + d) / (2 * d);
  return up ? (n + d - 1) / d : n / d;
}

LONG Clamp32(long long v) {
  if (v > 0x7FFFFFFFLL) return 0x7FFFFFFF;
  if (v < -0x80000000LL) return LONG(0x80000000);
  return LONG(v);
}

}  // namespace

// The magnitude is converted and the sign put back; rounding up and down
// keep their direction on the number line, so a negative minimum still
// rounds towards plus infinity (into the range).
void ConvertLength(LONG from, LONG to, LONG rounding, LONG* value) {
  if (value == nullptr || from == to || !IsUnit(from) || !IsUnit(to)) return;
  const Factor f = kFactors[from - 1][to - 1];
  const bool negative = *value < 0;
  const long long magnitude = negative ? -static_cast<long long>(*value) : *value;
  const bool nearest = rounding != kRoundUp && rounding != kRoundDown;
  const bool magnitude_up = (rounding == kRoundUp) != negative;
  const long long converted = DivideMagnitude(magnitude * f.multiply, f.divide, magnitude_up, nearest);
  *value = Clamp32(negative ? -converted : converted);
}

LONG ParseLength(LPCWSTR text, LONG display_unit) {
  if (text == nullptr) return 0;
  switch (display_unit) {
    case kUnitMillimetre:
      return StrToFixed2(text) / 100;
    case kUnitTenthMm:
      return StrToFixed2(text) / 10;
    case kUnitHundredthInch:
      return StrToFixed2(text);
    case kUnitThousandthInch:
      return StrToFixed3(text);
    default:
      return _wtol(text);
  }
}

void FormatBound(LONG value, LONG display_unit, LPWSTR out, DWORD capacity) {
  switch (display_unit) {
    case kUnitTenthMm:
      return FixedToStr1(value, out, capacity);
    case kUnitHundredthInch:
      return FixedToStr2(value, out, capacity);
    case kUnitThousandthInch:
      return FixedToStr3(value, out, capacity);
    default:
      _snwprintf(out, capacity, u"%d", value);
  }
}

BOOL FormatLength(LONG value, LONG field_unit, LONG display_unit, LPWSTR out, DWORD capacity, LONG rounding) {
  if (out == nullptr || capacity == 0) return FALSE;
  if (!IsUnit(field_unit) && !IsUnit(display_unit)) {
    _snwprintf(out, capacity, u"%d", value);
    return TRUE;
  }
  if (!IsUnit(field_unit) || !IsUnit(display_unit)) return FALSE;
  LONG tenths = value;
  if (field_unit == kUnitHundredthInch) ConvertLength(field_unit, kUnitTenthMm, kRoundNearest, &tenths);
  if (field_unit == kUnitThousandthInch) tenths = Clamp32(static_cast<long long>(value) * 254 / 1000);
  if (field_unit == kUnitMillimetre) ConvertLength(field_unit, kUnitTenthMm, kRoundNearest, &tenths);
  LONG shown = tenths;
  if (display_unit == kUnitHundredthInch) ConvertLength(kUnitTenthMm, display_unit, kRoundNearest, &shown);
  if (display_unit == kUnitThousandthInch) shown = Clamp32(static_cast<long long>(tenths) * 1000 / 254);
  if (display_unit == kUnitMillimetre) ConvertLength(kUnitTenthMm, display_unit, rounding, &shown);
  FormatBound(shown, display_unit, out, capacity);
  return TRUE;
}

}  // namespace vx::dproc
