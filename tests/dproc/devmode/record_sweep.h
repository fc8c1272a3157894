// The seeded draw of whole records for the sweeps of records on printers of
// the sample model and its variants: the seed (VX_RECORD_SWEEP_SEED), a
// record's draws from it, the record drawn from the model's lists and
// ranges, the models swept, and the cut-down of a record that makes a
// finding to the fields that still make it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <vx/colour_lists.h>
#include <vx/option_entry.h>
#include <vx/paper_lookup.h>
#include <vx/vpd_file.h>

#include <dproc/choice_offers.h>
#include <dproc/feature_table.h>
#include <dproc/finish_page.h>
#include <dproc/layout_dialogs.h>
#include <dproc/paper_dialogs.h>

#include "choice_variants.h"
#include "record_doors.h"
#include "stored_custom_papers.h"

namespace recordsweep {

using namespace recorddoors;

inline constexpr std::uint64_t kDefaultSeed = 0x5eed0fd0025;

// The seed of the sweep: VX_RECORD_SWEEP_SEED (decimal, or hexadecimal after
// 0x) when set, else the default.
inline std::uint64_t SweepSeed() {
  const char* text = std::getenv("VX_RECORD_SWEEP_SEED");
  return text != nullptr && *text != 0 ? std::strtoull(text, nullptr, 0) : kDefaultSeed;
}

inline std::string Hex(std::uint64_t value) {
  std::ostringstream out;
  out << "0x" << std::hex << value;
  return out.str();
}

// The draws of one record: a splitmix64 sequence from the seed, the model
// and the record's number, the same on every machine.
class Draws {
 public:
  Draws(std::uint64_t seed, size_t model, int record)
      : state_(seed ^ (std::uint64_t(model) << 32) ^ std::uint64_t(record) * 0x9e3779b97f4a7c15u) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  size_t Below(size_t n) { return n == 0 ? 0 : size_t(Next() % n); }
  bool Chance(int percent) { return Below(100) < size_t(percent); }
  LONG Within(LONG low, LONG high) { return low + LONG(Below(size_t(LONGLONG(high) - low + 1))); }
  template <typename T>
  const T& Pick(const std::vector<T>& values) {
    return values[Below(values.size())];
  }

 private:
  std::uint64_t state_;
};

// The values of the rows of a list of the model (rows may lie at any
// address).
inline std::vector<LONG> RowValues(const void* list) {
  std::vector<LONG> values;
  for (auto* row = static_cast<const OptionHead*>(list); OptionIsRow(row); row = OptionNext(row)) {
    LONG value = 0;
    std::memcpy(&value, reinterpret_cast<const BYTE*>(row) + offsetof(OptionHead, nValue), sizeof value);
    values.push_back(value);
  }
  return values;
}

inline const SettingKeyRow& Key(const char* key) { return *FindOemDevKey(key); }

// A choice field the model offers and the values its page writes, in the
// field's width.
struct Choice {
  const SettingKeyRow* row;
  std::vector<LONG> values;
};

// The values of the rows of several lists.
inline std::vector<LONG> RowValuesOf(std::initializer_list<const void*> lists) {
  std::vector<LONG> values;
  for (const void* list : lists)
    for (const LONG value : RowValues(list)) values.push_back(value);
  return values;
}

// The values a page writes into a choice field whose choices no one list
// holds (ChoiceFieldRows is null): the binding edges of both sheets on a
// model with four edges, else the model's own; the booklet's openings of
// both orientations; each number of the model's resolution rows; the rows of
// a profile field's colour list; a box or switch 0 or 1.
inline std::vector<LONG> RowlessChoices(const DeviceModel& m, const ColourLists& c, const SettingKeyRow& row) {
  const std::string key = row.key;
  if (key == "nBinding")
    return m.nBindingEdge4 != 0 ? RowValuesOf({BindingEdgePortraitRows(), BindingEdgeLandscapeRows()})
                                : RowValues(m.pBindingEdgeMFP);
  if (key == "nBookletOrder") return RowValuesOf({BookletOrderRows(true), BookletOrderRows(false)});
  const std::map<std::string, SHORT ResolutionEntry::*> numbers = {{"nResoH", &ResolutionEntry::sHorizontal},
                                                                   {"nResoV", &ResolutionEntry::sVertical},
                                                                   {"nResoHV", &ResolutionEntry::sThird},
                                                                   {"nResoBit", &ResolutionEntry::sKeywordNumber}};
  if (const auto number = numbers.find(key); number != numbers.end()) {
    std::vector<LONG> values;
    for (const ResolutionEntry* r = m.pResolution; r != nullptr && OptionIsRow(&r->head); ++r)
      values.push_back(r->*number->second);
    return values;
  }
  const std::map<std::string, const OptionEntry*> profiles = {
      {"nCommonRGBColor", c.rgbProf},           {"nCharRGBColor", c.profLong[0]},
      {"nImageRGBColor", c.profLong[1]},        {"nGraphicsRGBColor", c.profLong[2]},
      {"nCharDestColor", c.colourDestination[0]}, {"nImageDestColor", c.colourDestination[1]},
      {"nGraphDestColor", c.colourDestination[2]}, {"nDestProfileMode", c.destination},
      {"nSimProfileMode", c.simulation},        {"nSimCMYKGray", c.simuGray}};
  if (const auto profile = profiles.find(key); profile != profiles.end()) return RowValues(profile->second);
  if (IsSwitch(row)) return {0, 1};
  return {};
}

// Every choice field a page of the model offers, with the values it writes;
// `colours` are the model's colour lists.
inline std::vector<Choice> OfferedChoices(const DeviceModel& m, const ColourLists& colours) {
  std::vector<Choice> choices;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = OemDevKeyTable()[i];
    if (!IsIntegerSetting(row) || !IsChoiceField(row.key) || !ChoiceFieldOffered(m, row.key)) continue;
    const void* rows = ChoiceFieldRows(m, row.key);
    std::vector<LONG> values;
    for (const LONG value : rows != nullptr ? RowValues(rows) : RowlessChoices(m, colours, row))
      values.push_back(InWidth(value, row.width));
    choices.push_back({&row, values});
  }
  return choices;
}

// A record drawn, and the fields it holds outside their ranges.
struct Drawn {
  OEMDEV record;
  std::vector<std::string> outside;
};

// A paper the printer stores besides the model's (a custom paper or a
// spooler form): its code and size in 0.1 mm, as DC_PAPERS and DC_PAPERSIZE
// list it.
struct StoredPaper {
  SHORT code;
  SHORT width, length;
};

inline bool CustomPaper(SHORT code) { return code >= kCustomPaperFirst && code <= kCustomPaperLast; }

// The custom papers of the sweeps' printers: a small one, one lying across
// and one wider than the engine prints (0.001 mm).
inline const std::vector<vxtest::StoredCustomPaper> kCustomPapers = {
    {u"Postcard", 100000, 150000}, {u"Slip", 210000, 99000}, {u"Banner", 300000, 450000}};

// The printer `name` stores the custom papers and lists the spooler forms
// among its papers.
inline void StoreSweepPapers(const std::u16string& name) { vxtest::StoreCustomPapers(name, kCustomPapers, true); }

// The papers the printer lists besides the model's: its custom papers and
// the spooler forms.
inline std::vector<StoredPaper> StoredPapers(const std::u16string& printer) {
  const int count = DeviceCapabilitiesW(printer.c_str(), nullptr, DC_PAPERS, nullptr, nullptr);
  std::vector<WORD> codes(size_t(std::max(count, 0)));
  std::vector<POINT> sizes(codes.size());
  DeviceCapabilitiesW(printer.c_str(), nullptr, DC_PAPERS, reinterpret_cast<LPWSTR>(codes.data()), nullptr);
  DeviceCapabilitiesW(printer.c_str(), nullptr, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes.data()), nullptr);
  std::vector<StoredPaper> stored;
  for (size_t i = 0; i < codes.size(); ++i)
    if (CustomPaper(SHORT(codes[i])) || (codes[i] & kSpoolerFormBit) != 0)
      stored.push_back({SHORT(codes[i]), SHORT(sizes[i].x), SHORT(sizes[i].y)});
  return stored;
}

// The fields a page bounds that the import leaves to the page, in the
// ranges the pages hold them in, each on a model that shows its page or
// dialog: the binding margins (mm and 0.01 inch) and the image shift (0.1 mm
// and 0.01 inch) of the sample's dialogs; the division count; the start
// numbers of the numbering, the page number, the distribution number and
// the header and footer; the copy-protect pattern's density and contrast;
// the colour adjustment's values (the colour dialog's -9 to 9, the
// monochrome one's within the model's bounds, brightness and contrast in
// steps of 5); the watermark's size, grey and place. Drawn inside their
// ranges only.
inline std::vector<Range> PageRanges(const DeviceModel& m) {
  std::vector<Range> ranges;
  if (m.nBindingShift != 0)
    for (const char* side : {"nBindingUp", "nBindingDown"}) {
      ranges.push_back({side, 0, 30});
      ranges.push_back({std::string(side) + "_Inch", 0, 118});
    }
  if (m.nImageShift != 0)
    for (const char* shift : {"nFrontImgShiftX", "nFrontImgShiftY", "nBackImgShiftX", "nBackImgShiftY"}) {
      ranges.push_back({shift, -50, 50});
      ranges.push_back({std::string(shift) + "_Inch", -19, 19});
    }
  if (m.nDivideOutput != 0) {
    const IntLimits division = DivisionCountRange();
    ranges.push_back({"nPageLoopNum", division.nMin, division.nMax});
  }
  if (m.wStartNumberMax > m.wStartNumberMin)
    ranges.push_back({"nNumberingStartNum", LONG(m.wStartNumberMin), LONG(m.wStartNumberMax)});
  if (m.nDateTimePage != 0)
    for (const char* start : {"DateTimePageNo.nPN_StartPage", "DateTimePageNo.nPN_StartNum"})
      ranges.push_back({start, 1, 99'999});
  if (m.nHeaderFooter != 0) ranges.push_back({"dwHFE_StartNumber", 1, 99'999'999});
  if (m.nCopyProtect != 0) {
    ranges.push_back({"dwStartNumber", 1, 99'999'999});
    ranges.push_back({"nCPE_CP_Density", -1, 1});
    ranges.push_back({"nCPE_CP_Contrast", -2, 2});
    ranges.push_back({"nCPE_SS_Density", -1, 1});
  }
  if (m.nDlgColorAdjust != 0) {
    for (const char* group : {"MatchAll.", "BalanceAll.", "EachText.Match.", "EachText.Balance.", "EachPhoto.Match.",
                              "EachPhoto.Balance."}) {
      const bool match = std::string(group).find("Match") != std::string::npos;
      for (const char* value : match ? std::vector<const char*>{"nBrightness", "nContrast", "nSaturation"}
                                     : std::vector<const char*>{"nCyan", "nMagenta", "nYellow", "nBlack"})
        ranges.push_back({std::string("ColorAdjustMFP.") + group + value, -9, 9});
    }
    ranges.push_back({"nMonoDensity", m.nDensityMin, m.nDensityMax});
    ranges.push_back({"nMonoBrightness", m.nBrightnessMin / 5 * 5, m.nBrightnessMax / 5 * 5, 5});
    ranges.push_back({"nMonoContrast", m.nContrastMin / 5 * 5, m.nContrastMax / 5 * 5, 5});
  }
  ranges.push_back({"WmkInfo.wSize", 7, 600});
  ranges.push_back({"WmkInfo.crColor", 0, 0xFFFFFF, 0x010101});  // a grey: the same level in red, green and blue
  for (const char* place : {"WmkInfo.ptWmkPos.x", "WmkInfo.ptWmkPos.y"}) ranges.push_back({place, -100, 100});
  return ranges;
}

// The colour lists of the model whose description is `vpd`, as the pages
// fill their profile lists from them.
inline std::unique_ptr<ColourLists> ModelColourLists(const DeviceModel& m, const std::u16string& vpd) {
  auto lists = std::make_unique<ColourLists>();
  ResetColourLists(lists.get());
  VpdFile* file = VpdOpen(vpd.c_str());
  EXPECT_NE(file, nullptr);
  if (file == nullptr) return lists;
  BuildColourProfileLists(file, lists.get());
  if (m.nDlgColorSettingType == 3)
    for (LONG kind : {1, 2, 4}) LoadColorDestinationList(file, kind, lists.get());
  VpdClose(file);
  return lists;
}

// The record drawn from `d` on `m`, starting from `base`; `colours` are the
// model's colour lists, `stored` the papers the printer stores besides the
// model's.
class RecordDraw {
 public:
  RecordDraw(const DeviceModel& m, const OEMDEV& base, const ColourLists& colours, std::vector<StoredPaper> stored = {})
      : m_(m), base_(base), choices_(OfferedChoices(m, colours)), papers_(RowValues(m.pPaperSize)),
        outputs_(RowValues(m.pOutPaperSize)), trays_(RowValues(m.pInTray)), stored_(std::move(stored)) {
    for (const LONG paper : papers_) custom_ = custom_ || paper == kUserDefinedPaper;
  }

  Drawn Of(Draws& d) const {
    Drawn drawn{base_, {}};
    OEMDEV& r = drawn.record;
    // The choices, each nine times in ten.
    for (const Choice& choice : choices_)
      if (!choice.values.empty() && d.Chance(90)) Put(&r, *choice.row, d.Pick(choice.values));
    ResolutionRow(d, &r);
    Paper(d, &drawn);
    OutputPaper(d, &drawn);
    FollowDocumentPaperSize(&r);
    if (!trays_.empty() && d.Chance(75)) r.nDefaultSource = SHORT(d.Pick(trays_));
    for (const Range& range : Ranges(m_))
      if (range.key.rfind("sizPaper.", 0) != 0) Bounded(d, range, &drawn);
    for (const Range& range : PageRanges(m_))
      if (d.Chance(60))
        Put(&r, Key(range.key.c_str()), d.Within(range.low / range.step, range.high / range.step) * range.step);
    return drawn;
  }

 private:
  // The Quality page writes a resolution row's numbers with its value: four
  // times in five the numbers follow the row drawn, else each stays as drawn.
  void ResolutionRow(Draws& d, OEMDEV* r) const {
    if (!d.Chance(80)) return;
    for (const ResolutionEntry* row = m_.pResolution; row != nullptr && OptionIsRow(&row->head); ++row)
      if (InWidth(row->head.nValue, Key("byResolution").width) == FieldValue(*r, Key("byResolution"))) {
        r->nResoH = row->sHorizontal, r->nResoV = row->sVertical;
        r->nResoHV = row->sThird, r->nResoBit = row->sKeywordNumber;
        return;
      }
  }

  // A stored paper: a custom paper two times in three, else a form, when the
  // printer has both.
  const StoredPaper& PickStored(Draws& d) const {
    std::vector<const StoredPaper*> custom, forms;
    for (const StoredPaper& paper : stored_)
      (paper.code >= kCustomPaperFirst && paper.code <= kCustomPaperLast ? custom : forms).push_back(&paper);
    if (custom.empty() || forms.empty()) return d.Pick(stored_);
    return *(d.Chance(67) ? d.Pick(custom) : d.Pick(forms));
  }

  // The paper: a stored paper with its size two times in five; the custom
  // size one time in three of the rest, its sizes within the model's custom
  // ranges and kept by the paper dialog as well; another of the model's list
  // with its own sizes or any, the dialog keeping a size typed earlier.
  void Paper(Draws& d, Drawn* drawn) const {
    OEMDEV& r = drawn->record;
    if (papers_.empty() || !d.Chance(90)) return;
    if (!stored_.empty() && d.Chance(40)) {
      const StoredPaper& paper = PickStored(d);
      r.nPaperSize = paper.code, r.sizPaper = {paper.width, paper.length};
      return;
    }
    const bool custom = custom_ && d.Chance(33);
    const LONG paper = custom ? LONG(kUserDefinedPaper) : d.Pick(papers_);
    r.nPaperSize = SHORT(paper);
    if (custom) {
      Bounded(d, {"sizPaper.cx", m_.wUserPaperWidthMin, m_.wUserPaperWidthMax}, drawn);
      Bounded(d, {"sizPaper.cy", m_.wUserPaperLengthMin, m_.wUserPaperLengthMax}, drawn);
      UserSize(&r, "sizInUserDefPaper", r.sizPaper.cx, r.sizPaper.cy);
      return;
    }
    TypedUserSize(d, &r, "sizInUserDefPaper");
    if (const auto* row = reinterpret_cast<const PaperSizeEntry*>(OptionFindValue(m_.pPaperSize, paper));
        row != nullptr && d.Chance(50)) {
      r.sizPaper = {SHORT(row->nWidth), SHORT(row->nLength)};
    } else {
      for (const Range& range : Ranges(m_))
        if (range.key.rfind("sizPaper.", 0) == 0) Bounded(d, range, drawn);
    }
  }

  // The output paper: a stored paper with its size two times in five, else
  // one of the model's, with sizes of its own unless it follows the paper;
  // the dialog keeping an output size typed earlier.
  void OutputPaper(Draws& d, Drawn* drawn) const {
    OEMDEV& r = drawn->record;
    TypedUserSize(d, &r, "sizOutUserDefPaper");
    if (outputs_.empty() || !d.Chance(75)) return;
    if (!stored_.empty() && d.Chance(40)) {
      const StoredPaper& paper = PickStored(d);
      r.nOutPaperSize = paper.code, r.sizOutPaper = {paper.width, paper.length};
      return;
    }
    r.nOutPaperSize = SHORT(d.Pick(outputs_));
    if (!IsOutputSizeMode(r.nOutPaperSize)) {
      Bounded(d, {"sizOutPaper.cx", 1, 0x7FFF}, drawn);
      Bounded(d, {"sizOutPaper.cy", 1, 0x7FFF}, drawn);
    }
  }

  // The custom size the paper dialog keeps, `prefix` "sizInUserDefPaper" for
  // the document's and "sizOutUserDefPaper" for the output's: in 0.1 mm and,
  // as the dialog converts it, in the model's inch unit.
  void UserSize(OEMDEV* r, const std::string& prefix, LONG width, LONG length) const {
    const BOOL mfp = m_.bPaperSizeFigureMFP;
    Put(r, Key((prefix + "MM.cx").c_str()), width);
    Put(r, Key((prefix + "MM.cy").c_str()), length);
    Put(r, Key((prefix + "IN.cx").c_str()), UserPaper_MmToInch(width, mfp));
    Put(r, Key((prefix + "IN.cy").c_str()), UserPaper_MmToInch(length, mfp));
  }
  // A size typed into the dialog earlier, within the model's custom ranges,
  // half the time on a model with the custom size.
  void TypedUserSize(Draws& d, OEMDEV* r, const std::string& prefix) const {
    if (!custom_ || m_.wUserPaperWidthMax == 0 || !d.Chance(50)) return;
    UserSize(r, prefix, d.Within(m_.wUserPaperWidthMin, m_.wUserPaperWidthMax),
             d.Within(m_.wUserPaperLengthMin, m_.wUserPaperLengthMax));
  }

  // A bounded field: inside its range (at an edge three times in ten), just
  // outside it one time in twenty-five, or left as it is.
  static void Bounded(Draws& d, const Range& range, Drawn* drawn) {
    const SettingKeyRow& row = Key(range.key.c_str());
    const size_t way = d.Below(100);
    if (way >= 88) return;
    const LONGLONG edges[] = {range.low, LONGLONG(range.low) + 1, LONGLONG(range.high) - 1, range.high};
    LONGLONG value = way < 30 ? edges[d.Below(std::size(edges))] : d.Within(range.low, range.high);
    if (way < 4) {
      value = d.Chance(50) ? LONGLONG(range.low) - 1 : LONGLONG(range.high) + 1;
      if (value < Lowest(row.width) || value > Highest(row.width)) value = LONGLONG(range.low) - 1;
      if (value < Lowest(row.width)) return;
      drawn->outside.push_back(range.key);
    }
    Put(&drawn->record, row, LONG(value));
  }

  const DeviceModel& m_;
  OEMDEV base_;
  std::vector<Choice> choices_;
  std::vector<LONG> papers_, outputs_, trays_;
  std::vector<StoredPaper> stored_;
  bool custom_ = false;
};

// The models: the sample, then each variant.
struct Model {
  std::string name;
  choicetest::SourceEdit edit;
};
inline const std::vector<Model>& Models() {
  static const std::vector<Model> models = [] {
    std::vector<Model> all = {{plat::ToUtf8(kSamplePrinter), nullptr}};
    for (const choicetest::ModelVariant& variant : choicetest::ModelVariants()) all.push_back({variant.name, variant.edit});
    return all;
  }();
  return models;
}

inline std::string ModelName(const testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (char ch : Models()[info.param].name)
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name;
}

// The fields of `drawn` that still make a finding, which `still` tells of
// a record: runs of fields, halved in turn, given back their values in
// `base` unless the finding then goes; the fields left with their values.
inline std::string CutDown(Drawn drawn, const OEMDEV& base, const std::function<bool(const Drawn&)>& still) {
  const std::vector<std::string> keys = Differences(drawn.record, base);
  for (size_t run = std::max<size_t>(keys.size() / 2, 1);; run /= 2) {
    for (size_t at = 0; at < keys.size(); at += run) {
      Drawn fewer = drawn;
      for (size_t i = at; i < std::min(at + run, keys.size()); ++i) {
        const SettingKeyRow& row = Key(keys[i].c_str());
        Put(&fewer.record, row, FieldValue(base, row));
        std::erase(fewer.outside, keys[i]);
      }
      if (Differences(fewer.record, drawn.record).empty()) continue;
      if (still(fewer)) drawn = fewer;
    }
    if (run == 1) break;
  }
  std::string fields;
  for (const std::string& key : Differences(drawn.record, base))
    fields += (fields.empty() ? "" : ", ") + key + "=" + std::to_string(FieldValue(drawn.record, Key(key.c_str())));
  return fields;
}

}  // namespace recordsweep
