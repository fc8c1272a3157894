// Settings files whose numbers their fields or the model do not allow, and
// cut ones: the import and the default setting (escapes 10001 and 10004)
// refuse each with 7 and store nothing, so a job printed afterwards still
// renders its pages with their ink in the independent interpreter.
#include <plat/printdc.h>
#include <plat/wingdi.h>

#include "../../support/pxl_render_ink.h"
#include "sprinst_fixture.h"

namespace {

using namespace sprinst_test;

class RefusedNumbers : public SprinstTest {
 protected:
  // The exported text with the value of `key` in [OEMDEV] replaced.
  fs::path WithValue(const fs::path& exported, const std::string& key, const std::string& value) {
    std::string text = FileBytes(exported);
    const size_t at = text.find("\n" + key + "=");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return exported;
    const size_t begin = at + 1 + key.size() + 1;
    text.replace(begin, text.find('\r', begin) - begin, value);
    return Written(key + value + ".txt", text);
  }
  // Two pages, each with a black square, through a new printer DC with the
  // printer's defaults; the job's bytes.
  std::string TwoInkedPages() {
    HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
    EXPECT_NE(dc, nullptr);
    if (dc == nullptr) return {};
    bool printed = StartDocument(dc) != 0;
    for (int page = 0; page < 2 && printed; ++page)
      printed = StartPage(dc) > 0 && PatBlt(dc, 300, 300, 600, 600, BLACKNESS) && EndPage(dc) > 0;
    printed = EndDoc(dc) > 0 && printed;
    plat::DeletePrinterDC(dc);
    EXPECT_TRUE(printed);
    return LastJobBytes();
  }
};

TEST_F(RefusedNumbers, EachFileIsRefusedAndTheNextJobPrintsItsPages) {
  const fs::path good = Exported();
  const std::string text = FileBytes(good);
  const std::vector<BYTE> global = LevelSettings(8);
  const std::string chunk = DataGet("'Private DevMode01'").value_or("");
  const struct Case {
    const char* name;
    fs::path file;
  } cases[] = {
      {"a width no 16-bit field holds", WithValue(good, "sizPaper.cx", "2147483647")},
      {"a negative width", WithValue(good, "sizPaper.cx", "-1")},
      {"a zoom below its range", WithValue(good, "nScale", "-31072")},
      {"an orientation of no kind", WithValue(good, "nOrientation", "99")},
      {"a paper code of no paper", WithValue(good, "nPaperSize", "-1")},
      {"a byte field given 256", WithValue(good, "nDuplex", "256")},
      {"cut inside [OEMDEV]", Written("cut-oemdev.txt", text.substr(0, text.find("nScale=")))},
      {"cut at half", Written("cut-half.txt", text.substr(0, text.size() / 2))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Transfer(esc::kSprinstDefault, c.file), 7);
    EXPECT_EQ(Transfer(esc::kSprinstImport, c.file), 7);
    EXPECT_FALSE(DataGet("DefaultOEMDEV").has_value());
    EXPECT_TRUE(LevelSettings(9).empty());
    EXPECT_EQ(LevelSettings(8), global);
    EXPECT_EQ(DataGet("'Private DevMode01'").value_or(""), chunk);
    vx_test::ExpectRendersInkedPages(TwoInkedPages(), 2, c.name);
  }
  // A value inside its range still imports.
  EXPECT_EQ(Transfer(esc::kSprinstImport, WithValue(good, "nScale", "150")), 0);
}

}  // namespace
