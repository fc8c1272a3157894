// The job header composer: item order, the special items, the interim
// control loop, and the sample model's header and trailer against a golden
// file and the stream dumper.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <plat/kernel.h>
#include <vx/pclxl_vocabulary.h>
#include <vx/vpd_file.h>

#include "dump.h"
#include "sample_fixture.h"
#include "model/job_vpd_tables.h"
#include "model/renderer_model.h"
#include "pjl_header/pjl_job_header.h"
#include "xl/xl_encoder.h"

namespace {

namespace fs = std::filesystem;

// An item table written by the test: items of {name, {variant, text}...}.
class Templates {
 public:
  struct Variant {
    const char* name;
    const char* text;
  };
  // Copies one template item and its variants into storage the object owns. The vector is one
  // longer than the list given, so the variants end in a zeroed entry. Both strcpy calls are
  // unbounded, so names and texts must fit the fixed arrays.
  Templates& Item(const char* name, std::vector<Variant> variants) {
    variants_.emplace_back(variants.size() + 1);
    for (size_t i = 0; i < variants.size(); ++i) {
      std::strcpy(variants_.back()[i].szName, variants[i].name);
      std::strcpy(variants_.back()[i].szText, variants[i].text);
    }
    names_.push_back(name);
    return *this;
  }
  // Rebuilds the table on every call, so items added after an earlier call are picked up. The
  // returned pointer lasts until the next call or until the object dies. A zeroed item closes the
  // table, like the variants.
  PjlTemplateItem* Items() {
    items_.assign(names_.size() + 1, PjlTemplateItem{});
    for (size_t i = 0; i < names_.size(); ++i) {
      std::strcpy(items_[i].szName, names_[i]);
      items_[i].pVariants = variants_[i].data();
    }
    return items_.data();
  }

 private:
  // Borrowed pointers, not copies: the names passed to Item must outlive the object, as string
  // literals do.
  std::vector<const char*> names_;
  std::vector<std::vector<PjlTemplateVariant>> variants_;
  std::vector<PjlTemplateItem> items_;
};

class ComposerTest : public HeaderTest {
 protected:
  // Both pointers refer to locals of a test body that are gone by now, so they are cleared before
  // the base class tears down.
  void TearDown() override {
    pdev_->pPjlStartItems = nullptr;
    RendererModel().pDeviceOptions = nullptr;
    HeaderTest::TearDown();
  }
  // Tests call this several times and expect only the text of the latest header back.
  std::string Header(Templates& t) {
    pdev_->pPjlStartItems = t.Items();
    WritePjlJobHeader(pdev_.get());
    return Output();
  }
};

TEST_F(ComposerTest, ItemsAreWrittenInFileOrderAndUnknownOnesAreSkipped) {
  job().bCollate = 0;
  job().nCopies = 2;
  Templates t;
  t.Item("Collate", {{"CollateOFF", "\"C%s{Job(Copies),3,ANSI,NONE};\""}})
      .Item("NonUI1", {{"DateStamp", "\"D;\""}, {"StartJob", "\"S;\""}})
      .Item("NoSuchItem", {{"StartJob", "\"X;\""}})
      .Item("ZqDriver", {{"ZqDriver", "\"Z;\""}})
      .Item("Collate", {{"CollateOFF", "\"c;\""}});
  // With two copies the first item expands to C2;. NonUI1 lists DateStamp first yet S; precedes
  // D;, so order inside an item comes from the composer, not the template. The second Collate item
  // is written again in its own place.
  EXPECT_EQ(Header(t), "C2;S;D;c;");
}

TEST_F(ComposerTest, NothingWithoutStartTemplates) {
  WritePjlJobHeader(pdev_.get());
  EXPECT_EQ(Output(), "");
}

// The hooks are lambdas without captures, so they record their calls in this namespace-scope
// vector.
std::vector<int> g_hook_calls;

TEST_F(ComposerTest, EmbeddedItemsCallTheirHookWithTheItemIndex) {
  g_hook_calls.clear();
  for (int n : {3, 10}) SetPjlEmbeddedHookForTesting(n, [](PDEV*, int index) { g_hook_calls.push_back(index); });
  Templates t;
  t.Item("Embeded_0", {}).Item("Embeded_3", {}).Item("Embeded_11", {}).Item("Embeded_10", {{"x", "\"x\""}});
  EXPECT_EQ(Header(t), "");
  // The argument is the position in the table, not the number in the name: Embeded_3 stands at
  // index 1 and Embeded_10 at index 3. The variant text of Embeded_10 is not written.
  EXPECT_EQ(g_hook_calls, (std::vector<int>{1, 3}));
  // The hooks are not tied to the fixture's device, so they are removed here to keep them out of
  // later tests.
  for (int n : {3, 10}) SetPjlEmbeddedHookForTesting(n, nullptr);
}

TEST_F(ComposerTest, CollateLeavesTheCountToDriverSeparatorPages) {
  job().bCollate = 1;
  job().nCopies = 4;
  Templates t;
  t.Item("Collate", {{"CollateON", "\"on;\""}});
  EXPECT_EQ(Header(t), "on;");
  EXPECT_EQ(pdev_->wPageCopiesOverride, 4);
  // Cleared so that the last check shows the second header did not set the override again.
  pdev_->wPageCopiesOverride = 0;
  model_.nSeparatePagePrint = 1;
  model_.nSeparatePageByDriver = 1;
  job().CoverPrinter.bSeparator = 1;
  job().CoverPrinter.nSeparatorMode = 1;
  EXPECT_EQ(Header(t), "");
  EXPECT_EQ(pdev_->wPageCopiesOverride, 0);
}

TEST_F(ComposerTest, ColourItemsWithoutCommandPairs) {
  job().bTonerSave = 1;
  Templates t;
  t.Item("Img_RGBProf", {{"Img_RGBProfA", "\"p;\""}})
      .Item("Img_Edge", {{"Img_EdgeOFF", "\"i0;\""}})
      .Item("Text_Edge", {{"Text_EdgeON", "\"t1;\""}, {"Text_EdgeOFF", "\"t0;\""}});
  EXPECT_EQ(Header(t), "i0;t1;");
}

TEST_F(ComposerTest, OutputMethodsAndStaple) {
  Templates t;
  t.Item("OutputMethod", {{"NormalPrint", "\"n;\""}, {"SecurePrint", "\"s;\""}, {"SecurePrintId", "\"i;\""},
                          {"SecPassword", "\"p;\""}, {"SaveBox", "\"b;\""}})
      .Item("BoxHold", {{"BoxNum", "\"N;\""}, {"BoxFileName", "\"F;\""}})
      .Item("Staple", {{"StapleOFF", "\"off;\""}, {"StapleDualTop", "\"top2;\""}});
  // Method 0 writes one variant, 3 writes three, and 7 also brings in the separate BoxHold item.
  // Method 5 matches none of the variants, leaving only the staple text.
  const struct {
    BYTE method;
    std::string header;
  } cases[] = {{0, "n;off;"}, {3, "s;i;p;off;"}, {7, "b;N;F;off;"}, {5, "off;"}};
  for (const auto& c : cases) {
    job().nOutputMethod = c.method;
    EXPECT_EQ(Header(t), c.header) << int(c.method);
  }
  // The second, zeroed entry ends the list. The job's mode is matched against nValue and the
  // entry's keyword names the variant: mode 4 finds StapleDualTop, while mode 2 finds no entry and
  // falls back to StapleOFF.
  FinisherEntry staples[2] = {};
  std::strcpy(staples[0].head.szKeyword, "StapleDualTop");
  staples[0].head.nValue = 4;
  model_.pStaple = staples;
  job().nOutputMethod = 5;
  job().bStaple = 1;
  job().nStapleMode = 4;
  EXPECT_EQ(Header(t), "top2;");
  job().nStapleMode = 2;
  EXPECT_EQ(Header(t), "off;");
}

TEST_F(ComposerTest, InterimControlsAreWrittenUpToTenAndType5IsSkipped) {
  // The printer authenticates through the interim server: choice 1 of the
  // renderer's only device option.
  OptionEntry choices[3]{};
  std::strcpy(choices[0].head.szKeyword, "DevUserAuthentic_Dis");
  std::strcpy(choices[1].head.szKeyword, "DevUserAuthentic_InterSV");
  vx::DeviceOptionRow options[2]{};
  std::strcpy(options[0].szKeyword, "DevUserAuthentication");
  options[0].pValues = choices;
  RendererModel().pDeviceOptions = options;
  pdev_->DevMode.DevDMode.DevOption.Option[0] = 1;
  model_.nInterimAuthenticSetting = 1;
  job().nUserType = 1;
  // Two more than the ten that get written, so the limit is exercised.
  job().nMiddleServerValueCount = 12;
  // Kind 2 produces the Numeric variant. Index 4 becomes the skipped kind 5, and index 6 becomes
  // kind 4, which produces Hour and Minute instead.
  for (auto& control : job().MiddleServerValue) control.byFieldKind = 2;
  job().MiddleServerValue[4].byFieldKind = 5;
  job().MiddleServerValue[6].byFieldKind = 4;
  job().MiddleServerValue[6].byValue[0] = 3;
  Templates t;
  t.Item("UserAuthentication",
         {{"RecipientUser", "\"R;\""}, {"RecipientUserName", "\"never;\""}, {"Interim_SelectType_Flex", "\"F;\""},
          {"Interim_ControlCount", "\"C;\""}, {"Interim_ControlID", "\"I;\""}, {"Interim_ControlType", "\"T;\""},
          {"Interim_Numeric", "\"n;\""}, {"Interim_Hour", "\"h;\""}, {"Interim_Minute", "\"m;\""},
          {"Interim_ScreenID", "\"S;\""}});
  std::string expected = "R;F;C;";
  // The skipped control still uses up one of the ten places: indexes 0 to 9 give nine groups, and
  // index 10 does not move up to replace number 4.
  for (int i = 0; i < 10; ++i) {
    if (i == 4) continue;
    expected += i == 6 ? "I;T;h;m;" : "I;T;n;";
  }
  EXPECT_EQ(Header(t), expected + "S;");
  EXPECT_EQ(pdev_->nSkippedInterimControls, 1);
  // Without the model's interim switch authentication is off.
  model_.nInterimAuthenticSetting = 0;
  // The earlier item stays in the table but has no variant for the off state, so only this second
  // item of the same name writes anything.
  t.Item("UserAuthentication", {{"UserAuthenticationOFF", "\"off;\""}});
  EXPECT_EQ(Header(t), "off;");
}

TEST_F(ComposerTest, PublicUserAndAccounting) {
  Templates t;
  t.Item("UserAuthentication", {{"PublicUser", "\"P=%s{Job(PublicUser),31,ANSI,NONE};\""},
                                {"UserAuthSVType_None", "\"none;\""}})
      .Item("AccountTrack", {{"DepartmentName", "\"D=%s{Job(DepartmentName),8,ANSI,NONE};\""}});
  std::strcpy(job().szDepartmentName, "Sales");
  EXPECT_EQ(Header(t), "P=Public;none;");  // a public user has no department line
  job().nUserType = 1;
  EXPECT_EQ(Header(t), "D=Sales;");
}

// The sample model's data files and a fixed job.
class SampleJobTest : public SampleHeaderTest {
 protected:
  // Header, stream header, an empty session, trailer.
  std::string Job() {
    // The order matters: PJL commands come before the XL stream header, the session opens and
    // closes after it, and the trailer returns to PJL.
    WritePjlJobHeader(pdev_.get());
    WriteXLStreamHeader(pdev_.get());
    WriteXLBeginSession(pdev_.get());
    WriteXLOperator(pdev_.get(), xlop::EndSession);
    WritePjlTrailer(pdev_.get());
    return Output();
  }
};

// Binary mode keeps line endings as stored, so the comparison is byte for byte. A file that cannot
// be opened reads as an empty string.
std::string ReadGolden(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(SampleJobTest, HeaderAndTrailerMatchTheGoldenFileAndDumpCleanly) {
  SetDocName(u"Quarterly report");
  const std::string job = Job();
  const fs::path golden = fs::path(VX_GOLDEN_DIR) / "sample_job.pjl";
  // Setting the variable to anything, even an empty value, rewrites the golden file, and the
  // comparison below then checks the job against itself. The temporary stream closes at the end of
  // the statement, before the file is read back.
  if (std::getenv("VX_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << job;
  EXPECT_EQ(job, ReadGolden(golden));
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text;
  // The two operators are the begin and end of the empty session.
  EXPECT_EQ(dump.operators, 2) << dump.text;
}

TEST_F(SampleJobTest, ADocumentNameCannotAddPjlCommands) {
  // The name tries to close its quoted string and start a PJL line of its own.
  SetDocName(u"x\"\r\n@PJL SET RESET=ON\r\n");
  const xldump::DumpResult dump = xldump::DumpStream(Job());
  EXPECT_EQ(dump.problems, 0) << dump.text;
  size_t eoj = 0, reset_lines = 0, from = 0;
  // Visits each dump line that starts with PJL after a newline; stepping to at + 1 moves past the
  // match just found.
  for (size_t at; (at = dump.text.find("\nPJL ", from)) != std::string::npos; from = at + 1) {
    const std::string line = dump.text.substr(at + 1, dump.text.find('\n', at + 1) - at - 1);
    // A match at position 0 means the line starts with this text, and the comparison adds 1 or 0.
    eoj += line.rfind("PJL @PJL EOJ", 0) == 0;
    reset_lines += line.rfind("PJL @PJL SET RESET", 0) == 0;
  }
  EXPECT_EQ(eoj, 1u) << dump.text;
  EXPECT_EQ(reset_lines, 0u) << dump.text;
  // The quote has become an apostrophe, and CR and LF one space each, so the whole name stays
  // inside the quoted value.
  EXPECT_NE(dump.text.find("PJL @PJL EOJ NAME=\"x'  @PJL SET RESET=ON  \""), std::string::npos) << dump.text;
}

}  // namespace
