// The record check held where it acts, for the record-door sweeps: a printer
// of the sample model or of a variant, the records written into a settings
// file handed to its import (SPRINST_SettingImport) and into the private
// record of a DEVMODE whose public fields select nothing, handed to its
// document properties; what each door made of a record, and the findings of
// the rule that the import refuses (7) exactly the records the door's
// normalisation changes, the merge's own fix-ups apart, and takes (0) the
// record the door gives back. Shared by the sweep of each field about its
// edges and the seeded sweep of whole records.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <plat/config.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/text.h>
#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/devmode_check.h>
#include <vx/devmode_ext.h>
#include <vx/private_escapes.h>
#include <vx/vpd_file.h>

#include <dproc/consistency_rules.h>
#include <dproc/settings_sections.h>

#include "printer_variant.h"
#include "setting_key_fields.h"

namespace recorddoors {

namespace fs = std::filesystem;
using namespace vx;
using namespace vx::dproc;
using vx_test::FieldValue;

inline constexpr char16_t kSamplePrinter[] = u"VORMEX Sample Color MFP";
inline constexpr DWORD kTaken = 0, kRefused = 7;

inline LONG Lowest(SettingWidth width) {
  switch (width) {
    case kWidthU1:
    case kWidthU2: return 0;
    case kWidthS1: return SCHAR_MIN;
    case kWidthS2: return SHRT_MIN;
    default: return INT_MIN;
  }
}
inline LONG Highest(SettingWidth width) {
  switch (width) {
    case kWidthU1: return UCHAR_MAX;
    case kWidthS1: return SCHAR_MAX;
    case kWidthU2: return USHRT_MAX;
    case kWidthS2: return SHRT_MAX;
    default: return INT_MAX;
  }
}

// A value stored in the field.
inline void Put(OEMDEV* record, const SettingKeyRow& row, LONG value) {
  std::memcpy(reinterpret_cast<BYTE*>(record) + row.offset, &value, SettingWidthBytes(row));
}

// The key-table fields of two records differ: what the settings text
// carries, so not the printer handle, the checksum or the host program the
// door writes into every record it hands out.
inline std::vector<std::string> Differences(const OEMDEV& a, const OEMDEV& b) {
  std::vector<std::string> keys;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = OemDevKeyTable()[i];
    if (std::memcmp(reinterpret_cast<const BYTE*>(&a) + row.offset, reinterpret_cast<const BYTE*>(&b) + row.offset,
                    SettingWidthBytes(row)) != 0)
      keys.push_back(row.key);
  }
  return keys;
}

// The record's integer fields, what a settings file of it differs in.
inline std::string Integers(const OEMDEV& record) {
  std::string bytes;
  for (DWORD i = 0; i < OemDevKeyCount(); ++i) {
    const SettingKeyRow& row = OemDevKeyTable()[i];
    if (IsIntegerSetting(row))
      bytes.append(reinterpret_cast<const char*>(&record) + row.offset, SettingWidthBytes(row));
  }
  return bytes;
}

inline std::string Join(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += (out.empty() ? "" : ", ") + key;
  return out;
}

inline std::string Leaf(const std::string& key) { return key.substr(key.rfind('.') + 1); }

// An on/off field of the record: "b<Name>".
inline bool IsSwitch(const SettingKeyRow& row) {
  const std::string leaf = Leaf(row.key);
  return IsIntegerSetting(row) && leaf.size() > 1 && leaf[0] == 'b' &&
         std::isupper(static_cast<unsigned char>(leaf[1]));
}

// The printer's exported settings text, its [OEMDEV] integer lines rewritten
// from a record.
class SettingsText {
 public:
  explicit SettingsText(const std::string& exported) {
    std::istringstream in(exported);
    bool oemdev = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line.front() == '[') oemdev = line == "[OEMDEV]";
      const size_t equals = line.find('=');
      if (oemdev && equals != std::string::npos) {
        const SettingKeyRow* row = FindOemDevKey(line.substr(0, equals));
        if (row != nullptr && IsIntegerSetting(*row)) at_[lines_.size()] = row;
      }
      lines_.push_back(line);
    }
  }
  std::string Of(const OEMDEV& record) const {
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
      const auto row = at_.find(i);
      if (row == at_.end()) text += lines_[i];
      else text += std::string(row->second->key) + "=" + std::to_string(FieldValue(record, *row->second));
      text += "\r\n";
    }
    return text;
  }

 private:
  std::vector<std::string> lines_;
  std::map<size_t, const SettingKeyRow*> at_;
};

// A field the model bounds: inside the range the import takes it, outside
// it refuses it. A page writes the multiples of `step` in it.
struct Range {
  std::string key;
  LONG low, high;
  LONG step = 1;
};

// The record's bounded fields as the sample model bounds them: a portrait or
// landscape orientation, the zoom, the copies, the JPEG quality and sampling
// the encoder takes, the watermark's angle and the sizes of a paper of the
// model's list.
inline std::vector<Range> Ranges(const DeviceModel& m) {
  return {{"nOrientation", DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE},
          {"nScale", kZoomMin, kZoomMax},
          {"nCopies", 1, m.wCopiesMax != 0 ? m.wCopiesMax : 0xFFFF},
          {"nJpegCompressRatio", 1, 100},
          {"nJpegSamplingRate", 0, 2},
          {"WmkInfo.nAngle", -180, 180},
          {"sizPaper.cx", 1, 0x7FFF},
          {"sizPaper.cy", 1, 0x7FFF}};
}

// The merge's own fix-ups, which the document properties run after the
// normalisation whatever the record: each moves a combination the pages
// write to the one the sheet prints, so a record they change is not one the
// normalisation refused.
struct FixUp {
  const char* name;
  LONG (*apply)(OEMDEV*);
};
inline const FixUp kMergeFixUps[] = {
    // The binding edge follows the printed sheet: an edge of the portrait
    // list on a landscape sheet becomes its landscape counterpart, and the
    // other way round.
    {"NormalizeBindingEdge", NormalizeBindingEdge},
    // The N-up page order follows the kind of N-up: an order of another kind
    // becomes its counterpart.
    {"NormalizePageLayout", NormalizePageLayout},
    // A booklet opens left or right on a portrait document, at the top or
    // the bottom on a landscape one.
    {"NormalizeBookletOrder", NormalizeBookletOrder},
    // The combination mode follows the sheet's orientation.
    {"NormalizeLayoutMode", NormalizeLayoutMode},
};

// The record after the merge's fix-ups, and the names of those that changed it.
inline OEMDEV FixedUp(const OEMDEV& record, std::string* changed_by) {
  OEMDEV fixed = record;
  for (const FixUp& fix : kMergeFixUps)
    if (fix.apply(&fixed) != 0) *changed_by += std::string(changed_by->empty() ? "" : ", ") + fix.name;
  return fixed;
}

// What broke the rule, by kind, with the records that broke it.
class Findings {
 public:
  void Add(const std::string& kind, const std::string& record) {
    auto& records = kinds_[kind];
    if (records.size() < 12) records.push_back(record);
    ++counts_[kind];
  }
  bool Has(const std::string& kind) const { return counts_.count(kind) != 0; }
  std::set<std::string> Kinds() const {
    std::set<std::string> kinds;
    for (const auto& [kind, count] : counts_) kinds.insert(kind);
    return kinds;
  }
  // Each kind a failure, with what `note` adds of it.
  void Report(const std::function<std::string(const std::string&)>& note = nullptr) const {
    for (const auto& [kind, records] : kinds_) {
      std::string list;
      for (const std::string& record : records) list += "\n  " + record;
      ADD_FAILURE() << kind << ": " << counts_.at(kind) << " records, among them:" << list
                    << (note ? note(kind) : "");
    }
  }

 private:
  std::map<std::string, std::vector<std::string>> kinds_;
  std::map<std::string, int> counts_;
};

// What the two doors made of one record: the import's answer, the record
// the document properties gave back, the record after the merge's fix-ups
// and the names of those that moved it, and the fields the door's record
// differs in from the record after them (`mended`) and from the record
// itself (`changed`).
struct Passage {
  DWORD answer = 0;
  OEMDEV door{}, fixed{};
  std::string fixed_by;
  std::vector<std::string> mended, changed;
  std::string FixUps() const { return fixed_by.empty() ? "" : ", after " + fixed_by; }
};

// A printer with both doors bound; `Open` installs it in a root of its own.
class RecordDoorsFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    for (HMODULE module : modules_)
      if (module != nullptr) FreeLibrary(module);
    FreeDeviceModel();
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  // The printer `name`: the sample printer on build/dist itself when `edit`
  // is empty, else a printer of the sample's description after `edit`; its
  // model this process's model, its exported settings text and its default
  // DEVMODE, with no public field to merge, read once `store` (when given)
  // has stored what the printer keeps besides its model.
  void Open(const std::u16string& name, const std::function<void(std::string&)>& edit,
            const std::function<void()>& store = nullptr) {
    std::string pattern = (fs::temp_directory_path() / "vx-record-doors-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    printer_ = name;
    plat::SetPlatformRoot(root_);
    ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
    folder_ = edit ? root_ / "driver" : fs::path(VX_DIST_DIR);
    const fs::path& folder = folder_;
    if (edit) {
      vxtest::InstallPrinterVariant(folder, name, edit);
    } else {
      vxtest::InstallSamplePrinter(name);
    }
    ASSERT_FALSE(HasFatalFailure());
    if (store) store();
    ASSERT_FALSE(HasFatalFailure());
    VpdFile* file = VpdOpen(plat::PlatformPath(folder / "VORMEX_D.VPD").c_str());
    ASSERT_NE(file, nullptr);
    ModuleDeviceModel() = BuildDeviceModel(file);
    VpdClose(file);
    ASSERT_NE(model(), nullptr);
    // Both modules stay loaded for the sweep, as in an application that
    // prints: the spooler then finds the printer interface loaded.
    for (const char* module : {"VORMEX_C.DLL", "VORMEX_U.DLL"}) {
      modules_.push_back(LoadLibraryW(plat::PlatformPath(folder / module).c_str()));
      ASSERT_NE(modules_.back(), nullptr) << module;
    }
    import_ = BoundExport<SprinstTransferFn>(modules_.back(), "SPRINST_SettingImport");
    const auto export_settings = BoundExport<SprinstTransferFn>(modules_.back(), "SPRINST_SettingExport");
    ASSERT_NE(import_, nullptr);
    ASSERT_NE(export_settings, nullptr);
    ASSERT_EQ(export_settings(PrinterName().c_str(), File("export.txt").c_str()), kTaken);
    std::ifstream in(root_ / "export.txt", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    text_ = std::make_unique<SettingsText>(bytes.str());
    std::u16string printer = printer_;
    const LONG size = DocumentPropertiesW(nullptr, nullptr, printer.data(), nullptr, nullptr, 0);
    ASSERT_GE(size, LONG(sizeof(DriverDevMode)));
    base_.assign(size_t(size), 0);
    ASSERT_EQ(DocumentPropertiesW(nullptr, nullptr, printer.data(), Dm(base_), nullptr, DM_OUT_BUFFER), IDOK);
    Record(base_).dm.dmFields = 0;  // no public field is merged
    ASSERT_EQ(Import(Base()), kTaken);
    ASSERT_EQ(Join(Differences(Door(Base()), Base())), "");
  }

  static DeviceModel* model() { return ModuleDeviceModel(); }
  static DriverDevMode& Record(std::vector<BYTE>& devmode) { return *reinterpret_cast<DriverDevMode*>(devmode.data()); }
  static DEVMODEW* Dm(std::vector<BYTE>& devmode) { return reinterpret_cast<DEVMODEW*>(devmode.data()); }
  std::string PrinterName() const { return plat::ToUtf8(printer_); }
  std::string File(const std::string& name) const { return plat::ToUtf8(plat::PlatformPath(root_ / name)); }

  const OEMDEV& Base() { return Record(base_).oem; }

  // The import's answer for the record written into a settings file, once
  // for each record: the file carries the record's integer fields.
  DWORD Import(const OEMDEV& record) {
    const auto [known, added] = answers_.emplace(Integers(record), 0);
    if (added) {
      std::ofstream(root_ / "import.txt", std::ios::binary) << text_->Of(record);
      known->second = import_(PrinterName().c_str(), File("import.txt").c_str());
    }
    return known->second;
  }

  // The DEVMODE the document properties give back for a DEVMODE carrying
  // the record, and the record alone.
  std::vector<BYTE> DoorDevMode(const OEMDEV& record) {
    std::vector<BYTE> in = base_;
    Record(in).oem = record;
    OemDev_StoreChecksum(&Record(in).oem);
    std::vector<BYTE> out(in.size());
    std::u16string printer = printer_;
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, printer.data(), Dm(out), Dm(in), DM_IN_BUFFER | DM_OUT_BUFFER),
              IDOK);
    return out;
  }
  OEMDEV Door(const OEMDEV& record) {
    std::vector<BYTE> out = DoorDevMode(record);
    return Record(out).oem;
  }

  // The record through both doors.
  Passage Pass(const OEMDEV& record) {
    Passage p;
    p.answer = Import(record);
    p.door = Door(record);
    p.fixed = FixedUp(record, &p.fixed_by);
    p.mended = Differences(p.door, p.fixed);
    p.changed = Differences(p.door, record);
    return p;
  }

  // The rule held for the passage of the record `what` names: the import
  // answers 0 or 7, refuses it exactly when the door's record differs from
  // it after the fix-ups (a refused value that a fix-up moves too, which
  // `fix_up_moves_refused` says, shows the fix-up's value whatever the
  // normalisation did with it), and takes the door's record.
  void ExpectTheDoorsAgree(const Passage& p, const std::string& what, bool fix_up_moves_refused, Findings* findings) {
    if (p.answer != kTaken && p.answer != kRefused)
      findings->Add("the import answers neither 0 nor 7", what + ": " + std::to_string(p.answer));
    if (p.answer == kRefused && p.mended.empty() && !fix_up_moves_refused)
      findings->Add("refused by the import, kept by the door", what + p.FixUps());
    if (p.answer == kTaken && !p.mended.empty())
      findings->Add("taken by the import, changed by the door", what + " (" + Join(p.mended) + p.FixUps() + ")");
    if (!p.changed.empty() && Import(p.door) != kTaken)
      findings->Add("the door's record refused by the import", what + " (" + Join(p.changed) + ")");
  }

  fs::path root_, folder_;  // the test's root, the folder of the printer's driver files
  std::u16string printer_;
  std::vector<HMODULE> modules_;
  SprinstTransferFn import_ = nullptr;
  std::unique_ptr<SettingsText> text_;
  std::vector<BYTE> base_;
  std::unordered_map<std::string, DWORD> answers_;
};

}  // namespace recorddoors
