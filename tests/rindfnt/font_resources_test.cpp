// VORMEX_F as the renderer maps it: the 128 device fonts of types 258 and 259
// and the glyph set of the Japanese fonts, checked against iconv's CP932 table.
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <plat/win.h>

#include "text/cp932_repertoire.h"

namespace {

// Offsets in these blocks can be odd, such as the name offset at byte 39, so values are copied out
// rather than read through a cast pointer.
DWORD U32(const BYTE* p) { DWORD v; std::memcpy(&v, p, 4); return v; }
WORD U16(const BYTE* p) { WORD v; std::memcpy(&v, p, 2); return v; }

// The tests share one module handle, loaded before the first of them and freed after the last.
class FontModule : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::u16string path = plat::FromUtf8(VX_DIST_DIR "/VORMEX_F.DLL");
    module_ = EngLoadModule(path.data());
  }
  static void TearDownTestSuite() { EngFreeModule(module_); }
  // Returns null when the module has no such resource; otherwise size receives the length of the
  // block found, replacing that of the previous call.
  static const BYTE* Find(int name, int type, ULONG& size) {
    return static_cast<const BYTE*>(EngFindResource(module_, name, type, &size));
  }
  static HANDLE module_;
};
HANDLE FontModule::module_ = nullptr;

TEST_F(FontModule, EveryFontHasBothBlocks) {
  ASSERT_NE(module_, nullptr);
  ULONG size = 0;
  for (int id = 1; id <= 128; ++id) {
    const BYTE* description = Find(id, 258, size);
    ASSERT_NE(description, nullptr) << id;
    // The name offset occupies bytes 39 to 42, so this bound covers it as well as the charset at
    // byte 19.
    ASSERT_GT(size, 43u);
    const BYTE charset = description[19];
    const BYTE* metrics = Find(id, 259, size);
    ASSERT_NE(metrics, nullptr) << id;
    EXPECT_EQ(U32(metrics), 60u);
    const BYTE* ifi = metrics + U32(metrics + 8);
    EXPECT_EQ(ifi[72], charset) << id;  // jWinCharSet
    // The record's first field is its own length, so offset plus length must stay inside the
    // metrics block; size now belongs to that block, not to the description.
    EXPECT_LE(U32(metrics + 8) + U32(ifi), size) << id;
    // Four consecutive fonts form a family: ids 77-80 give 20, and id 113 gives 29, the first with
    // the Japanese charset 128. Charset 2 is the symbol set.
    const int family = (id - 1) / 4 + 1;
    const BYTE expected = (family == 20 || family == 21 || family == 26 || family == 28) ? 2 : family > 28 ? 128 : 0;
    EXPECT_EQ(charset, expected) << id;
  }
  // One past the last id must be absent in both types, which fixes the end of the range.
  EXPECT_EQ(Find(129, 258, size), nullptr);
  EXPECT_EQ(Find(129, 259, size), nullptr);
}

TEST_F(FontModule, MetricsOfNamedFonts) {
  ULONG size = 0;
  // Font 1: a width table of (0xFF - 0x20 + 2) entries.
  const BYTE* first = Find(1, 259, size);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(U32(first + 20), 0u);
  // 225 entries of two bytes make 450, so the table has to run to the very end of the block.
  EXPECT_EQ(size - U32(first + 20), 450u);
  // Courier (fonts 41-44) is fixed pitch: no width table, every advance 600.
  const BYTE* courier = Find(41, 259, size);
  ASSERT_NE(courier, nullptr);
  EXPECT_EQ(U32(courier + 20), 0u);
  EXPECT_EQ(U16(courier + U32(courier + 8) + 106), 600);  // fwdMaxCharInc
  // Font 6 prints by emboldening Albertus Extra: name and suffix " B".
  const BYTE* albertus = Find(6, 259, size);
  ASSERT_NE(albertus, nullptr);
  // The name record holds its length at byte 4 and its text from byte 6; the comparison uses that
  // length and needs no terminator.
  const BYTE* printer_name = albertus + U32(albertus + 12);
  ASSERT_EQ(U16(printer_name + 4), 18);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(printer_name + 6), 18), "Albertus      Xb B");
  // The face name of a description block and the unique name's vendor prefix.
  const BYTE* helvetica = Find(53, 258, size);
  ASSERT_NE(helvetica, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(helvetica + U32(helvetica + 39)), "Helvetica");
}

// The metrics block is the engine's own IFIMETRICS record, names after it.
TEST_F(FontModule, MetricsBlockReadsAsTheEngineRecord) {
  ULONG size = 0;
  const BYTE* metrics = Find(53, 259, size);
  ASSERT_NE(metrics, nullptr);
  const BYTE* block = metrics + U32(metrics + 8);
  // The record's place in the resource need not suit a struct, so it is copied into maximally
  // aligned storage. The added element rounds up: 200 bytes in 16-byte elements take 13.
  std::vector<std::max_align_t> aligned(U32(block) / sizeof(std::max_align_t) + 1);
  std::memcpy(aligned.data(), block, U32(block));
  const auto* ifi = reinterpret_cast<const IFIMETRICS*>(aligned.data());
  ASSERT_GE(ifi->cjThis, sizeof(IFIMETRICS));
  EXPECT_EQ(ifi->jWinCharSet, 0);
  EXPECT_GT(ifi->fwdUnitsPerEm, 0);
  ASSERT_EQ(ifi->dpwszFamilyName, static_cast<PTRDIFF>(sizeof(IFIMETRICS)));
  const auto* family = reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFamilyName);
  // A prefix test, since the family name may continue after the word.
  EXPECT_EQ(std::u16string(family).rfind(u"Helvetica", 0), 0u);
}

// Every code some single-byte or double-byte code decodes to, with its codes.
std::map<char16_t, std::vector<WORD>> DecodeCp932() {
  std::map<char16_t, std::vector<WORD>> table;
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  auto decode = [&](WORD code, size_t count) {
    char in[2] = {static_cast<char>(count == 2 ? code >> 8 : code), static_cast<char>(code & 0xFF)};
    unsigned char out[8];
    char* in_p = in;
    char* out_p = reinterpret_cast<char*>(out);
    size_t in_left = count, out_left = sizeof out;
    // Returns the converter to its initial state, so a rejected code cannot affect the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A code counts only if it is consumed whole and gives exactly one UTF-16 unit; a lone lead
    // byte fails here and is left out.
    if (iconv(cd, &in_p, &in_left, &out_p, &out_left) != static_cast<size_t>(-1) && in_left == 0 &&
        sizeof out - out_left == 2) {
      table[static_cast<char16_t>(out[0] | out[1] << 8)].push_back(code);
    }
  };
  for (WORD b = 0; b < 256; ++b) decode(b, 1);
  for (WORD lead = 0x81; lead <= 0xFC; ++lead) {
    // 0xA0 to 0xDF are not lead bytes in CP932; the half-width katakana there are single-byte
    // codes.
    if (lead >= 0xA0 && lead < 0xE0) continue;
    for (WORD trail = 0x40; trail <= 0xFC; ++trail) decode(static_cast<WORD>(lead << 8 | trail), 2);
  }
  iconv_close(cd);
  return table;
}

TEST_F(FontModule, GlyphSetCoversTheRepertoireWithLowestCodes) {
  const std::u16string path = plat::FromUtf8(VX_DIST_DIR "/VORMEX_F.DLL");
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), u"GLYPHSET");
  ASSERT_NE(found, nullptr);
  const BYTE* set = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  // A 16-byte header and 4247 runs of 8 bytes end at 33992; 7484 handles of 4 bytes then bring the
  // total to 63928.
  ASSERT_EQ(SizeofResource(module, found), 63928u);
  EXPECT_EQ(U32(set), 33992u);
  EXPECT_EQ(U32(set + 4), 0u);
  ASSERT_EQ(U32(set + 8), 7484u);
  ASSERT_EQ(U32(set + 12), 4247u);

  const auto table = DecodeCp932();
  std::vector<bool> covered(0x10000, false);
  DWORD handles = 0;
  for (DWORD run = 0; run < 4247; ++run) {
    const BYTE* r = set + 16 + 8 * run;
    const WORD low = U16(r), count = U16(r + 2);
    // Handles lie packed in run order, so each run must point just past those of the runs before
    // it: after 95 glyphs, at 33992 + 380.
    ASSERT_EQ(U32(r + 4), 33992u + 4 * handles);
    for (WORD k = 0; k < count; ++k, ++handles) {
      const char16_t unit = static_cast<char16_t>(low + k);
      covered[unit] = true;
      const DWORD handle = U32(set + 33992 + 4 * handles);
      auto codes = table.find(unit);
      ASSERT_NE(codes, table.end()) << std::hex << static_cast<unsigned>(unit);
      // The lowest code, except that lead bytes 0xED and 0xEE yield to 0xFA-0xFC.
      WORD best = 0xFFFF;
      // U+7E8A has codes 0xED40 and 0xFA5C, and the second wins. Only a character with no code
      // outside the two lead bytes falls back to its plain minimum.
      for (WORD code : codes->second) {
        if ((code >> 8) < 0xED || (code >> 8) > 0xEE) best = std::min(best, code);
      }
      if (best == 0xFFFF) best = *std::min_element(codes->second.begin(), codes->second.end());
      ASSERT_EQ(handle, best) << std::hex << static_cast<unsigned>(unit);
    }
  }
  // Checks both directions, so a missing character fails as well as an extra one. The counter is
  // wider than 16 bits because it must reach 0x10000 to stop.
  for (DWORD u = 0; u < 0x10000; ++u) {
    ASSERT_EQ(covered[u], IsCp932Char(static_cast<WCHAR>(u)) == TRUE) << std::hex << u;
  }
  FreeLibrary(module);
}

}  // namespace
