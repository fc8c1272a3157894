// Preset files through the Edit Easy Set dialog: an exported preset is its
// settings text in UTF-8 (read back by iconv) and imports again as a private
// preset with the same settings; a table of files and panel names the import
// check refuses, each with its message, the file dialog staying open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <plat/commdlg.h>
#include <plat/printdc.h>
#include <plat/winspool.h>

#include <dproc/resident_profile_lists.h>
#include <dproc/setting_file.h>

#include "../../support/job_settings_view.h"
#include "../../support/keep_job.h"
#include "../../support/list_counts_at_limit.h"
#include "../../support/outside_choices.h"
#include "../../support/pxl_render_ink.h"
#include "edit_journey.h"

namespace edittest {
namespace {

namespace fs = std::filesystem;

constexpr int kPanelName = 1901, kPanelComment = 1906;

class PresetFiles : public EditJourney {
 protected:
  void SetUp() override {
    EditJourney::SetUp();
    fs::create_directories(Folder());
  }
  fs::path Folder() const { return journey_.root() / "drive_c" / "presets"; }
  static std::u16string PathOf(const std::string& name) { return u"C:\\presets\\" + plat::FromUtf8(name); }

  // A preset named `title` as a file's UTF-8 text (byte-order mark first).
  std::string PresetText(const std::u16string& title) {
    EasySetNode* node = ModelRecord(title, Base());
    EXPECT_NE(node, nullptr);
    if (node == nullptr) return {};
    SettingFile* document = SettingFile_Parse(node->pText, node->Header.dwTextSize / sizeof(WCHAR));
    const fs::path scratch = Folder() / "scratch.vsf";
    EXPECT_TRUE(SettingFile_Save(document, PathOf("scratch.vsf").c_str()));
    SettingFile_Free(document);
    GlobalFree(node);
    return Read(scratch);
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::u16string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Folder() / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return PathOf(name);
  }
};

// The line of `key` in `text` replaced by `line`.
std::string WithLine(std::string text, const std::string& key, const std::string& line) {
  const size_t at = text.find("\n" + key + "=");
  EXPECT_NE(at, std::string::npos) << key;
  if (at == std::string::npos) return text;
  const size_t end = text.find('\r', at + 1);
  return text.replace(at + 1, end - at - 1, line);
}

// [OEMDEV] of a settings text read over a zeroed record, every key.
std::vector<BYTE> OemDevOf(const std::u16string& text) {
  std::vector<BYTE> bytes(sizeof(OEMDEV), 0);
  SettingFile* document = SettingFile_Parse(text.c_str(), DWORD(text.size()));
  EXPECT_NE(document, nullptr);
  const BYTE all[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_TRUE(SettingFile_XferOemDev(FALSE, document, TRUE, reinterpret_cast<OEMDEV*>(bytes.data()), all));
  SettingFile_Free(document);
  return bytes;
}

TEST_F(PresetFiles, AnExportedPresetIsItsTextInUtf8AndImportsAsAPrivatePresetWithItsSettings) {
  const BYTE all[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  FillStores(2, 0);
  OEMDEV varied = Base();
  varied.nOrientation = DMORIENT_LANDSCAPE;
  varied.nCopies = 3;
  FillPrivate(1, all, &varied);
  std::u16string export_shown, import_shown;
  bool read_only = false;
  const std::vector<plat::ui::Step> dialog = {
      [&](HWND d) {
        Choose(d, u"Own 0");
        EXPECT_TRUE(plat::ui::SetCheck(Item(d, kIcon), true));
        EXPECT_TRUE(plat::ui::SelectComboIndex(Item(d, kIconList), 7));
        Retype(d, kComment, u"Landscape, three copies");
        plat::ui::AnswerFileDialog(PathOf("out"), {[&](HWND panel) {
                                     export_shown = plat::ui::Text(GetDlgItem(panel, kPanelName)) + u"|" +
                                                    plat::ui::Text(GetDlgItem(panel, kPanelComment));
                                     read_only = (GetWindowLongW(GetDlgItem(panel, kPanelName), GWL_STYLE) &
                                                  ES_READONLY) != 0;
                                     vxtest::KeepPicture(GetParent(panel), "export_panel");
                                   }});
        EXPECT_TRUE(plat::ui::Click(Item(d, kExport)));
        // The file as the save dialog named it.
        plat::ui::AnswerFileDialog(PathOf("out.VSF"), {plat::ui::SelectFileStep(PathOf("out.VSF")), [&](HWND panel) {
                                     import_shown = plat::ui::Text(GetDlgItem(panel, kPanelName)) + u"|" +
                                                    plat::ui::Text(GetDlgItem(panel, kPanelComment));
                                     Retype(panel, kPanelName, u"Imported");
                                     vxtest::KeepPicture(GetParent(panel), "import_panel");
                                   }});
        EXPECT_TRUE(plat::ui::Click(Item(d, kImport)));
        EXPECT_EQ(Rows(d).back(), u"Imported");
        EXPECT_EQ(plat::ui::Selection(Item(d, kList)), int(Rows(d).size()) - 1);
        EXPECT_EQ(plat::ui::Text(Item(d, kName)), u"Imported");
      },
      plat::ui::ClickStep(IDOK),
  };
  RunEdit(dialog, {}, {}, false);
  EXPECT_EQ(export_shown, u"Own 0|Landscape, three copies");
  EXPECT_TRUE(read_only);
  EXPECT_EQ(import_shown, u"Own 0|Landscape, three copies");
  const auto& calls = plat::ui::FileDialogCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].title, u"Export Easy Set");
  EXPECT_EQ(calls[0].filter, u"Easy Set file (*.vsf)|*.vsf|");
  EXPECT_NE(calls[0].flags & OFN_OVERWRITEPROMPT, 0u);
  EXPECT_EQ(calls[1].title, u"Import Easy Set");
  EXPECT_EQ(calls[1].filter, u"Easy Set file (*.vsf)|*.vsf|All files (*.*)|*.*|");
  EXPECT_NE(calls[1].flags & OFN_PATHMUSTEXIST, 0u);

  const Stores stores = ReadStores();
  ASSERT_EQ(stores.own.size(), 2u);
  const StoredPreset& original = stores.own[0];
  const StoredPreset& imported = stores.own[1];
  // The file: the row's text, UTF-8 with a byte-order mark, as iconv reads it.
  const std::string file = Read(Folder() / "out.VSF");
  ASSERT_GE(file.size(), 3u);
  EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
  const vx_test::ToolRun iconv = vx_test::RunTool("iconv -f UTF-8 -t UTF-16LE '" + (Folder() / "out.VSF").string() + "'");
  ASSERT_EQ(iconv.status, 0) << iconv.err;
  std::u16string converted(iconv.out.size() / 2, u'\0');
  std::memcpy(converted.data(), iconv.out.data(), converted.size() * 2);
  if (!converted.empty() && converted[0] == u'\xFEFF') converted.erase(0, 1);
  EXPECT_EQ(converted, original.text);

  const auto* header = reinterpret_cast<const EasySetHeader*>(imported.header.data());
  EXPECT_EQ(imported.bPrivate, 1);
  EXPECT_EQ(std::u16string(header->szName), u"Imported");
  EXPECT_EQ(std::u16string(header->szComment), u"Landscape, three copies");
  EXPECT_EQ(header->wShowIcon, 0);
  EXPECT_EQ(header->wIconIndex, 0);
  EXPECT_EQ(header->wBuiltIn, 0);
  EXPECT_EQ(std::vector<BYTE>(header->byRestore, header->byRestore + 8), std::vector<BYTE>(8, 0));
  const auto* source = reinterpret_cast<const EasySetHeader*>(original.header.data());
  EXPECT_EQ(source->wShowIcon, 1);
  EXPECT_EQ(source->wIconIndex, 7);
  const std::vector<BYTE> settings = OemDevOf(original.text);
  EXPECT_EQ(OemDevOf(imported.text), settings);
  EXPECT_EQ(reinterpret_cast<const OEMDEV*>(settings.data())->nCopies, 3);
}

TEST_F(PresetFiles, RefusedImportsKeepTheFileDialogOpenWithTheirMessage) {
  FillStores(2, 1);
  const std::string base = PresetText(u"Filed");
  const std::string outside = WithLine(base, "nColorMode", "nColorMode=9");
  struct Attempt {
    std::u16string panel_name;  // empty: the name the file carries
    int answer;                 // of its message box; 0: accepted without one
  };
  const struct Case {
    const char* what;
    std::string bytes;
    std::vector<Attempt> attempts;
    std::vector<std::u16string> messages;
    bool added;
  } cases[] = {
      {"the name of a private preset, then renamed", base, {{u"Own 0", IDOK}, {u"Renamed", 0}},
       {u"A private preset of this name already exists."}, true},
      {"the name of a shared preset", base, {{u"Shared 1", 0}}, {}, true},
      {"an empty panel name", base, {{u"-", IDOK}}, {u"Enter a name for the preset."}, false},
      {"another model", WithLine(base, "model", "model=\"Another MFP\""), {{u"", IDOK}},
       {u"another printer model (Another MFP). \nThis driver is VORMEX Color MFP PCL XL."}, false},
      {"another system", WithLine(base, "system", "system=\"Windows 98\""), {{u"", IDOK}},
       {u"another system (Windows 98). \nOnly files for Windows NT x64"}, false},
      {"another driver version, No", WithLine(base, "version", "version=\"1.2.5\""), {{u"", IDNO}},
       {u"driver version 1.2.5; this driver is version 1.2.6."}, false},
      {"another driver version, Yes", WithLine(base, "version", "version=\"1.2.5\""), {{u"", IDYES}},
       {u"driver version 1.2.5"}, true},
      {"format version 2", WithLine(base, "versionnum", "versionnum=2"), {{u"", IDOK}},
       {u"not a preset file of this printer driver"}, false},
      {"another language", WithLine(base, "language", "language=\"XX-XX\""), {{u"", IDOK}},
       {u"not a preset file of this printer driver"}, false},
      // The header is checked before the values: a choice the model does
      // not offer changes nothing of these answers.
      {"another model, a choice outside", WithLine(outside, "model", "model=\"Another MFP\""), {{u"", IDOK}},
       {u"another printer model (Another MFP)."}, false},
      {"format version 2, a choice outside", WithLine(outside, "versionnum", "versionnum=2"), {{u"", IDOK}},
       {u"not a preset file of this printer driver"}, false},
      {"another language, a choice outside", WithLine(outside, "language", "language=\"XX-XX\""), {{u"", IDOK}},
       {u"not a preset file of this printer driver"}, false},
      {"a cut file", base.substr(0, 90), {{u"Cut", IDOK}}, {u"not a preset file of this printer driver"}, false},
      {"no settings text", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\0'), {{u"Picture", IDOK}},
       {u"not a preset file of this printer driver"}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::Reset();
    const std::u16string path = Write("case" + std::to_string(++n) + ".vsf", c.bytes);
    size_t rows_before = 0, rows_after = 0;
    std::vector<plat::ui::Step> dialog = {[&](HWND d) {
      rows_before = Rows(d).size();
      for (const Attempt& a : c.attempts) {
        plat::ui::AnswerFileDialog(path, {plat::ui::SelectFileStep(path), [a](HWND panel) {
                                     if (a.panel_name == u"-") Retype(panel, kPanelName, u"");
                                     else if (!a.panel_name.empty()) Retype(panel, kPanelName, a.panel_name);
                                     if (a.answer != 0) plat::ui::AnswerMessageBox(a.answer);
                                   }});
      }
      EXPECT_TRUE(plat::ui::Click(Item(d, kImport)));
      rows_after = Rows(d).size();
    }};
    dialog.push_back(plat::ui::ClickStep(IDCANCEL));
    RunEdit(dialog, {}, {}, false);
    EXPECT_EQ(rows_after, rows_before + (c.added ? 1 : 0));
    const auto& boxes = plat::ui::MessageBoxes();
    ASSERT_EQ(boxes.size(), c.messages.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_NE(boxes[i].text.find(c.messages[i]), std::u16string::npos) << plat::ToUtf8(boxes[i].text);
      EXPECT_EQ(boxes[i].caption, u"Import Easy Set");
    }
    EXPECT_EQ(plat::ui::FileDialogCalls().size(), 1u);
  }
}

// Two pages, each with a black square, through a printer DC of `printer`
// with its defaults; the job's bytes.
std::string TwoInkedPages(const std::u16string& printer) {
  HDC dc = plat::CreatePrinterDC(printer.c_str(), nullptr);
  EXPECT_NE(dc, nullptr);
  if (dc == nullptr) return {};
  DOCINFOW info{sizeof(DOCINFOW), u"After import", nullptr, nullptr, 0};
  bool printed = StartDocW(dc, &info) > 0;
  for (int page = 0; page < 2 && printed; ++page)
    printed = StartPage(dc) > 0 && PatBlt(dc, 300, 300, 600, 600, BLACKNESS) && EndPage(dc) > 0;
  printed = EndDoc(dc) > 0 && printed;
  plat::DeletePrinterDC(dc);
  EXPECT_TRUE(printed);
  const auto jobs = plat::spool::Jobs(printer);
  if (jobs.empty()) return {};
  return vx_test::SpoolFileBytes(jobs.back().spool_file);
}

// A file whose header passes but whose settings or lists cannot be taken (a
// number its field or the model does not allow, a cut text, list counts above
// what the lists hold) is refused after the file dialog, over the Edit dialog,
// and adds nothing; a job printed afterwards renders both its pages inked.
TEST_F(PresetFiles, AFileWithHostileNumbersOrCutShortIsRefusedAfterTheDialog) {
  FillStores(2, 1);
  const std::string text = PresetText(u"Hostile");
  const struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a width no 16-bit field holds", WithLine(text, "sizPaper.cx", "sizPaper.cx=2147483647")},
      {"a negative width", WithLine(text, "sizPaper.cx", "sizPaper.cx=-1")},
      {"a zoom below its range", WithLine(text, "nScale", "nScale=-31072")},
      {"an orientation of no kind", WithLine(text, "nOrientation", "nOrientation=99")},
      {"a paper code of no paper", WithLine(text, "nPaperSize", "nPaperSize=-1")},
      {"cut at half", text.substr(0, text.size() / 2)},
      {"cut inside [OEMDEV]", text.substr(0, text.find("nScale="))},
      {"a hostile list count", WithLine(text, "WMInfoCnt", "WMInfoCnt=99999999")},
      {"every list count at the reader's limit", vx_test::WithListCountsAtReadersLimit(text)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = Write("hostile.vsf", c.bytes);
    size_t rows_before = 0, rows_after = 0, boxes_before = 0;
    RunEdit({[&](HWND d) {
               rows_before = Rows(d).size();
               boxes_before = plat::ui::MessageBoxes().size();
               plat::ui::AnswerFileDialog(path);
               plat::ui::AnswerMessageBox(IDOK);
               EXPECT_TRUE(plat::ui::Click(Item(d, kImport)));
               rows_after = Rows(d).size();
             },
             plat::ui::ClickStep(IDCANCEL)},
            {}, {}, false);
    EXPECT_EQ(rows_after, rows_before);
    const auto& boxes = plat::ui::MessageBoxes();
    ASSERT_EQ(boxes.size(), boxes_before + 1);
    EXPECT_EQ(boxes.back().text, u"The preset could not be imported.");
    EXPECT_EQ(boxes.back().caption, u"Edit Easy Set");
    vx_test::ExpectRendersInkedPages(TwoInkedPages(Printer()), 2, c.name);
  }
}

// Two pages with a red square each, through a printer DC of `printer` with
// its defaults; what the settings decide of the job.
std::string TwoRedPagesView(const std::u16string& printer) {
  EXPECT_TRUE(vx_test::PrintTwoRedPagesOn(printer.c_str()));
  const auto jobs = plat::spool::Jobs(printer);
  if (jobs.empty()) return {};
  return vx_test::JobSettingsView(vx_test::SpoolFileBytes(jobs.back().spool_file));
}

// A preset whose choice field holds a value the model does not offer is
// refused after the file dialog and adds nothing; a job printed afterwards
// has the header and colour spaces of one printed before. A resident profile
// the printer holds and the shipped presets still import.
TEST_F(PresetFiles, AChoiceOutsideTheModelIsRefusedAndTheShippedPresetsImport) {
  FillStores(2, 1);
  const std::string text = PresetText(u"Outside");
  const std::string before = TwoRedPagesView(Printer());
  ASSERT_NE(before.find("SetColorSpace"), std::string::npos) << before;
  // Each file through the dialog's import, named in its panel; the rows it
  // added.
  auto import = [&](const std::string& bytes) {
    const std::u16string path = Write("import.vsf", bytes);
    size_t rows_before = 0, rows_after = 0;
    RunEdit({[&](HWND d) {
               rows_before = Rows(d).size();
               plat::ui::AnswerFileDialog(path, {plat::ui::SelectFileStep(path), [](HWND panel) {
                                            Retype(panel, kPanelName, u"Imported");
                                          }});
               plat::ui::AnswerMessageBox(IDOK);
               EXPECT_TRUE(plat::ui::Click(Item(d, kImport)));
               rows_after = Rows(d).size();
             },
             plat::ui::ClickStep(IDCANCEL)},
            {}, {}, false);
    return rows_after - rows_before;
  };
  for (const vx_test::OutsideChoice& c : vx_test::OutsideChoices()) {
    if (!c.in_presets) continue;
    SCOPED_TRACE(c.lines.front());
    std::string bytes = text;
    for (const std::string& line : c.lines) bytes = WithLine(bytes, line.substr(0, line.find('=')), line);
    const size_t boxes_before = plat::ui::MessageBoxes().size();
    EXPECT_EQ(import(bytes), 0u);
    const auto& boxes = plat::ui::MessageBoxes();
    ASSERT_EQ(boxes.size(), boxes_before + 1);
    EXPECT_EQ(boxes.back().text, u"The preset could not be imported.");
    EXPECT_EQ(TwoRedPagesView(Printer()), before);
  }
  EXPECT_EQ(import(text), 1u);
  // A profile past the list's rows once the printer holds it.
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(Printer().c_str()), &printer, nullptr));
  ColorProfileRef held{};
  std::copy_n(u"Held", 4, held.szProfileName);
  vx::dproc::WriteRgbSourceProfileList(printer, &held, 1);
  ClosePrinter(printer);
  EXPECT_EQ(import(WithLine(text, "nImageRGBColor", "nImageRGBColor=256")), 1u);
  EXPECT_EQ(import(WithLine(text, "nImageRGBColor", "nImageRGBColor=257")), 0u);
  // The shipped files, each in the language of this driver's texts (a file
  // of another language is refused before its settings are read).
  const size_t language = text.find("\nlanguage=") + 1;
  const std::string own_language = text.substr(language, text.find('\r', language) - language);
  for (const auto& file : fs::directory_iterator(fs::path(VX_SOURCE_DIR) / "data" / "presets")) {
    SCOPED_TRACE(file.path().filename().string());
    EXPECT_EQ(import(WithLine(Read(file.path()), "language", own_language)), 1u);
  }
}

// The selection check adds the default extension to a name typed without
// one (here on a system of major version 4, which gets the older structure's
// size); with 20 private presets Import cannot be used.
TEST_F(PresetFiles, ATypedNameFindsTheVsfFileAndTwentyPrivatePresetsDisableImport) {
  FillStores(2, 1);
  Write("typed.VSF", PresetText(u"Typed"));
  std::u16string shown;
  const std::vector<plat::ui::Step> dialog = {
      [&](HWND d) {
        plat::ui::AnswerFileDialog(PathOf("typed"), {plat::ui::SelectFileStep(PathOf("typed")), [&](HWND panel) {
                                     shown = plat::ui::Text(GetDlgItem(panel, kPanelName));
                                   }});
        plat::ui::SetOsVersion(4, 0, 1381);
        EXPECT_TRUE(plat::ui::Click(Item(d, kImport)));
        plat::ui::SetOsVersion(6, 1, 7601);
        EXPECT_EQ(Rows(d).back(), u"Typed");
      },
      plat::ui::ClickStep(IDCANCEL),
  };
  RunEdit(dialog, {}, {}, false);
  EXPECT_EQ(shown, u"Typed");

  plat::ui::Reset();
  FillPrivate(20);
  RunEdit({[](HWND d) {
             Choose(d, u"Own 3");
             EXPECT_FALSE(IsWindowEnabled(Item(d, kImport)));
             EXPECT_TRUE(IsWindowEnabled(Item(d, kExport)));
           },
           plat::ui::ClickStep(IDCANCEL)},
          {}, {}, false);
}

}  // namespace
}  // namespace edittest
