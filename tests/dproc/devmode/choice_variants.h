// Variants of the sample model's device description (data/VORMEX_D.vpds),
// each with one item changed that decides what the pages offer of a choice
// field, and the edits that make them. Shared by the tests of the choice
// table against the pages and the settings import.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace choicetest {

using SourceEdit = std::function<void(std::string&)>;

// The FeatureSetting record `key` set to `value`, added when missing.
inline void SetFeature(std::string& source, const std::string& key, const std::string& value) {
  const std::string record = "  record \"" + key + "\" ";
  const size_t at = source.find(record);
  if (at != std::string::npos) {
    source.replace(at, source.find('\n', at) - at, record + "\"" + value + "\"");
    return;
  }
  const std::string section = "section \"FeatureSetting\" records 32 32\n";
  const size_t top = source.find(section);
  ASSERT_NE(top, std::string::npos);
  source.insert(top + section.size(), record + "\"" + value + "\"\n");
}

// The line that holds `text` taken out.
inline void RemoveLine(std::string& source, const std::string& text) {
  const size_t at = source.find(text);
  ASSERT_NE(at, std::string::npos) << text;
  const size_t begin = source.rfind('\n', at) + 1;
  source.erase(begin, source.find('\n', at) + 1 - begin);
}

// `from` replaced by `to` in the line that holds `line`.
inline void EditLine(std::string& source, const std::string& line, const std::string& from, const std::string& to) {
  const size_t at = source.find(line);
  ASSERT_NE(at, std::string::npos) << line;
  const size_t in = source.find(from, at);
  ASSERT_LT(in, source.find('\n', at)) << from;
  source.replace(in, from.size(), to);
}

// `lines` added after the last item of section `name` (its first item is
// the default of some fields).
inline void AddItems(std::string& source, const std::string& name, const std::string& lines) {
  const size_t at = source.find("section \"" + name + "\"");
  ASSERT_NE(at, std::string::npos) << name;
  size_t end = source.find('\n', at) + 1;
  while (source.compare(end, 7, "  item ") == 0) end = source.find('\n', end) + 1;
  source.insert(end, lines);
}

// A section of its own, `text`, added before section `before`.
inline void AddSection(std::string& source, const std::string& before, const std::string& text) {
  const size_t at = source.find("section \"" + before + "\"");
  ASSERT_NE(at, std::string::npos) << before;
  source.insert(at, text + "\n");
}

// The section `name` with its items taken out.
inline void RemoveSection(std::string& source, const std::string& name) {
  const size_t at = source.find("section \"" + name + "\"");
  ASSERT_NE(at, std::string::npos) << name;
  size_t end = source.find("\nsection ", at);
  const size_t comment = source.find("\n#", at);
  if (comment < end) end = comment;
  source.erase(at, end + 1 - at);
}

struct ModelVariant {
  std::string name;  // also the printer's name
  SourceEdit edit;
};

// The variants: each one item of the sample changed.
inline const std::vector<ModelVariant>& ModelVariants() {
  static const std::vector<ModelVariant> variants = {
      {"Toner save of the monochrome page", [](std::string& s) { SetFeature(s, "TonerSave", "Disable"); }},
      {"Toner save of the colour page", [](std::string& s) { SetFeature(s, "Dnst_TonerSave", "Disable"); }},
      {"No separator switch", [](std::string& s) { RemoveLine(s, "record \"SeparatePagePrint\""); }},
      {"Separators disabled", [](std::string& s) { SetFeature(s, "SeparatePagePrint", "Disable"); }},
      {"No collate rows", [](std::string& s) { RemoveSection(s, "Collate"); }},
      {"No binding shift", [](std::string& s) { RemoveLine(s, "record \"BindingShift\""); }},
      {"No image shift", [](std::string& s) { RemoveLine(s, "record \"ImageShift\""); }},
      {"Right binding only",
       [](std::string& s) {
         RemoveLine(s, "record \"BindingEdge\"");
         for (const char* edge : {"\"AutoBinding\"", "\"LeftBinding\"", "\"TopBinding\""}) RemoveLine(s, edge);
       }},
      {"Back covers without tray 2", [](std::string& s) { RemoveLine(s, "item \"BCover_Tray2\""); }},
      {"Colour settings of the file",
       [](std::string& s) {
         RemoveLine(s, "item \"Color_CAD\"");
         AddItems(s, "ColorSetting", "  item \"Color_Disable\" display=\"Disable\"\n");
       }},
      {"No header and footer", [](std::string& s) { SetFeature(s, "HeaderFooter", "Disable"); }},
      {"No copy protection", [](std::string& s) { SetFeature(s, "CopyProtect", "Disable"); }},
      {"No date and page stamp", [](std::string& s) { SetFeature(s, "DateTimePage", "Disable"); }},
      // The numbering dialog shows its type and colour lists under switches
      // of their own, which the sample leaves off.
      {"Numbering type and colour without header and footer",
       [](std::string& s) {
         SetFeature(s, "HeaderFooter", "Disable");
         SetFeature(s, "NumberDlg_Type", "Enable");
         SetFeature(s, "NumberDlg_Color", "Enable");
       }},
      {"Watermark looks of the file",
       [](std::string& s) {
         EditLine(s, "item \"WM_Confidential\"", "style=3", "style=6");
         EditLine(s, "item \"WM_Confidential\"", "frame=1", "frame=8");
       }},
      {"Forms on the memory card only", [](std::string& s) { RemoveLine(s, "item \"OvlForm_HDD\""); }},
      {"A media code above 32767",
       [](std::string& s) {
         AddItems(s, "MediaType", "  item \"MediaThin\" display=\"Thin\" value=40000 flag=0 text=\"THIN\"\n");
       }},
      // The boxes of the Basic, Layout, Finishing and Other pages that the
      // sample's switches leave hidden, with the combination modes the
      // Combination box offers, the Basic page's Paper Setting button (the
      // media of each tray) and a custom output size.
      {"Switches the sample leaves off",
       [](std::string& s) {
         for (const char* key : {"Engine2in1", "Chapter", "AdhesiveBind", "CenterErase", "Trim", "DivideOutput",
                                 "PileMode", "Tandem", "RectOutMode", "PaperSourceTraySetting"})
           SetFeature(s, key, "Enable");
         AddItems(s, "OutPaperSize",
                  "  item \"OutPaperUser\" display=\"Custom size\" value=256 display2=\"Custom size\" number1=0 "
                  "number2=0\n");
         AddSection(s, "Folding",
                    "section \"Combination\" options\n"
                    "  item \"TwoInOne\" display=\"2 in 1\" value=0\n"
                    "  item \"TwoRepeat\" display=\"Repeat 2 in 1\" value=1\n"
                    "  item \"TwoRepeatR_L\" display=\"Repeat, left turned\" value=2\n"
                    "  item \"TwoRepeatR_R\" display=\"Repeat, right turned\" value=3\n"
                    "  item \"TwoRepeatR_U\" display=\"Repeat, top turned\" value=4\n"
                    "  item \"TwoRepeatR_D\" display=\"Repeat, bottom turned\" value=5\n");
       }},
      {"Paper settings of each tray without media details",
       [](std::string& s) {
         SetFeature(s, "PaperSourceTraySetting", "Enable");
         SetFeature(s, "MediaTypeDetail", "Disable");
       }},
      // The other kinds of the stamp page's dialogs: the date and page stamp,
      // copy protection without tabs, the overlays of the printer's forms.
      {"Stamp dialogs of other kinds",
       [](std::string& s) {
         SetFeature(s, "DateTimePage_DlgType", "TYPE2");
         SetFeature(s, "CopyProtect_DlgType", "TYPE3");
         SetFeature(s, "Overlay_DlgType", "PrinterOverlay");
       }},
      {"Copy protection of the second kind", [](std::string& s) { SetFeature(s, "CopyProtect_DlgType", "TYPE2"); }},
  };
  return variants;
}

// A Resolution list with two rows of one pair: the sample with a second
// 600 x 600 row after the first. Not among ModelVariants(), whose choice
// tests do not run on it; the sweeps of the merge do.
inline const ModelVariant& TwoRowsOfOneResolution() {
  static const ModelVariant variant = {"Two rows of one resolution", [](std::string& s) {
                                         const std::string row = "  item \"Reso_600\" ";
                                         const size_t at = s.find(row);
                                         ASSERT_NE(at, std::string::npos);
                                         s.insert(s.find('\n', at) + 1,
                                                  "  item \"Reso_600S\" display=\"600 dpi (S)\" horizontal=600 "
                                                  "vertical=600 third=1\n");
                                       }};
  return variant;
}

inline const ModelVariant* FindVariant(const std::string& name) {
  for (const ModelVariant& variant : ModelVariants())
    if (variant.name == name) return &variant;
  ADD_FAILURE() << "no variant " << name;
  return nullptr;
}

}  // namespace choicetest
