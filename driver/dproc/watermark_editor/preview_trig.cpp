// The preview's cosine and sine tables: whole degrees -180 to 180 times
// 1,000,000, truncated toward zero. They are the preview's own; the printed
// watermark rounds its values.
#include <array>
#include <cmath>

#include <dproc/watermark_editor.h>

namespace vx::dproc {
namespace {

constexpr int kEntries = 361;

struct Tables {
  std::array<LONG, kEntries> cos{}, sin{};
  Tables() {
    for (int i = 0; i < kEntries; ++i) {
      const long double radians = (i - 180) * 3.14159265358979323846264338327950288L / 180.0L;
      cos[i] = Truncate(std::cos(radians));
      sin[i] = Truncate(std::sin(radians));
    }
  }
  // A nudge of 1e-9 keeps exact values (0.5, 1) from falling one short.
  static LONG Truncate(long double value) {
    const long double scaled = value * 1000000.0L;
    return static_cast<LONG>(std::trunc(scaled + (scaled < 0 ? -1e-9L : 1e-9L)));
  }
};

const Tables& TrigTables() {
  static const Tables tables;
  return tables;
}

// Any angle lands in 0..359; every such index is an entry.
int Index(LONG degrees) { return int(((degrees % 360) + 360 + 180) % 360); }

}  // namespace

LONG PreviewCos(LONG degrees) { return TrigTables().cos[Index(degrees)]; }
LONG PreviewSin(LONG degrees) { return TrigTables().sin[Index(degrees)]; }

POINT PreviewRotate(int64_t u, int64_t v, LONG degrees) {
  const int64_t c = PreviewCos(degrees) / 100, s = PreviewSin(degrees) / 100;
  return POINT{LONG((u * c + v * s) / 10000), LONG((v * c - u * s) / 10000)};
}

}  // namespace vx::dproc
