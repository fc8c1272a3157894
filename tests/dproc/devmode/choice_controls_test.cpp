// Every control a person sets on the templates that the comparison of the
// pages with the choice table opens (choice_pages.h) is accounted for: each
// check box, radio button, combo box, list box and edit of those templates,
// read from build/dist's VORMEX_S, is the control of a feature row bound to
// the record on the sample or a variant, a control that comparison reads or
// clicks in its own way (`kOwnControls`, `UnitClicks`), or named below in
// `kNotRead` with its reason (it writes no choice field, or it lies on a pane
// no model here shows). So a control that a dialog reads in its own code,
// for a field that another control binds, fails here until it is bound,
// compared or named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <plat/kernel.h>
#include <plat/text.h>
#include <plat/win.h>
#include <vx/device_model.h>
#include <vx/vpd_file.h>

#include <dproc/feature_table.h>

#include "../../rdlg/dialog_template.h"
#include "choice_pages.h"
#include "choice_variants.h"
#include "printer_variant.h"
#include "vpd_compile.h"

namespace {

namespace fs = std::filesystem;
using Control = std::pair<LONG, LONG>;  // (template, control)

// What a person sets with a template item: the kinds of control the
// comparison reads; empty for any other (a label, a button, a picture).
std::string KindOf(const testing_rdlg::Item& item) {
  std::string name;
  for (const char16_t c : item.cls) name += char(std::tolower(c < 0x80 ? int(c) : 0));
  const auto is = [&](char16_t atom, const char* cls) {
    return item.cls == std::u16string(u"#") + atom || name == cls;
  };
  if (is(0x80, "button")) {
    switch (item.style & BS_TYPEMASK) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE: return "check box";
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return "radio button";
      default: return "";
    }
  }
  if (is(0x81, "edit")) return "edit";
  if (is(0x83, "listbox")) return "list box";
  if (is(0x85, "combobox")) return "combo box";
  return "";
}

// Controls of the opened templates that the comparison does not read, each
// with its reason: those that write no choice field (a text, a number, a
// position in a list, what a list of its own holds, or a stored record
// copied whole), and those of a pane the models here do not show, whose
// fields `kNoRowNotCompared` leaves out too.
struct NotRead {
  std::vector<Control> controls;
  const char* reason;
};
const NotRead kNotRead[] = {
    {{{100, 1132}, {101, 1132}, {104, 1132}, {110, 1132}, {112, 1132}, {187, 1132}, {190, 1132}, {2531, 1132}},
     "the Easy Set list: a choice applies a stored preset (a record a page saved, or a file the preset check "
     "passed as it was imported), no field of its own"},
    {{{121, 1499}, {185, 2250}, {2055, 2059}, {2126, 2132}, {2126, 2137}},
     "a read-only text that shows a setting another control or dialog writes"},
    {{{189, 2268}, {189, 2270}, {189, 2273}, {189, 2274}, {189, 2276}},
     "the Color Adjust dialog's profile pane, which writes the chosen object's profile fields (bMatchPaperColor, "
     "nSimCMYKGray and the profiles' numbers) in its own code; on models with its profiles, none here"},
    {{{119, 1326}, {195, 1326}}, "the form list: OK writes the chosen form's position in it (nFormListPos)"},
    {{{101, 1147}}, "the chapters' first pages, a text (szChapterPage)"},
    {{{111, 1681}}, "the editor's watermark list: a choice loads that watermark, whose fields the editor's controls "
                    "write, and its position (wWmkListPos)"},
    {{{111, 1677}, {111, 1678}, {111, 1350}}, "the watermark's name, text and font face, texts of WmkInfo"},
    {{{111, 1581}}, "whether the watermark is kept in the shared list or the user's, a flag of its row in the list"},
    {{{119, 1436}}, "the chosen form's details, a read-only text"},
    {{{121, 1496}, {121, 1283}},
     "the font substitution table: TrueType faces with the printer font of each, names (SubTTFontName, "
     "SubPrnFontName)"},
    {{{187, 1880}}, "the address mail is sent to, a text"},
    {{{187, 2263}}, "the Excel job control, kept in the user's registry key of the printer, not in the record"},
    {{{190, 1280}}, "the watermark list: a choice copies that stored watermark whole into WmkInfo (the editor's "
                    "controls wrote its fields) and its position into wWmkListPos"},
    {{{193, 2342}}, "the numbering density list, which the dialog never fills or reads and shows only where the "
                    "table offers the density, which it never does"},
    {{{2103, 2109}}, "the second pattern's density, a number (nCPE_SS_Density) its slider writes too"},
};

// The models the comparison runs on: the sample, then each variant, each
// this process's model in turn.
class ChoiceControls : public ::testing::Test {
 protected:
  void TearDown() override {
    vx::dproc::FreeFeatureRecords();
    FreeDeviceModel();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // The model of the sample's description after `edit`.
  void LoadModel(const choicetest::SourceEdit& edit) {
    vx::dproc::FreeFeatureRecords();
    FreeDeviceModel();
    std::string source = vxtest::SampleDeviceSource();
    if (edit) edit(source);
    const std::vector<std::uint8_t> bytes = vx_test::CompileVpdSource(source);
    ASSERT_FALSE(bytes.empty());
    fs::create_directories(folder_);
    std::ofstream(folder_ / "VORMEX_D.VPD", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    VpdFile* file = VpdOpen(plat::PlatformPath(folder_ / "VORMEX_D.VPD").c_str());
    ASSERT_NE(file, nullptr);
    ModuleDeviceModel() = BuildDeviceModel(file);
    VpdClose(file);
    ASSERT_NE(ModuleDeviceModel(), nullptr);
  }

  const fs::path folder_ = fs::temp_directory_path() / ("vx-choice-controls-" + std::to_string(getpid()));
};

TEST_F(ChoiceControls, EveryControlOfAnOpenedTemplateIsBoundComparedOrNamed) {
  std::set<LONG> compared;
  std::set<Control> accounted = choicetest::ControlsReadWithoutRows();
  const auto note = [&](const choicetest::SourceEdit& edit) {
    LoadModel(edit);
    if (HasFatalFailure()) return;
    compared.merge(choicetest::ComparedTemplates(*ModuleDeviceModel()));
    accounted.merge(choicetest::BoundControls());
  };
  note(nullptr);
  for (const choicetest::ModelVariant& variant : choicetest::ModelVariants()) note(variant.edit);
  ASSERT_FALSE(HasFatalFailure());
  std::set<Control> named, held;
  for (const NotRead& no : kNotRead)
    for (const Control& control : no.controls) {
      EXPECT_TRUE(named.insert(control).second) << control.first << " control " << control.second << " twice";
      EXPECT_EQ(accounted.count(control), 0u)
          << control.first << " control " << control.second << " is compared, though left out as: " << no.reason;
    }
  HMODULE templates = LoadLibraryW(plat::PlatformPath(fs::path(VX_DIST_DIR) / "VORMEX_S.DLL").c_str());
  ASSERT_NE(templates, nullptr);
  for (const LONG id : compared) {
    HRSRC found = FindResourceW(templates, MAKEINTRESOURCEW(id), RT_DIALOG);
    testing_rdlg::Template dialog;
    ASSERT_NE(found, nullptr) << id;
    ASSERT_TRUE(testing_rdlg::ParseTemplate(static_cast<const BYTE*>(LockResource(LoadResource(templates, found))),
                                            SizeofResource(templates, found), dialog))
        << id;
    for (const testing_rdlg::Item& item : dialog.items) {
      const std::string kind = KindOf(item);
      if (kind.empty()) continue;
      const Control control = {id, item.id};
      held.insert(control);
      EXPECT_TRUE(accounted.count(control) != 0 || named.count(control) != 0)
          << "template " << id << ": " << kind << " " << item.id << " \"" << plat::ToUtf8(item.text)
          << "\" is bound by no feature row, read by neither kOwnControls nor UnitClicks, and not named in "
             "kNotRead with its reason";
    }
  }
  FreeLibrary(templates);
  for (const Control& control : named) {
    EXPECT_EQ(held.count(control), 1u) << "template " << control.first << " control " << control.second
                                       << " is named, though no opened template holds such a control";
  }
}

}  // namespace
