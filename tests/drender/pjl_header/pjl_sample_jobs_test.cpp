// Whole jobs of the sample model: a golden job under which every item of the
// header writes, values from outside that try to add PJL commands, the
// enciphered passwords against the openssl command, and each job rendered
// by an independent PCL XL interpreter with one empty page.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <vx/credential_cipher.h>
#include <vx/pclxl_vocabulary.h>

#include "dump.h"
#include "openssl_command.h"
#include "output/xl_sink.h"
#include "pjl/pjl_value_encryption.h"
#include "pxl_render.h"
#include "sample_fixture.h"
#include "xl/xl_encoder.h"

namespace {

namespace fs = std::filesystem;

// An ifstream that could not open reads as an empty string, so an absent golden file shows up as a
// failed comparison with the job and not as an error of its own. Binary mode keeps the CR LF line
// ends and the PCL XL bytes as they are.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The PJL lines the stream dumper lists.
std::vector<std::string> PjlLines(const std::string& dump) {
  std::vector<std::string> lines;
  // The marker begins with the newline before it, and the search resumes one character further on,
  // so the newline that ends one listed line can also open the next. The text is cut from at + 5,
  // past the newline and "PJL ", up to the next newline.
  for (size_t from = 0, at; (at = dump.find("\nPJL ", from)) != std::string::npos; from = at + 1)
    lines.push_back(dump.substr(at + 5, dump.find('\n', at + 1) - at - 5));
  return lines;
}

// A test first fills the job's settings through Reset, FullSettings or single fields, then calls
// Job, which runs the header, stream and trailer writers on pdev_ and hands back the bytes. The
// settings stay in pdev_ between jobs, so a test that builds several jobs calls Reset to begin
// again from a known state.
class SampleJobsTest : public SampleHeaderTest {
 protected:
  // In PCL XL a value comes before the attribute it belongs to, and attributes come before the
  // operator that takes them. The tag and value bytes are therefore written first and the
  // attribute id second, and the calls must precede their WriteXLOperator.
  void UByte(BYTE value, BYTE attribute) {
    const BYTE bytes[] = {xltag::UByte, value};
    WriteXLBytes(pdev_.get(), bytes, sizeof bytes);
    WriteXLAttrId(pdev_.get(), attribute);
  }
  // Header, stream header, a session with one empty page, trailer.
  std::string Job(bool page = true) {
    WritePjlJobHeader(pdev_.get());
    WriteXLStreamHeader(pdev_.get());
    WriteXLBeginSession(pdev_.get());
    // Without the page the session is empty, which is enough for a test that reads only the PJL
    // text; the render checks count on exactly one page.
    if (page) {
      UByte(xlenum::eDefaultDataSource, xlattr::SourceType);
      UByte(xlenum::eBinaryLowByteFirst, xlattr::DataOrg);
      WriteXLOperator(pdev_.get(), xlop::OpenDataSource);
      UByte(xlenum::ePortraitOrientation, xlattr::Orientation);
      UByte(2, xlattr::MediaSize);  // A4
      WriteXLOperator(pdev_.get(), xlop::BeginPage);
      WriteXLOperator(pdev_.get(), xlop::EndPage);
      WriteXLOperator(pdev_.get(), xlop::CloseDataSource);
    }
    WriteXLOperator(pdev_.get(), xlop::EndSession);
    WritePjlTrailer(pdev_.get());
    // Tests that build more than one job rely on Output() giving just the bytes written since its
    // last call. Otherwise the second search for HOLDKEY in the password test would find the line
    // of the first job.
    return Output();
  }

  // The memset covers the job record alone. The host name, access number, document name and device
  // options are held outside it, so they are put back one by one. The setters of the cases further
  // down rely on the zeroed text fields for their terminators.
  void Reset() {
    std::memset(&job(), 0, sizeof job());
    job().nCopies = 3;
    job().bCollate = 1;
    std::memset(pdev_->DevMode.DevDMode.szHostName, 0, sizeof pdev_->DevMode.DevDMode.szHostName);
    std::memset(pdev_->DevMode.DevDMode.szAccessNumber, 0, sizeof pdev_->DevMode.DevDMode.szAccessNumber);
    SetDocName(u"Report");
    Select("DevUserAuthentication", "DevUserAuthentic_Engin");
    Select("OpHDD", "EnaOpHDD");
  }

  // The settings under which every item of the sample's header writes.
  void FullSettings() {
    OEMDEV& j = job();
    Select("DevUserAuthentication", "DevUserAuthentic_InterSV");
    Select("OpHDD", "EnaOpHDD");
    Select("DevAccountTrack", "DevAccountTrack_Ena");
    // The byte counts of these UTF-16 copies include the terminator: 25 characters and a zero are
    // 26 units, hence 52 bytes, and the host name's seven characters and a zero make 16. A longer
    // text needs its count changed with it.
    std::memcpy(j.szJobName, u"Quarterly report (custom)", 52);
    j.nJobNameMode = 1;
    std::memcpy(pdev_->DevMode.DevDMode.szHostName, u"HOST-07", 16);
    std::strcpy(pdev_->DevMode.DevDMode.szAccessNumber, "4711");
    j.bEmailNotify = 1;
    std::strcpy(j.szEmailAddress, "ann@example.invalid");
    j.nOutputMethod = 3;  // secure print: box storage is shut out
    // The four passwords given to Secret here are repeated as plain text in
    // PasswordsTravelOnlyEnciphered, which searches the job for them and expects to decipher the
    // same four. Change both places together.
    Secret(j.SecurePrintPass, j.nSecurePrintPassLen, "hold-1234");
    j.bTandem = 1, j.bRectOutMode = 1;
    j.nOrientation = 1, j.nPaperSize = 9, j.nOutPaperSize = 356, j.nPrintPosition = 1;
    j.nDefaultSource = 257;
    // Media words are looked up by tray number, so the default source 257 and the front cover tray
    // 258 each have a record here. Without the one for 257 the media type value fails, and its
    // line would fall silent.
    j.PTInfoEach[0] = PaperTrayInfo{"InTray1", 257, 2, 2, 1, 1};
    j.PTInfoEach[1] = PaperTrayInfo{"InTray2", 258, 3, 3, 2, 0};
    j.bPaperOption1 = 1, j.bPaperArrangement = 1;
    j.bNup = 1, j.nNup = 1;
    j.nBinding = 14, j.nDuplex = 2;
    j.bStaple = 1, j.nStapleMode = 4, j.bPunch = 1, j.nPunchNum = 2;
    j.bTrim = 1, j.bPileMode = 1, j.bJobOffset = 1, j.nOutBin = 1, j.nOutputMode = 2, j.bCenterErase = 1;
    j.bFolding = 1, j.nFoldingMode = 5;
    j.bFrontCover = 1, j.nFrontCoverMode = 5, j.nFrontCoverTray = 258;
    j.bBackCover = 1, j.nBackCoverMode = 4, j.nBackCoverTray = 0x7FFF;
    j.bOHP = 1, j.nOHPMode = 1, j.nOHPTray = 4;
    j.bLayout = 1, j.nLayoutMode = 2;
    j.bPageLoop = 1, j.nPageLoopNum = 5;
    j.bPerfectBinding = 1, j.nPBCoverMode = 2, j.nPBCoverTray = 2, j.bPBCoverDuplex = 1, j.nPBSpinWidth = 60;
    j.bTABImageShift = 1, j.nTABImageShift = 15;
    j.bImgShift = 1, j.nFrontImgShiftX = 3, j.nBackImgShiftY = -2;
    j.nColorMode = 2, j.nSelectTwoColors = 2;  // two colours: both colour items write
    j.nColorMatch = 8;  // custom colour
    j.nImageRGBColor = 1, j.ColorImage.nScreen = 1, j.nCommonRGBColor = 1, j.nImgEdge = 1;
    j.byResolution = 1, j.bColorSeparation = 1, j.bTonerSave = 1, j.bPoint4Char = 1, j.bDiminBarcode = 1;
    j.nMonoBrightness = 10, j.nMonoContrast = -10, j.nMonoDensity = -2;
    j.bEdgeType = 1, j.nEdgeType = 1, j.bSmoothing = 1, j.nSmoothing = 1, j.bGlossyMode = 1;
    j.bHeadFooter = 1, j.DateTimePageNo.bDateTime = 1, j.bPageStamp = 1, j.DateTimePageNo.bPageNo = 1;
    j.bNumbering = 1, j.nNumberingColor = 2, j.dwHFE_StartNumber = 10;
    j.bCopyProtect = 1, j.bStamp = 1, j.nStampType = 1, j.nRecordStamp = 2, j.bTimeDate = 1, j.nTimeFormat = 1;
    j.bSerialNo = 1, j.bCompositeMethod = 1, j.nCPE_CP_Color = 6;
    j.bChapterMode = 1;
    std::strcpy(j.szChapterPage, "1,5-6");
    j.nUserType = 1;
    std::memcpy(j.szUserName, u"Ann", 8);
    Secret(j.UserPass, j.nUserPassLen, "user-5678");
    std::strcpy(j.szDepartmentName, "SALES");
    Secret(j.DepartmentPass, j.nDepartmentPassLen, "dept-9012");
    Secret(j.ExpenseCodePass, j.nExpenseCodePassLen, "cost-3456");
    // Eight characters are copied without a terminator, so the text ends properly only because the
    // rest of the 32-byte field is still zero.
    std::memcpy(j.MiddleServerFormStamp, "SCREEN-1", 8);
    Interim();
  }

  // Interim controls of every type.
  void Interim() {
    // The first number is the control's type, the second the date form, which matters for type 4
    // alone. Type 4 needs seven values, one for each date part; type 5 has an empty list because
    // no value is stored for it.
    const struct {
      BYTE kind, date_kind;
      const char* id;
      std::vector<std::string> values;
    } controls[] = {{1, 0, "Project", {"Apollo"}},          {2, 0, "Amount", {"-42"}},
                    {3, 0, "Urgent", {"1"}},                {4, 4, "When", {"2026", "12", "4", "9", "7", "-5", "30"}},
                    {5, 0, "Hidden", {}},                   {6, 0, "Choice", {"SEL-7"}},
                    {9, 0, "Note", {"n"}},                  {10, 0, "Memo", {"m"}}};
    int i = 0;
    for (const auto& c : controls) {
      MiddleServerValueRec& control = job().MiddleServerValue[i++];
      control.byFieldKind = c.kind;
      std::strcpy(control.szFieldName, c.id);
      // For a date control the first byte of the value area selects its form, 4 here, and the
      // seven parts are then stored at their own offsets. The other types pass 0.
      control.byValue[0] = c.date_kind;
      if (c.kind == 4) {
        for (int p = 0; p < MSV_DATE_PARTS; ++p)
          StoreAes(control, MSV_DATE_PART[p], MSV_DATE_PART_LEN[p], c.values[size_t(p)], 16);
      } else if (c.kind == 2 || c.kind == 3) {
        // The place of the length depends on the control's type: short values, selection texts and
        // long texts each have their own length offset and their own capacity. Offset and capacity
        // belong together, so a new type needs a branch with both.
        StoreAes(control, MSV_VALUE, MSV_SHORT_VALUE_LEN, c.values[0], 16);
      } else if (c.kind == 6) {
        StoreAes(control, MSV_VALUE, MSV_TEXT_VALUE_LEN, c.values[0], 32);
      } else if (c.kind != 5) {
        StoreAes(control, MSV_VALUE, 436, c.values[0], 400);
      }
    }
    job().nMiddleServerValueCount = SHORT(i);
  }
  // Enciphers the text in place in a zero-filled buffer one byte larger than the capacity, then
  // copies the result into the record by byte offsets, with its 16-bit length at length_at. The
  // text must not be longer than the capacity, as nothing here cuts it. A failed ASSERT_GT leaves
  // this helper alone; the calling test runs on.
  void StoreAes(MiddleServerValueRec& control, int at, int length_at, const std::string& text, int capacity) {
    std::vector<char> plain(size_t(capacity) + 1, 0);
    std::memcpy(plain.data(), text.data(), text.size());
    const int n = vx::EncryptUserStringAes(pdev_->hPrinter, plain.data(), capacity);
    ASSERT_GT(n, 0);
    auto* bytes = reinterpret_cast<BYTE*>(&control);
    std::memcpy(bytes + at, plain.data(), size_t(n));
    const SHORT length = SHORT(n);
    std::memcpy(bytes + length_at, &length, 2);
  }

  // The lines each item of the sample writes, by item name.
  std::set<std::string> SilentItems() {
    // Runs the header once for each item with a table that holds just that item, and collects the
    // names whose header comes out empty. Since the result is a set, a name that occurs twice in
    // the table is listed once, even if just one of its entries is silent.
    std::set<std::string> silent;
    PjlTemplateItem* all = pdev_->pPjlStartItems;
    for (const PjlTemplateItem* item = all; item->szName[0] != 0; ++item) {
      // The value-initialised second entry has an empty name, which is the end mark that walks
      // over the item table look for.
      PjlTemplateItem only[2] = {*item, PjlTemplateItem{}};
      pdev_->pPjlStartItems = only;
      if (Header().empty()) silent.insert(item->szName);
    }
    // The table in use is a local of the loop, so the real one has to be put back before anything
    // else writes a header or trailer.
    pdev_->pPjlStartItems = all;
    return silent;
  }

  // Each of these jobs holds one empty page.
  static void ExpectRenders(const std::string& job, const std::string& what) {
    vx_test::ExpectRendersPages(job, 1, what);
  }
};

TEST_F(SampleJobsTest, EveryItemWritesUnderTheFullSettings) {
  FullSettings();
  const std::set<std::string> expected = {
      // Write nothing by rule.
      "ZqDriver", "ImageShift", "DPE_DateTime", "DPE_DateTimeDate", "DPE_DateTimeTime", "DPE_DateTimePagetoPrint",
      "DPE_DateTimePosition", "DPE_DateTimeColor", "DPE_PageNumPosition", "DPE_PageNumColor",
      "CPE_CompositeMethod", "StartNumber", "CPE_CP_Pattern", "HeaderFooter", "HFE_SelectDevSetting",
      "HFE_HeadDistNum", "HFE_HeadStartNum", "HFE_FootDistNum", "HFE_FootStartNum", "HFE_PagetoPrint",
      "HFE_TextColor",
      // Its hook writes nothing in this system.
      "Embeded_1",
      // Box storage is shut out by secure print.
      "BoxHold",
      // The sample model's driver makes the separator pages itself.
      "WithHeaderPage",
  };
  // The comparison is exact in both directions: an item that stops writing fails it, and so does a
  // listed item that begins to write. A new template item therefore needs either a setting in
  // FullSettings or an entry in this list.
  EXPECT_EQ(SilentItems(), expected);
}

TEST_F(SampleJobsTest, TheFullJobMatchesItsGoldenFileDumpsCleanlyAndRenders) {
  FullSettings();
  ISPerPage entries[2]{};
  // The counts are bytes with the terminator: "2" and a zero take 4, "4-5" and a zero take 8.
  std::memcpy(entries[0].szPageNumber, u"2", 4);
  entries[0].nPrintType = 1;
  entries[0].nPaperSource = 258;
  entries[0].fgUseTabPaper = 1;
  std::memcpy(entries[1].szPageNumber, u"4-5", 8);
  entries[1].nPrintType = 1;
  entries[1].nPaperSource = 0x7FFF;
  InterSheetListRecord record{};
  record.nEntryCount = 2;
  record.pEntries = entries;
  pdev_->pJobRecord = &record;
  SetDocName(u"Quarterly report");
  const std::string job = Job();
  // The record and its entries are locals of this test while pdev_ is used again for the second
  // job, so both pointers are cleared once the first job is written.
  pdev_->pJobRecord = nullptr;
  pdev_->pPerPageList = nullptr;
  const fs::path golden = fs::path(VX_GOLDEN_DIR) / "full_job.pjl";
  // With the variable set, the golden file is rewritten from the current job before the
  // comparison, which then reads back what was just written. The temporary stream closes at the
  // end of the statement, so the file is complete by then.
  if (std::getenv("VX_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << job;
  EXPECT_EQ(job, ReadFile(golden));
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text;
  ExpectRenders(job, "full job");
  // The plain job of the other golden file's settings renders too.
  Reset();
  SetDocName(u"Quarterly report");
  ExpectRenders(Job(), "sample job");
}

TEST_F(SampleJobsTest, ValuesFromOutsideCannotAddPjlCommands) {
  using Set = std::function<void(const std::string&, const std::u16string&)>;
  // Copies at most size - 1 characters and leaves the last byte alone, so the zero from Reset ends
  // the text. A short field gets only the start of the value: the access number, with size 5,
  // receives x, the quote, CR and LF.
  auto narrow = [](char* field, size_t size, const std::string& text) { std::strncpy(field, text.c_str(), size - 1); };
  // Copies characters without a terminator and counts in units, hence the factor 2 for bytes; the
  // end of the text is the zero that Reset left in the field.
  auto wide = [](char16_t* field, size_t units, const std::u16string& text) {
    std::memcpy(field, text.c_str(), std::min(units - 1, text.size()) * 2);
  };
  // Each setter is given the value in both forms and uses the one its field needs. It also turns
  // on the mode or option its line depends on, since a line that is not written would prove
  // nothing.
  const struct {
    const char* what;
    Set set;
  } cases[] = {
      {"document name", [&](const std::string&, const std::u16string& w) { SetDocName(w); }},
      {"custom job name", [&](const std::string&, const std::u16string& w) {
         job().nJobNameMode = 1, wide(job().szJobName, 65, w);
       }},
      {"recipient user", [&](const std::string&, const std::u16string& w) {
         job().nUserType = 1, wide(job().szUserName, 81, w);
       }},
      {"e-mail address", [&](const std::string& n, const std::u16string&) {
         job().bEmailNotify = 1, narrow(job().szEmailAddress, 129, n);
       }},
      {"department", [&](const std::string& n, const std::u16string&) {
         job().nUserType = 1, narrow(job().szDepartmentName, 9, n);
       }},
      {"tree domain", [&](const std::string& n, const std::u16string&) {
         Select("DevUserAuthentication", "DevUserAuthentic_GeneralSV");
         job().nUserType = 1, narrow(job().szTreeDomainName, 81, n);
       }},
      {"expense code", [&](const std::string& n, const std::u16string&) {
         Select("DevUserAuthentication", "DevUserAuthentic_GeneralSV");
         job().nUserType = 1, narrow(job().szExpenseCode, 9, n);
       }},
      {"access number", [&](const std::string& n, const std::u16string&) {
         narrow(pdev_->DevMode.DevDMode.szAccessNumber, 5, n);
       }},
      {"host name", [&](const std::string&, const std::u16string& w) {
         wide(pdev_->DevMode.DevDMode.szHostName, 17, w);
       }},
      {"interim values", [&](const std::string& n, const std::u16string&) {
         // The later calls overwrite controls 0 and 5, a text and a selection, which exist only
         // after FullSettings has built the list.
         FullSettings();
         narrow(job().MiddleServerValue[0].szFieldName, 32, n);
         std::memset(job().MiddleServerFormStamp, 0, 32);
         std::memcpy(job().MiddleServerFormStamp, n.c_str(), std::min<size_t>(32, n.size()));
         StoreAes(job().MiddleServerValue[0], MSV_VALUE, 436, n, 400);
         StoreAes(job().MiddleServerValue[5], MSV_VALUE, MSV_TEXT_VALUE_LEN, n.substr(0, 30), 32);
       }},
  };
  // The value closes the quoted string, ends the line, and then brings an escape character and a
  // complete command with its own line end.
  const std::string evil = "x\"\r\n\x1B@PJL SET RESET=ON\r\n";
  const std::u16string evil_wide = u"x\"\r\n\x1B@PJL SET RESET=ON\r\n";
  for (const auto& c : cases) {
    // The number of lines of the same job with a harmless value.
    Reset();
    c.set("x", u"x");
    // The expected count is measured on the same job with a plain x, so it follows the templates
    // when they gain lines. An added command raises the count and a lost line lowers it.
    const size_t expected = PjlLines(xldump::DumpStream(Job()).text).size();
    Reset();
    c.set(evil, evil_wide);
    const std::string job = Job();
    const xldump::DumpResult dump = xldump::DumpStream(job);
    EXPECT_EQ(dump.problems, 0) << c.what << "\n" << dump.text;
    const std::vector<std::string> lines = PjlLines(dump.text);
    EXPECT_EQ(lines.size(), expected) << c.what << "\n" << dump.text;
    for (const std::string& line : lines) {
      // An odd number of quotes would mean that one from the value got through and closed the
      // string early.
      EXPECT_EQ(std::count(line.begin(), line.end(), '"') % 2, 0) << c.what << ": " << line;
      // rfind with position 0 matches only at the start of the line, so the same words may still
      // stand inside a quoted value.
      EXPECT_NE(line.rfind("@PJL SET RESET", 0), 0u) << c.what << ": " << line;
    }
    ExpectRenders(job, c.what);
  }
}

TEST_F(SampleJobsTest, PasswordsTravelOnlyEnciphered) {
  FullSettings();
  Select("DevUserAuthentication", "DevUserAuthentic_GeneralSV");  // every password has its line
  const std::string bytes = Job(false);
  const char* const passwords[] = {"hold-1234", "user-5678", "dept-9012", "cost-3456"};
  for (const char* p : passwords) EXPECT_EQ(bytes.find(p), std::string::npos) << p;
  // The key the renderer chose, and each hexadecimal value deciphered by openssl.
  LONG key_id = 0, model_id = 0;
  // The key id and model id are chosen from the model and the selected machine, the same settings
  // the header was written under, so the key derived below fits the values in the job.
  SelectAesKeyId(PjlEncryptionModelOf(model(), SelectedOpMachine(&pdev_->DevMode.DevDMode.DevOption)), &key_id,
                 &model_id);
  const auto material = vx::ChooseAesKeyMaterial(nullptr, key_id, model_id);
  ASSERT_TRUE(material);
  const std::string key(material->begin(), material->end());
  const std::regex hex_value("(HOLDKEY|AUTHPASSWORD|ACCOUNTPASSWORD|EXPENSEPASSWORD)=\"([0-9A-F]+)\"");
  std::set<std::string> found;
  for (std::sregex_iterator it(bytes.begin(), bytes.end(), hex_value), end; it != end; ++it) {
    const std::string hex = (*it)[2];
    std::vector<std::uint8_t> bytes;
    // Two hexadecimal digits make one byte: "4A" becomes 74. The vector hides the job's text of
    // the same name inside the loop, while the iterator keeps walking the outer one.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(std::uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    const auto plain = vx_test::OpensslAesDecryptRaw(key, bytes);
    const std::string text(plain.begin(), plain.end());
    size_t cut = 0;
    while (cut < text.size() && static_cast<unsigned char>(text[cut]) >= 0x10) ++cut;  // padding bytes are below 16
    found.insert(text.substr(0, cut));
  }
  // Equality of the sets means that the four passwords were found and that no matched line
  // deciphered to anything else.
  EXPECT_EQ(found, std::set<std::string>(std::begin(passwords), std::end(passwords)));
  // A password that does not decipher drops its omit line.
  std::memset(job().SecurePrintPass, 'Z', 16);
  EXPECT_EQ(Job(false).find("HOLDKEY"), std::string::npos);
}

}  // namespace
