// Hue, luminance and saturation on the scale 0..240 in integer arithmetic,
// each step rounded to the nearest value.
#include <plat/shlwapi.h>

#include <algorithm>

namespace {

// Converts colours to hue, luminance and saturation and back with functions that share no state.
// The largest and smallest components give luminance and saturation, and the largest one's
// identity gives the hue sector. The way back rebuilds those two extremes and places each
// component between them by hue.
constexpr int kHlsMax = 240, kRgbMax = 255, kUndefinedHue = kHlsMax * 2 / 3;

// One component from the two magic numbers and a hue that may lie outside
// 0..240 by up to a third of the circle.
int HueToComponent(int low, int high, int hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  // Rising ramp, 40 hue units wide; adding 20 rounds. With low 0, high 240 and hue 10 it gives 60.
  if (hue < kHlsMax / 6) return low + ((high - low) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return high;
  if (hue < kHlsMax * 2 / 3) return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  return low;
}

BYTE ToByte(int level) { return static_cast<BYTE>(std::clamp((level * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax)); }

}  // namespace

extern "C" void ColorRGBToHLS(COLORREF colour, WORD* hue, WORD* luminance, WORD* saturation) {
  const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  const int high = std::max({r, g, b}), low = std::min({r, g, b});
  const int sum = high + low, span = high - low;
  const int l = (sum * kHlsMax + kRgbMax) / (2 * kRgbMax);
  int h = kUndefinedHue, s = 0;
  if (span != 0) {
    // Neither divisor can be zero: sum is 0 only for black and 510 only for white, and both have
    // span 0.
    s = l <= kHlsMax / 2 ? (span * kHlsMax + sum / 2) / sum
                         : (span * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
    const auto delta = [&](int c) { return ((high - c) * (kHlsMax / 6) + span / 2) / span; };
    if (r == high) h = delta(b) - delta(g);
    else if (g == high) h = kHlsMax / 3 + delta(r) - delta(b);
    else h = 2 * kHlsMax / 3 + delta(g) - delta(r);
    // Magenta (255, 0, 255) gives 0 - 40 = -40, which wraps to 200.
    if (h < 0) h += kHlsMax;
    if (h > kHlsMax) h -= kHlsMax;
  }
  if (hue != nullptr) *hue = static_cast<WORD>(h);
  if (luminance != nullptr) *luminance = static_cast<WORD>(l);
  if (saturation != nullptr) *saturation = static_cast<WORD>(s);
}

extern "C" COLORREF ColorHLSToRGB(WORD hue, WORD luminance, WORD saturation) {
  // Values above 240 are clamped, not wrapped.
  const int h = std::min<int>(hue, kHlsMax), l = std::min<int>(luminance, kHlsMax),
            s = std::min<int>(saturation, kHlsMax);
  if (s == 0) {
    const BYTE grey = ToByte(l);
    return RGB(grey, grey, grey);
  }
  // Pure red, hue 0, luminance 120 and saturation 240, gives high 240 and low 0, hence RGB(255, 0,
  // 0).
  const int high = l <= kHlsMax / 2 ? (l * (kHlsMax + s) + kHlsMax / 2) / kHlsMax
                                    : l + s - (l * s + kHlsMax / 2) / kHlsMax;
  const int low = 2 * l - high;
  return RGB(ToByte(HueToComponent(low, high, h + kHlsMax / 3)), ToByte(HueToComponent(low, high, h)),
             ToByte(HueToComponent(low, high, h - kHlsMax / 3)));
}
