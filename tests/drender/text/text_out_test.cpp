// Text printed through a printer DC of the sample printer and read back from
// the job: device fonts standing in for TrueType faces, their encodings
// against iconv, downloaded TrueType and bitmap fonts, and the character
// attributes; the jobs go to the independent interpreter where it is at hand.
#include <iconv.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <plat/engine_test.h>
#include <vx/pclxl_vocabulary.h>

#include "dump.h"
#include "job/job_fixture.h"
#include "pxl_render.h"
#include "text/char_angle.h"
#include "text/glyph_spacing.h"

namespace {

// Converts UTF-16 text to the charset `to` with iconv and returns the encoded bytes, so expected
// values come from a converter other than the driver's. The units are handed over as raw bytes
// under "UTF-16LE", which relies on a little-endian host. The buffer allows four bytes per unit
// plus four spare; a conversion error fails the calling test without stopping it.
std::string Iconv(const char* to, const std::u16string& text) {
  iconv_t cd = iconv_open(to, "UTF-16LE");
  std::string in(reinterpret_cast<const char*>(text.data()), text.size() * 2), out(text.size() * 4 + 4, '\0');
  char* in_p = in.data();
  char* out_p = out.data();
  size_t in_left = in.size(), out_left = out.size();
  const size_t done = iconv(cd, &in_p, &in_left, &out_p, &out_left);
  iconv_close(cd);
  EXPECT_NE(done, static_cast<size_t>(-1));
  // `out_left` is the room iconv did not use; cutting it off removes the zero padding the string
  // was created with.
  out.resize(out.size() - out_left);
  return out;
}

// Low byte first: 629 is 0x0275 and becomes 75 02. A negative value comes out in two's complement.
std::string Le16(int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }

// An attribute's array as the job carries it: type, uint16 length, values,
// the attribute tag.
std::string ArrayAttribute(BYTE type, size_t count, const std::string& values, BYTE attribute) {
  // `count` is the number of elements, not of bytes: with type 0xC9, whose elements are uint16,
  // `values` is twice as long as `count`, while with 0xC8 the two agree.
  return std::string{char(type), char(0xC1)} + Le16(int(count)) + values + std::string{char(0xF8), char(attribute)};
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The 16-character printer name of device font `face` of the shipped module.
std::string PrinterName(int face) {
  std::u16string path = plat::FromUtf8(VX_DIST_DIR "/VORMEX_F.DLL");
  HANDLE module = EngLoadModule(path.data());
  ULONG size = 0;
  const auto* data = static_cast<const BYTE*>(EngFindResource(module, face, 259, &size));
  // The DWORD at byte 12 of the resource is an offset from its start; the name begins 6 bytes past
  // the place it points to.
  DWORD at = 0;
  std::memcpy(&at, data + 12, 4);
  // The name is copied before the module is freed, since `data` points at the module's own
  // resource.
  std::string name(reinterpret_cast<const char*>(data + at + 6), 16);
  EngFreeModule(module);
  return name;
}

// Fixture that turns drawing calls into the bytes of a finished job. A test prints with Print,
// turns the job into text with Dump to check operators and their order, and searches the raw bytes
// for whole arrays built by ArrayAttribute.
class TextJob : public PrinterJobTest {
 protected:
  // Prints one page through `draw` with the printer's DEVMODE changed by
  // `change`; the job's bytes.
  template <typename Change, typename Draw>
  std::string Print(Change change, Draw draw) {
    std::vector<BYTE> devmode = PrinterDevmode();
    change(Record(devmode).oem);
    // The checksum is taken after `change` has edited the record; stored any earlier it would not
    // match the fields the driver receives.
    OemDev_StoreChecksum(&Record(devmode).oem);
    HDC dc = plat::CreatePrinterDC(kPrinter, reinterpret_cast<DEVMODEW*>(devmode.data()));
    EXPECT_NE(dc, nullptr) << GetLastError();
    // A gtest ASSERT cannot be used in a function that returns a value, so the failed DC is
    // reported by the EXPECT above and left here by hand.
    if (dc == nullptr) return {};
    EXPECT_GT(StartDocument(dc), 0);
    EXPECT_GT(StartPage(dc), 0);
    draw(dc);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    plat::DeletePrinterDC(dc);
    // The bytes are fetched only after EndDoc and the deletion of the DC, when the job is
    // complete.
    return LastJobBytes();
  }
  template <typename Draw>
  std::string Print(Draw draw) {
    // For tests that need the printer's DEVMODE unchanged.
    return Print([](OEMDEV&) {}, draw);
  }
  static std::string Dump(const std::string& job) {
    const xldump::DumpResult dump = xldump::DumpStream(job);
    // Any problem the dumper reports fails the test, but the text is still returned so that later
    // checks can show more.
    EXPECT_EQ(dump.problems, 0) << dump.text;
    return dump.text;
  }
  // Text at (x, y) with the glyphs `advance` pixels apart.
  static void Draw(HDC dc, const std::u16string& text, const plat::print::Font& font, LONG x = 300, double advance = 60,
                   LONG y = 1000) {
    // One advance for each UTF-16 unit, the last included, although the job is expected to carry 0
    // for the last glyph.
    const std::vector<double> advances(text.size(), advance);
    EXPECT_TRUE(plat::print::DrawText(dc, POINT{x, y}, text, font, 0, &advances));
  }
};

plat::print::Font Face(const std::u16string& name, bool bold = false, BYTE char_set = ANSI_CHARSET,
                       bool italic = false, double angle = 0) {
  // The fixed size of 100 is what the tests look for as CharSize=uint16(100).
  return plat::print::Font{name, 100, angle, bold, italic, char_set};
}

// Four strings need three fonts: the two regular Arial strings share one SetFont, the bold one
// needs another, and Liberation Sans, which is not substituted, is set as a download.
TEST_F(TextJob, ArialPrintsInTheSubstitutedDeviceFont) {
  const std::u16string text = u"Grüße, Welt €";
  const std::string job = Print([&](HDC dc) {
    Draw(dc, text, Face(u"Arial"));
    Draw(dc, u"again", Face(u"Arial"), 300, 50, 1200);
    Draw(dc, u"Bold", Face(u"Arial", true), 300, 70, 1400);
    Draw(dc, text, Face(u"Liberation Sans"), 300, 60, 1600);  // the same face downloaded
  });
  const std::string dump = Dump(job);
  const std::string regular = "SetFont FontName=ubyte_array[16](\"" + PrinterName(17) +
                              "\") CharSize=uint16(100) SymbolSet=uint16(629)";
  EXPECT_EQ(Count(dump, regular), 1u) << dump;
  EXPECT_EQ(Count(dump, "SetFont FontName=ubyte_array[16](\"" + PrinterName(18) + "\")"), 1u) << dump;
  // The total is checked as well as the two device fonts, so a SetFont repeated for the second
  // Arial string would be noticed.
  EXPECT_EQ(Count(dump, " SetFont "), 3u) << dump;

  const std::string bytes = Iconv("CP1252", text);
  // Code page 1252 has one byte per character, the euro sign included (0x80), so equal sizes let
  // `bytes.size()` serve as the element count.
  ASSERT_EQ(bytes.size(), text.size());
  EXPECT_NE(job.find(ArrayAttribute(0xC8, bytes.size(), bytes, xlattr::TextData)), std::string::npos);
  // The expected spacing is the requested advance after each glyph but the last, then 0: for these
  // 13 characters, twelve times 60 and one 0.
  std::string spacing;
  for (size_t i = 0; i + 1 < text.size(); ++i) spacing += Le16(60);
  spacing += Le16(0);
  EXPECT_NE(job.find(ArrayAttribute(0xCB, text.size(), spacing, xlattr::XSpacingData)), std::string::npos);
  vx_test::ExpectRendersPages(job, 1, "Arial text in the printer's Arial");
}

// One character without a code in code page 1252 sends the whole string in
// the downloaded face, every character as its own code; no '?' stands in.
TEST_F(TextJob, TextBeyondCodePage1252GoesInTheDownloadedFace) {
  const std::u16string text = u"Grüße Ωμέγα";
  const std::string job = Print([&](HDC dc) { Draw(dc, text, Face(u"Arial")); });
  const std::string dump = Dump(job);
  EXPECT_EQ(Count(dump, "SymbolSet=uint16(629)"), 0u) << dump;
  EXPECT_EQ(Count(dump, " BeginFontHeader "), 1u) << dump;
  // In the downloaded face the text is sent as uint16 elements (0xC9) holding the UTF-16 units
  // themselves, so even 'G', which code page 1252 has, goes as 47 00.
  std::string codes;
  for (char16_t c : text) codes += Le16(c);
  EXPECT_NE(job.find(ArrayAttribute(0xC9, text.size(), codes, xlattr::TextData)), std::string::npos) << dump;
  vx_test::ExpectRendersPages(job, 1, "Arial text beyond code page 1252");
}

// A device font by its face number: the renderer's own metrics place the
// glyphs, and SetFont names the font with its symbol set.
TEST_F(TextJob, ADeviceFontByFaceNumber) {
  const std::u16string text = u"Helvetica";
  const std::string job = Print([&](HDC dc) {
    // The empty name leaves the choice of font to the last field, face number 53. No advances are
    // passed to DrawText below, unlike in the fixture's Draw.
    plat::print::Font font{u"", 100, 0, false, false, ANSI_CHARSET, 53};
    EXPECT_TRUE(plat::print::DrawText(dc, POINT{300, 1000}, text, font, 0));
  });
  const std::string dump = Dump(job);
  EXPECT_NE(dump.find("SetFont FontName=ubyte_array[16](\"" + PrinterName(53) +
                      "\") CharSize=uint16(100) SymbolSet=uint16(629)"),
            std::string::npos)
      << dump;
  EXPECT_NE(job.find(ArrayAttribute(0xC8, text.size(), Iconv("CP1252", text), xlattr::TextData)), std::string::npos);
  // The array must have nine elements, one for each letter of "Helvetica".
  const size_t spacing = dump.find("XSpacingData=sint16_array[9](");
  ASSERT_NE(spacing, std::string::npos) << dump;
  EXPECT_EQ(dump.find("(0,", spacing), std::string::npos);  // every glyph advances
  vx_test::ExpectRendersPages(job, 1, "a device font by number");
}

// Adds a substitution for a Japanese face to the DEVMODE and prints three strings in it. The first
// two are expected under a single SetFont of the device font, one as two-byte codes and one as
// single bytes; the third contains a user-defined character and must go as a download.
TEST_F(TextJob, JapaneseTextPrintsInTheDeviceFontOrGoesAsADownload) {
  const std::u16string gothic = u"ＭＳ ゴシック";
  const std::u16string kanji = u"日本語のテキスト";
  const std::string job = Print(
      [&](OEMDEV& oem) {
        // The table holds the face name in code page 932, not in UTF-16, so it is converted before
        // it is stored.
        const std::string name = Iconv("CP932", gothic);
        const WORD n = oem.SubFontEntryNum;
        // The new entry goes into the first free slot, whose index is the current count. The slot
        // is cleared first so that nothing remains after the shorter name.
        std::memset(oem.SubTTFontName[n], 0, sizeof oem.SubTTFontName[n]);
        std::memcpy(oem.SubTTFontName[n], name.data(), name.size());
        oem.bySubPrnFontIndex[n] = 29;
        LONG sum = 0;
        // The sum is over unsigned bytes. The first character's bytes 82 6C must add 130 + 108 =
        // 238; through a signed char the lead byte would count as -126.
        for (char c : name) sum += BYTE(c);
        oem.SubTTFontNameNumber[n] = sum;
        // The count is raised last, after `n` has served as the index of every field of the new
        // entry.
        oem.SubFontEntryNum = WORD(n + 1);
      },
      [&](HDC dc) {
        Draw(dc, kanji, Face(gothic, false, SHIFTJIS_CHARSET));
        Draw(dc, u"ABC ｱｲｳ", Face(gothic, false, SHIFTJIS_CHARSET));
        Draw(dc, kanji + u"\uE000", Face(gothic, false, SHIFTJIS_CHARSET));
      });
  const std::string dump = Dump(job);
  // Entry value 29 is expected to select the font whose resource number is 113; the two numberings
  // differ.
  EXPECT_EQ(Count(dump, "SetFont FontName=ubyte_array[16](\"" + PrinterName(113) + "\")"), 1u) << dump;
  EXPECT_NE(dump.find("SymbolSet=uint16(619)"), std::string::npos);
  const std::string sjis = Iconv("CP932", kanji);
  std::string units;
  // Each kanji is a byte pair with the lead byte first, joined into one number that Le16 then
  // writes low byte first: 日 is 93 FA, the unit is 0x93FA and the job carries FA 93.
  for (size_t i = 0; i < sjis.size(); i += 2) units += Le16(BYTE(sjis[i]) << 8 | BYTE(sjis[i + 1]));
  EXPECT_NE(job.find(ArrayAttribute(0xC9, kanji.size(), units, xlattr::TextData)), std::string::npos);
  // ASCII and half-width katakana take one byte each in code page 932, so this string is expected
  // as a ubyte array (0xC8).
  const std::string narrow = Iconv("CP932", u"ABC ｱｲｳ");
  EXPECT_NE(job.find(ArrayAttribute(0xC8, narrow.size(), narrow, xlattr::TextData)), std::string::npos);
  // The user-defined character sends the face as a download.
  EXPECT_EQ(Count(dump, "SetFont FontName=ubyte_array"), 2u) << dump;
  // The search starts at the font header, so the name found belongs to the downloaded font and not
  // to the device font set before it.
  EXPECT_NE(dump.find("FontName=ubyte_array[", dump.find("BeginFontHeader")), std::string::npos) << dump;
}

// The scaling technology in the first block of a font header: 1 TrueType,
// 254 bitmap.
size_t HeadersOf(const std::string& job, BYTE scaling) {
  // The pattern is eight bytes with zeros among them, hence the explicit lengths: built from plain
  // C strings, the pieces would end at their first zero byte.
  return Count(job, std::string("\x00\x00\x00\x00", 4) + char(scaling) + std::string("\x00\x04\x00", 3));
}

// Three jobs cover the ways a face is downloaded: as TrueType outlines, as bitmaps when the
// DEVMODE asks for them, and as bitmaps for a vertical face even though the DEVMODE does not.
TEST_F(TextJob, DownloadedFaces) {
  const std::string truetype = Print([&](HDC dc) {
    Draw(dc, u"DejaVu", Face(u"DejaVu Sans"));
    Draw(dc, u"日本語", Face(u"IPAGothic", false, SHIFTJIS_CHARSET), 300, 100, 1300);
  });
  std::string dump = Dump(truetype);
  EXPECT_EQ(Count(dump, " BeginFontHeader "), 2u) << dump;
  EXPECT_EQ(HeadersOf(truetype, 1), 2u);
  EXPECT_NE(dump.find(" ReadChar "), std::string::npos);
  vx_test::ExpectRendersPages(truetype, 1, "TrueType downloads");

  // At 30 degrees; the device font before it leaves the printer at 30.
  const std::string bitmap = Print([](OEMDEV& oem) { oem.nFontDownLoad = 2; },
                                   [&](HDC dc) {
                                     Draw(dc, u"Arial", Face(u"Arial", false, ANSI_CHARSET, false, 30));
                                     Draw(dc, u"DejaVu", Face(u"DejaVu Sans", false, ANSI_CHARSET, false, 30), 300,
                                          60, 1500);
                                   });
  dump = Dump(bitmap);
  // Only DejaVu Sans needs a header; Arial still prints in the device font with bitmap download
  // selected.
  EXPECT_EQ(Count(dump, " BeginFontHeader "), 1u) << dump;
  EXPECT_EQ(HeadersOf(bitmap, 254), 1u);
  const size_t header = dump.find(" BeginFontHeader ");
  // Both angle checks start at the header because the Arial string ahead of it legitimately sets
  // 30. After it the angle must go back to 0 and never return to 30, although the text itself runs
  // at 30 degrees.
  EXPECT_NE(dump.find("SetCharAngle CharAngle=sint16(0)", header), std::string::npos) << dump;
  EXPECT_EQ(dump.find("CharAngle=sint16(30)", header), std::string::npos) << dump;
  vx_test::ExpectRendersPages(bitmap, 1, "a bitmap download");

  // A vertical face after a bold and italic one: every attribute neutral again.
  const std::string vertical = Print([&](HDC dc) {
    Draw(dc, u"太字", Face(u"IPAGothic", true, SHIFTJIS_CHARSET, true), 300, 100);
    Draw(dc, u"縦書き", Face(u"@IPAGothic", false, SHIFTJIS_CHARSET), 300, 100, 1400);
  });
  dump = Dump(vertical);
  // The second header is the vertical face's; the first belongs to the bold and italic text.
  const size_t second = dump.find(" BeginFontHeader ", dump.find(" BeginFontHeader ") + 1);
  ASSERT_NE(second, std::string::npos) << dump;
  // `rfind` looks backwards from the second header, so the neutral values must stand in the job
  // before the vertical face is sent.
  for (const char* neutral : {"SetCharBoldValue CharBoldValue=real32(0)", "SetCharShear CharShear=real32_xy(0,0)"})
    EXPECT_NE(dump.rfind(neutral, second), std::string::npos) << neutral << "\n" << dump;
  // Two headers but one bitmap: the bold and italic face is not turned into a bitmap.
  EXPECT_EQ(HeadersOf(vertical, 254), 1u);
  vx_test::ExpectRendersPages(vertical, 1, "a vertical face as a bitmap download");
}

// Checks the order of operators for slanted text that is also rotated: angle to 0, then the shear,
// then the angle to 30. The upright string goes first so that an angle of 30 is already in force
// when the slanted one begins.
TEST_F(TextJob, ItalicSimulationAtAnAngle) {
  const std::string job = Print([&](HDC dc) {
    Draw(dc, u"upright", Face(u"IPAGothic", false, SHIFTJIS_CHARSET, false, 30));
    Draw(dc, u"slanted", Face(u"IPAGothic", false, SHIFTJIS_CHARSET, true, 30), 300, 60, 1600);
  });
  const std::string dump = Dump(job);
  const size_t shear = dump.find("SetCharShear CharShear=real32_xy(0.31623");
  ASSERT_NE(shear, std::string::npos) << dump;
  // Searching backwards from the shear finds an angle of 0 set ahead of it; the next search goes
  // forwards for the 30 set after it.
  const size_t zero = dump.rfind("SetCharAngle CharAngle=sint16(0)", shear);
  ASSERT_NE(zero, std::string::npos) << dump;
  EXPECT_NE(dump.find("SetCharAngle CharAngle=sint16(30)", shear), std::string::npos) << dump;
  vx_test::ExpectRendersPages(job, 1, "italic simulated at 30 degrees");
}

// Compares the tables with libm at each tenth of a degree from 0 to 3600, both ends included.
// Entries are 1000 times the value, cut towards zero. The arguments listed here are the only ones
// where a difference is accepted, and some of their exact values are pinned at the end.
TEST(TextGeometry, SineAndCosineTablesAreLibmsTruncatedSaveTheirExceptions) {
  const std::vector<int> sines = {900, 1500, 2699, 2701, 3300, 3457, 3538};
  const std::vector<int> cosines = {1799, 2638, 3000, 3600};
  int differing = 0;
  for (int t = 0; t <= 3600; ++t) {
    const double radians = t / 10.0 * M_PI / 180.0;
    const SHORT s = SHORT(std::trunc(1000 * std::sin(radians))), c = SHORT(std::trunc(1000 * std::cos(radians)));
    const bool sine_exception = std::find(sines.begin(), sines.end(), t) != sines.end();
    const bool cosine_exception = std::find(cosines.begin(), cosines.end(), t) != cosines.end();
    if (!sine_exception) {
      EXPECT_EQ(SineTable(t), s) << t;
    }
    if (!cosine_exception) {
      EXPECT_EQ(CosineTable(t), c) << t;
    }
    // Differences at the listed arguments are counted too, so the limit of 11 below is the 7 sine
    // and 4 cosine exceptions together.
    differing += (SineTable(t) != s) + (CosineTable(t) != c);
  }
  EXPECT_LE(differing, 11);
  // At 90 degrees libm gives 1000 where the table has 999; at 353.8 degrees truncation gives -107
  // where the table has -108.
  EXPECT_EQ(SineTable(900), 999);
  EXPECT_EQ(SineTable(3538), -108);
  EXPECT_EQ(CosineTable(3000), 499);
  EXPECT_EQ(CosineTable(3600), 999);
}

// Every whole degree off the axes (the axes are read from the matrix before
// the arc tangent is asked).
TEST(TextGeometry, CharAngleFollowsAtan2) {
  const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // The counter covers the whole process, so only its growth during this test is compared.
  const ULONG faces_before = plat::FontFacesOpened();
  for (int degrees = 0; degrees < 360; ++degrees) {
    if (degrees % 90 == 0) continue;
    FONTOBJ* font = plat::CreateTestFont(file, 0, 100, SIZE{600, 600}, degrees);
    ASSERT_NE(font, nullptr);
    XFORMOBJ* xform = FONTOBJ_pxoGetXform(font);
    const LONG em = FONTOBJ_pifi(font)->fwdUnitsPerEm;
    // The vector points one em up from the baseline. Device y grows downwards, so both results are
    // negated for atan2: unrotated text gives (0, -k) and angle 0, and a turn of 30 degrees
    // counterclockwise gives 30.
    POINTL in{0, -em}, out{};
    XFORMOBJ_bApplyXform(xform, XF_LTOFX, 1, &in, &out);
    double expected = std::atan2(-double(out.x), -double(out.y)) * 180 / M_PI;
    // atan2 answers between -180 and 180, while the angles compared run from 0 to 360.
    if (expected < 0) expected += 360;
    const USHORT angle = ComputeCharAngle(font, xform, em);
    double diff = std::fabs(angle - expected);
    // Differences are taken around the circle: 359.5 against 0 is half a degree, not 359.5.
    if (diff > 180) diff = 360 - diff;
    EXPECT_LE(diff, 1.0) << degrees << " gave " << angle;
    const CharMatrix m = ReadCharMatrix(xform, em);
    // The route through the matrix must give exactly the same angle, with no tolerance of a
    // degree.
    EXPECT_EQ(OrientationOf(font, xform, m, em), angle) << degrees;
    plat::DeleteTestFont(font);
  }
  // The fonts share one face, opened at most once in the process.
  EXPECT_LE(plat::FontFacesOpened() - faces_before, 1u);
}

}  // namespace
