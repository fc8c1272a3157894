// The Quality page's Font Setting, Color Adjustment and ICM setting dialogs
// as a person uses them: opened from page 2531 of the printer interface's
// document sheet, changed, closed with OK; the DEVMODE the sheet gave back,
// and a page printed with it read back with the stream dumper and rendered
// by pxl-render.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <plat/codepage.h>
#include <plat/ui_driver.h>

#include "page_journey.h"
#include "pxl_render.h"

namespace {

using vxtest::PageJourney;

// Zero-based position in the sheet's tab order, so 5 picks the sixth name of the list beside it.
constexpr int kQualityTab = 5;  // Basic, Layout, Finish, Cover Page, stamp, Quality, Other
constexpr int kFontButton = 1301, kColorAdjustButton = 1295, kSettingButton = 1007;

class QualityDialogsJourney : public vxtest::PageJourneyFixture {
 protected:
  QualityDialogsJourney() : vxtest::PageJourneyFixture(false) {}
};

// Both strings stay empty when no job came out. Count then gives 0 on them, so an expectation of
// one match fails instead of passing on missing output.
struct PrintedJob {
  std::string bytes;
  std::string dump;
};

// One page of `face` text printed on `printer` with `devmode`.
PrintedJob PrintText(const std::u16string& printer, std::vector<BYTE> devmode, const std::u16string& face) {
  // The tests edit fields of the record after the sheet has returned it, so the checksum is stored
  // afresh here before the driver reads the record. `devmode` is a by-value copy, and the caller's
  // buffer keeps its old checksum.
  OemDev_StoreChecksum(&PageJourney::Record(devmode).oem);
  HDC dc = plat::CreatePrinterDC(printer.c_str(), reinterpret_cast<DEVMODEW*>(devmode.data()));
  EXPECT_NE(dc, nullptr);
  if (dc == nullptr) return {};
  // The && chain keeps the GDI order: StartPage runs after StartDocument has succeeded, and the
  // text is drawn on an open page. The first failure skips the later calls, yet the DC is still
  // deleted below.
  bool printed = PrinterJobTest::StartDocument(dc) > 0 && StartPage(dc) > 0;
  if (printed) vxtest::DrawTextLine(dc, face, u"Substituted text", 300, 400);
  printed = printed && EndPage(dc) > 0 && EndDoc(dc) > 0;
  plat::DeletePrinterDC(dc);
  EXPECT_TRUE(printed);
  const auto jobs = plat::spool::Jobs(printer);
  if (!printed || jobs.empty()) return {};
  PrintedJob job;
  // The Font Setting test prints three times to one printer, so the spooler may hold earlier jobs.
  // The last entry is taken as the job of this call.
  job.bytes = PrinterJobTest::FileBytes(jobs.back().spool_file);
  const xldump::DumpResult dump = xldump::DumpStream(job.bytes);
  // Each printed page must also parse without a problem. The dump text goes into the failure
  // message because it shows where the stream went wrong.
  EXPECT_EQ(dump.problems, 0) << dump.text;
  job.dump = dump.text;
  return job;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The search resumes one character after each hit, not after the whole match, so overlapping
  // matches count too: "aa" is found twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The scalable families fontconfig lists for the platform's configuration
// (the system font folders only), each by its first name.
std::set<std::u16string> FontconfigFamilies() {
  const std::string conf = (std::filesystem::temp_directory_path() / "vx-quality-dialogs-fonts.conf").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file. With a named stream still open, fc-list below could read an incomplete configuration.
  std::ofstream(conf) << "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir>"
                         "<dir>/usr/local/share/fonts</dir><cachedir>/var/cache/fontconfig</cachedir></fontconfig>";
  // The variable is set in front of the command, so it applies to this one fc-list run and leaves
  // the test process's own environment alone.
  const std::string command = "FONTCONFIG_FILE=" + conf + " fc-list ':scalable=true' family";
  std::set<std::u16string> families;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return families;
  char line[512];
  while (fgets(line, sizeof line, pipe) != nullptr) {
    std::string name(line);
    // fc-list separates the names of a family by commas and ends the line with a newline. Cutting
    // at whichever comes first turns "Foo,Foo Light\n" into "Foo". The set then merges families
    // listed once per style.
    name = name.substr(0, name.find_first_of(",\n"));
    if (!name.empty()) families.insert(plat::FromUtf8(name.c_str()));
  }
  pclose(pipe);
  std::remove(conf.c_str());
  return families;
}

// The pair of `truetype` in the table, or -1.
int PairOf(const OEMDEV& oem, const char* truetype) {
  // The loop stops at 27 entries whatever count the record claims, since the tables hold no more.
  // The comparison is limited to the 32 bytes of a field, so a name that fills its field is not
  // read past the end.
  for (int i = 0; i < oem.SubFontEntryNum && i < 27; ++i)
    if (std::strncmp(oem.SubTTFontName[i], truetype, 32) == 0) return i;
  return -1;
}

// Follows one pair from the dialog to paper: it is chosen in the dialog, looked up in the returned
// record, then printed three times with different font fields, so that the same text arrives as a
// device font, a downloaded font and a bitmap font.
TEST_F(QualityDialogsJourney, APairChosenInFontSettingPrintsTheTrueTypeTextInTheDeviceFont) {
  journey_.InstallSample();
  std::vector<std::u16string> families, printer_fonts;
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    ASSERT_EQ(GetDlgCtrlID(page), 2531);
    // The dialog's steps are registered before the click that opens it, because they run while
    // that click is being handled. Registered afterwards, they would come too late for the dialog.
    plat::ui::OnDialog(121, {[&](HWND dialog) {
                               families = plat::ui::Items(GetDlgItem(dialog, 1496));
                               printer_fonts = plat::ui::Items(GetDlgItem(dialog, 1283));
                               vxtest::KeepPicture(dialog, "font_setting_opened");
                               // The printer font combo applies to the row selected in the list,
                               // so the TrueType family must be chosen before "Courier" is.
                               // Control 1499 echoes the selected family.
                               ASSERT_TRUE(plat::ui::SelectListText(GetDlgItem(dialog, 1496), u"Times New Roman"));
                               EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 1499)), u"Times New Roman");
                               ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(dialog, 1283), u"Courier"));
                               vxtest::KeepPicture(dialog, "font_setting_paired");
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kFontButton)));
  }};
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, {}, kQualityTab, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);

  // Each TrueType family once, fontconfig's and the face map's, sorted, no vertical face.
  const std::set<std::u16string> listed(families.begin(), families.end());
  // A set drops repeats, so equal sizes prove that no family is listed twice.
  EXPECT_EQ(listed.size(), families.size()) << "a family twice";
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end(), [](const auto& a, const auto& b) {
    return lstrcmpiW(a.c_str(), b.c_str()) < 0;
  }));
  for (const std::u16string& family : FontconfigFamilies())
    EXPECT_EQ(listed.count(family), 1u) << plat::ToUtf8(family);
  // Windows marks the vertical variant of a face with a leading '@'.
  for (const std::u16string& family : families) EXPECT_NE(family[0], u'@');
  for (const char16_t* mapped : {u"Arial", u"Courier New", u"Times New Roman"}) EXPECT_EQ(listed.count(mapped), 1u);
  ASSERT_FALSE(printer_fonts.empty());
  EXPECT_EQ(printer_fonts[0], u"<Do not use>");

  // This is a reference into `out`, not a copy. The later writes to nTTFont and nFontDownLoad
  // therefore change the devmode that the following PrintText calls receive.
  OEMDEV& oem = PageJourney::Record(out).oem;
  const int pair = PairOf(oem, "Times New Roman");
  ASSERT_GE(pair, 0);
  EXPECT_STREQ(oem.SubPrnFontName[pair], "Courier");
  LONG sum = 0;
  // The stored number is the plain sum of the name's bytes, 1385 for "Times New Roman". The cast
  // to BYTE keeps a character above 0x7F from being added as a negative number where char is
  // signed.
  for (char c : std::string("Times New Roman")) sum += BYTE(c);
  EXPECT_EQ(oem.SubTTFontNameNumber[pair], sum);
  // VORMEX_F's id of Courier, the one the built-in table gives "Courier New".
  EXPECT_EQ(oem.bySubPrnFontIndex[pair], 11);
  const int courier_new = PairOf(oem, "Courier New");
  ASSERT_GE(courier_new, 0);
  EXPECT_EQ(oem.bySubPrnFontIndex[courier_new], 11);
  EXPECT_EQ(oem.nTTFont, 0);

  // The stream carries the device font name padded with blanks to 16 bytes: seven letters and nine
  // spaces. A shorter literal would not match the dump.
  const std::string courier = "SetFont FontName=ubyte_array[16](\"Courier         \")";
  const PrintedJob substituted = PrintText(PageJourney::kSamplePrinter, out, u"Times New Roman");
  EXPECT_EQ(Count(substituted.dump, courier), 1u) << substituted.dump;
  EXPECT_EQ(Count(substituted.dump, " BeginFontHeader "), 0u) << substituted.dump;
  vx_test::ExpectRendersPages(substituted.bytes, 1, "Times New Roman substituted by Courier");

  // The pair stays in the record, but with nTTFont at 1 it is no longer applied: the text must now
  // bring one font header of its own and no Courier selection.
  oem.nTTFont = 1;
  const PrintedJob downloaded = PrintText(PageJourney::kSamplePrinter, out, u"Times New Roman");
  EXPECT_EQ(Count(downloaded.dump, courier), 0u) << downloaded.dump;
  EXPECT_EQ(Count(downloaded.dump, " BeginFontHeader "), 1u) << downloaded.dump;
  vx_test::ExpectRendersPages(downloaded.bytes, 1, "Times New Roman downloaded");

  // "BitmapDownload": the font header's scaling technology is 254, bitmap.
  oem.nFontDownLoad = 2;
  const PrintedJob bitmap = PrintText(PageJourney::kSamplePrinter, out, u"Times New Roman");
  // The length is passed explicitly because the pattern begins with zero bytes. Built from the
  // bare literal, the string would end at the first one and be empty. The search runs on the raw
  // job bytes, not on the dump.
  EXPECT_EQ(Count(bitmap.bytes, std::string("\x00\x00\x00\x00\xFE\x00\x04\x00", 8)), 1u) << bitmap.dump;
  vx_test::ExpectRendersPages(bitmap.bytes, 1, "Times New Roman as a bitmap download");
}

TEST_F(QualityDialogsJourney, ColorAdjustmentRoundsToStepsOfFiveAndReachesTheJobHeader) {
  // Narrows the brightness range to a limit that is not a multiple of five, which shows the
  // rounding: 17 becomes 15, or three slider steps. If the source text is not found, the assertion
  // fails before anything is replaced.
  journey_.InstallVariant(u"VORMEX Brightness 17", [](std::string& source) {
    const std::string from = "section \"ColAdj_Brightness\" empty\n  range min=-50 max=50 default=0";
    const size_t at = source.find(from);
    ASSERT_NE(at, std::string::npos);
    source.replace(at, from.size(), "section \"ColAdj_Brightness\" empty\n  range min=-17 max=17 default=0");
  });
  const std::u16string printer = u"VORMEX Brightness 17";
  // The answer has to be in place before the dialog runs, since the refused OK below raises a
  // message box in the middle of the steps.
  plat::ui::AnswerMessageBox(IDOK);
  std::vector<std::u16string> typed;
  LONG slider_min = 0, slider_max = 0;
  HWND focus_after_refusal = nullptr, brightness_edit = nullptr;
  bool open_after_refusal = false;
  const auto paste = [](HWND edit, const std::u16string& text) {
    // Selects the whole text first, so the paste replaces the old value instead of being inserted
    // into it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    EXPECT_TRUE(plat::ui::Paste(edit, text));
  };
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    plat::ui::OnDialog(197, {[&](HWND dialog) {
                               vxtest::KeepPicture(dialog, "color_adjustment_opened");
                               typed.push_back(plat::ui::Text(GetDlgItem(dialog, 1456)));
                               typed.push_back(plat::ui::Text(GetDlgItem(dialog, 1457)));
                               slider_min = LONG(SendDlgItemMessageW(dialog, 1733, TBM_GETRANGEMIN, 0, 0));
                               slider_max = LONG(SendDlgItemMessageW(dialog, 1733, TBM_GETRANGEMAX, 0, 0));
                               brightness_edit = GetDlgItem(dialog, 1453);
                               paste(brightness_edit, u"1a2");
                               typed.push_back(plat::ui::Text(brightness_edit));
                               paste(brightness_edit, u"7");
                               typed.push_back(plat::ui::Text(brightness_edit));
                               // A slider position is worth five units, so -2 must show as -10 in
                               // the edit.
                               EXPECT_TRUE(plat::ui::Slide(GetDlgItem(dialog, 1733), -2));
                               typed.push_back(plat::ui::Text(brightness_edit));
                               // 20 lies outside the range, so this OK must be refused, leaving
                               // the dialog open with the focus back in the edit. The 15 pasted
                               // afterwards lets the closing OK step succeed.
                               paste(brightness_edit, u"20");
                               EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, IDOK)));
                               focus_after_refusal = GetFocus();
                               open_after_refusal = IsWindow(dialog) != FALSE;
                               paste(brightness_edit, u"15");
                               EXPECT_TRUE(plat::ui::Slide(GetDlgItem(dialog, 1734), -2));
                               typed.push_back(plat::ui::Text(GetDlgItem(dialog, 1459)));
                               vxtest::KeepPicture(dialog, "color_adjustment_chosen");
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kColorAdjustButton)));
  }};
  std::vector<BYTE> out = journey_.Document(printer, {}, kQualityTab, steps, true);

  // In order: the two range labels, "1a2" cut at its first letter, the 7 as typed, the brightness
  // after its slider moved, and the contrast after its own slider moved.
  EXPECT_EQ(typed, (std::vector<std::u16string>{u"-15", u"+15", u"1", u"7", u"-10", u"-10"}));
  EXPECT_EQ(slider_min, -3);
  EXPECT_EQ(slider_max, 3);
  EXPECT_EQ(focus_after_refusal, brightness_edit);
  EXPECT_TRUE(open_after_refusal);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const auto& box = plat::ui::MessageBoxes()[0];
  EXPECT_EQ(box.caption, u"Print Settings");
  // Searching backwards from position 0 can match at the very start alone, so this is a test for a
  // prefix.
  EXPECT_EQ(box.text.rfind(u"The value entered is out of range.", 0), 0u) << plat::ToUtf8(box.text);
  // The message names the rounded limits, not the 17 of the device description.
  EXPECT_NE(box.text.find(u"\nEnter a brightness from -15 to 15."), std::u16string::npos) << plat::ToUtf8(box.text);
  EXPECT_EQ(box.style & MB_ICONWARNING, UINT(MB_ICONWARNING));

  const OEMDEV& oem = PageJourney::Record(out).oem;
  EXPECT_EQ(oem.nMonoBrightness, 15);
  EXPECT_EQ(oem.nMonoContrast, -10);
  const PrintedJob job = PrintText(printer, out, u"Arial");
  // The job header counts in slider steps with an explicit sign: 15 / 5 gives +3 and -10 / 5 gives
  // -2.
  EXPECT_NE(job.bytes.find("@PJL SET BRIGHTNESS=+3"), std::string::npos) << job.bytes.substr(0, 1500);
  EXPECT_NE(job.bytes.find("@PJL SET CONTRAST=-2"), std::string::npos) << job.bytes.substr(0, 1500);
  vx_test::ExpectRendersPages(job.bytes, 1, "brightness and contrast set");
}

TEST_F(QualityDialogsJourney, IcmSettingStoresMethodAndIntentIntoThePublicDevmode) {
  journey_.InstallSample();
  bool printer_methods_disabled = false, host_checked = false;
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    // The choice in list 1028 decides which dialog the setting button opens: 129 for "ICM", 123
    // for "Custom". It must be made before the click.
    ASSERT_TRUE(plat::ui::SelectListText(GetDlgItem(page, 1028), u"ICM"));
    plat::ui::OnDialog(129, {[&](HWND dialog) {
                               host_checked = plat::ui::IsChecked(GetDlgItem(dialog, 1355));
                               printer_methods_disabled =
                                   !IsWindowEnabled(GetDlgItem(dialog, 1356)) && !IsWindowEnabled(GetDlgItem(dialog, 1357));
                               vxtest::KeepPicture(dialog, "icm_setting_opened");
                               EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 1360)));
                               vxtest::KeepPicture(dialog, "icm_setting_proof");
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kSettingButton)));
  }};
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, {}, kQualityTab, steps, true);
  EXPECT_TRUE(host_checked);
  EXPECT_TRUE(printer_methods_disabled) << "the platform reports NT 6.1";
  const DriverDevMode& record = PageJourney::Record(out);
  EXPECT_EQ(record.oem.nColorMatch, 7);
  EXPECT_EQ(record.oem.ColorICM.nMethod, 2);
  EXPECT_EQ(record.oem.ColorICM.nIntent, 3);
  // Method and intent are held twice, in the driver's own part and in the public DEVMODE fields,
  // and OK has to bring both into step.
  EXPECT_EQ(record.dm.dmICMMethod, 2u);
  EXPECT_EQ(record.dm.dmICMIntent, 3u);
}

// Custom colour matching: the colour setting dialog of the sheet, filled
// by VORMEX_D's procedure of template 123, and its choice in the job header.
TEST_F(QualityDialogsJourney, AnImageRgbSourceChosenInColorSettingReachesTheJobHeader) {
  journey_.InstallSample();
  std::vector<std::u16string> sources;
  const std::vector<plat::ui::Step> steps = {[&](HWND page) {
    ASSERT_TRUE(plat::ui::SelectListText(GetDlgItem(page, 1028), u"Custom"));
    plat::ui::OnDialog(123, {[&](HWND dialog) {
                               sources = plat::ui::Items(GetDlgItem(dialog, 1504));
                               ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(dialog, 1504), u"Device RGB"));
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kSettingButton)));
  }};
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(PageJourney::kSamplePrinter, {}, kQualityTab, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  // Exactly one match is asked for, so a source missing from the combo and one entered twice both
  // fail.
  EXPECT_EQ(std::count(sources.begin(), sources.end(), u"Device RGB"), 1);
  EXPECT_EQ(PageJourney::Record(out).oem.nColorMatch, 8);
  const std::vector<std::string> lines = PageJourney::Print(PageJourney::kSamplePrinter, out);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("@PJL SET IMAGERGB=DEVICE") != std::string::npos; }),
            1);
}

}  // namespace
