// Settings files whose choice fields hold a value the sample model does not
// offer: the import and the default setting refuse each with 7 and store
// nothing, and a job printed afterwards has the PJL header and the colour
// spaces of one printed before. The unchanged export still imports, and so
// does one holding other choices the model offers, and a custom paper as the
// output paper once the printer holds it.
#include <plat/printdc.h>
#include <plat/wingdi.h>

#include "../../support/job_identifier.h"
#include "../../support/job_settings_view.h"
#include "../../support/outside_choices.h"
#include "sprinst_fixture.h"

namespace {

using namespace sprinst_test;

class OutsideChoices : public SprinstTest {
 protected:
  // The exported text with the [OEMDEV] line of each "key=value" replaced.
  fs::path WithLines(const fs::path& exported, const std::vector<std::string>& lines, const std::string& name) {
    std::string text = FileBytes(exported);
    for (const std::string& line : lines) {
      const std::string key = line.substr(0, line.find('=') + 1);
      const size_t at = text.find("\n" + key);
      EXPECT_NE(at, std::string::npos) << key;
      if (at == std::string::npos) continue;
      text.replace(at + 1, text.find('\r', at + 1) - at - 1, line);
    }
    return Written(name, text);
  }
  // Two pages with a red square each, through a new printer DC with the
  // printer's defaults; what the settings decide of the job.
  std::string TwoPagesView() {
    EXPECT_TRUE(vx_test::PrintTwoRedPagesOn(kPrinter));
    return vx_test::JobSettingsView(LastJobBytes());
  }
};

TEST_F(OutsideChoices, EachFileIsRefusedWholeAndLaterJobsAreUnchanged) {
  const fs::path good = Exported();
  const std::string before = TwoPagesView();
  ASSERT_NE(before.find("SetColorSpace"), std::string::npos) << before;
  const std::vector<BYTE> global = LevelSettings(8);
  const std::string chunk = DataGet("'Private DevMode01'").value_or("");
  int n = 0;
  for (const vx_test::OutsideChoice& c : vx_test::OutsideChoices()) {
    SCOPED_TRACE(c.lines.front());
    const fs::path file = WithLines(good, c.lines, "case" + std::to_string(++n) + ".txt");
    EXPECT_EQ(Transfer(esc::kSprinstDefault, file), 7);
    EXPECT_EQ(Transfer(esc::kSprinstImport, file), 7);
    EXPECT_FALSE(DataGet("DefaultOEMDEV").has_value());
    EXPECT_TRUE(LevelSettings(9).empty());
    EXPECT_EQ(LevelSettings(8), global);
    EXPECT_EQ(DataGet("'Private DevMode01'").value_or(""), chunk);
    EXPECT_EQ(TwoPagesView(), before);
  }
  // The export as it was imports, and choices the model offers too.
  EXPECT_EQ(Transfer(esc::kSprinstImport, good), 0);
  EXPECT_EQ(Transfer(esc::kSprinstImport, WithLines(good, {"bFolding=1", "nFoldingMode=1"}, "fold.txt")), 0);
  const std::vector<std::string> offered = {"nOutPaperSize=8", "sizOutPaper.cx=2970", "sizOutPaper.cy=4200",
                                            "nBookletOrder=4", "bDraftPrint=1", "CP_DateTime.wDateFormat=4",
                                            "nTimeFormat=2", "nCharRGBColor=128", "nJpegCompressRatio=1",
                                            "CoverPrinter.nSeparatorPageSource=7", "bBookletBorder=1",
                                            "nSimProfileMode=2", "WmkInfo.nAngle=-180", "nAngle=2",
                                            "nBackPattern=8", "DateTimePageNo.nPN_PrintNumPos=9",
                                            "byUnitOutUserDefPaper=1"};
  EXPECT_EQ(Transfer(esc::kSprinstImport, WithLines(good, offered, "offered.txt")), 0);
  // The Quality page takes the resolution's numbers from the chosen row but
  // keeps the aspect, which may so be another row's.
  const std::vector<std::string> resolution = {"byResolution=1", "nResoH=1200", "nResoV=1200", "nResoBit=1200",
                                               "nResoHV=1"};
  EXPECT_EQ(Transfer(esc::kSprinstImport, WithLines(good, resolution, "resolution.txt")), 0);
  // A custom paper is an output paper once the printer holds it.
  const std::vector<std::string> custom = {"nOutPaperSize=513", "sizOutPaper.cx=2100", "sizOutPaper.cy=2970"};
  EXPECT_EQ(Transfer(esc::kSprinstImport, WithLines(good, custom, "custom.txt")), 7);
  const std::string corpus = FileBytes(fs::path(VX_SOURCE_DIR) / "tests" / "dproc" / "settings_text" / "corpus" /
                                       "full-form-every-list");
  EXPECT_EQ(Transfer(esc::kSprinstImport, Written("papers.txt", WithSection(FileBytes(good), corpus, "CustomPaper"))),
            0);
  EXPECT_EQ(Transfer(esc::kSprinstImport, WithLines(good, custom, "custom-held.txt")), 0);
}

}  // namespace
