// shlwapi's colour pair, bound by name as modules bind it: hue, luminance and
// saturation on 0..240 against Python's colorsys on grids of colours, and
// the test switch that withholds a function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/shlwapi.h>
#include <plat/win.h>
#include <vx/bound_export.h>

namespace {

using ToHls = void (*)(COLORREF, WORD*, WORD*, WORD*);
using ToRgb = COLORREF (*)(WORD, WORD, WORD);

// Python's answer to `program` (one number per whitespace), or nothing
// without python3.
std::vector<double> Python(const std::string& program) {
  std::vector<double> numbers;
  // The program travels inside single quotes, so it may hold double quotes and newlines but no
  // single quote, which would end the shell's argument early.
  FILE* pipe = popen(("python3 -c '" + program + "' 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return numbers;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  // A missing python3 and a script that fails both give a nonzero status here. Output read so far
  // is dropped, so callers see an empty vector and skip rather than compare against half a table.
  if (pclose(pipe) != 0) return {};
  std::istringstream in(text);
  for (double v; in >> v;) numbers.push_back(v);
  return numbers;
}

// Hue is a circle of 240 steps, so the shorter way round counts: 239 and 1 differ by 238, which
// gives min(238, 2) = 2, and 240 and 0 are the same hue.
int HueDistance(int a, int b) {
  const int d = std::abs(a - b) % 240;
  return std::min(d, 240 - d);
}

class ShellColours : public ::testing::Test {
 protected:
  void SetUp() override {
    shell_ = LoadLibraryW(u"shlwapi.dll");
    ASSERT_NE(shell_, nullptr);
    to_hls_ = vx::BoundExport<ToHls>(shell_, "ColorRGBToHLS");
    to_rgb_ = vx::BoundExport<ToRgb>(shell_, "ColorHLSToRGB");
    ASSERT_TRUE(to_hls_ != nullptr && to_rgb_ != nullptr);
  }
  // Runs even when an assertion in SetUp failed, hence the null check before the library is
  // released.
  void TearDown() override {
    if (shell_ != nullptr) FreeLibrary(shell_);
  }
  HMODULE shell_ = nullptr;
  ToHls to_hls_ = nullptr;
  ToRgb to_rgb_ = nullptr;
};

TEST_F(ShellColours, RgbToHlsAgreesWithColorsys) {
  const std::vector<double> expected =
      Python("import colorsys\n"
             "for r in range(0,256,51):\n"
             " for g in range(0,256,51):\n"
             "  for b in range(0,256,51):\n"
             "   h,l,s=colorsys.rgb_to_hls(r/255,g/255,b/255); print(h*240,l*240,s*240)");
  if (expected.empty()) GTEST_SKIP() << "no python3";
  // Each channel takes the six values 0, 51 .. 255, so there are 216 colours of three numbers. The
  // loops below must nest in the script's order, since `at` just walks the list.
  ASSERT_EQ(expected.size(), 216u * 3);
  size_t at = 0;
  for (int r = 0; r < 256; r += 51)
    for (int g = 0; g < 256; g += 51)
      for (int b = 0; b < 256; b += 51, at += 3) {
        SCOPED_TRACE(testing::Message() << r << "," << g << "," << b);
        WORD h = 0, l = 0, s = 0;
        to_hls_(RGB(r, g, b), &h, &l, &s);
        EXPECT_NEAR(l, expected[at + 1], 1.0);
        EXPECT_NEAR(s, expected[at + 2], 1.0);
        // A grey is checked apart because colorsys reports hue 0 for it. Other hues are compared
        // round the circle, so an expected 240 matches a returned 0.
        if (r == g && g == b) EXPECT_EQ(h, 160) << "the undefined hue of a grey";
        else EXPECT_LE(HueDistance(h, int(std::lround(expected[at]))), 1);
      }
}

TEST_F(ShellColours, HlsToRgbAgreesWithColorsys) {
  const std::vector<double> expected =
      Python("import colorsys\n"
             "for h in range(0,241,24):\n"
             " for l in range(0,241,30):\n"
             "  for s in range(0,241,40):\n"
             "   r,g,b=colorsys.hls_to_rgb(h/240,l/240,s/240); print(r*255,g*255,b*255)");
  if (expected.empty()) GTEST_SKIP() << "no python3";
  size_t at = 0;
  for (int h = 0; h <= 240; h += 24)
    for (int l = 0; l <= 240; l += 30)
      for (int s = 0; s <= 240; s += 40, at += 3) {
        SCOPED_TRACE(testing::Message() << h << "," << l << "," << s);
        // The grid has 11 * 9 * 7 = 693 triples. Its size is not checked beforehand, so this stops
        // the test before a short answer is read past its end.
        ASSERT_LT(at + 2, expected.size());
        const COLORREF c = to_rgb_(WORD(h), WORD(l), WORD(s));
        EXPECT_NEAR(GetRValue(c), expected[at], 2.0);
        EXPECT_NEAR(GetGValue(c), expected[at + 1], 2.0);
        EXPECT_NEAR(GetBValue(c), expected[at + 2], 2.0);
      }
}

TEST_F(ShellColours, AWithheldFunctionIsNotFoundUntilGivenBack) {
  // The switch goes by export name and not by module handle. The checks up to the restoring call
  // are EXPECT, so a failure among them still reaches it and later tests can bind the function.
  plat::WithholdSystemExport("ColorRGBToHLS", true);
  EXPECT_EQ(GetProcAddress(shell_, "ColorRGBToHLS"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
  EXPECT_NE(GetProcAddress(shell_, "ColorHLSToRGB"), nullptr) << "only the one withheld";
  plat::WithholdSystemExport("ColorRGBToHLS", false);
  EXPECT_EQ(vx::BoundExport<ToHls>(shell_, "ColorRGBToHLS"), to_hls_);
}

}  // namespace
