// The shipped preset files of data/presets are what the driver's own
// settings writer makes of the sample model's defaults with each preset's
// changes. The test makes them again and compares; with
// VX_REGENERATE_PRESETS=1 in the environment it writes them into the source
// tree instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/oemdev.h>

#include <dproc/easy_set_header.h>
#include <dproc/settings_sections.h>

#include "../../platform/store/temp_root.h"

using namespace vx::dproc;

namespace {

namespace fs = std::filesystem;

using ResetDocFn = LONG (*)(DEVMODEW*, OEMDEV*, ULONG_PTR, LPCWSTR);

constexpr char16_t kSampleDriver[] = u"VORMEX Color MFP PCL XL";

void Grey(OEMDEV& s) {
  s.nColorMode = 1;
  s.bDraftPrint = 1;
  s.bWmk = 1;
  std::memset(&s.WmkInfo, 0, sizeof s.WmkInfo);
  std::memcpy(s.WmkInfo.szKey, "WM_Draft", 9);
}

void A3(OEMDEV& s) {
  s.nPaperSize = 8;
  const OemSize16 a3{2970, 4200};
  std::memcpy(&s.sizPaper, &a3, sizeof a3);
}

// The presets: file, own name, comment and language (empty: named by the
// data file, any language), and the changes to the defaults.
struct PresetFile {
  const char* file;
  const char16_t* name;
  const char16_t* comment;
  const char16_t* language;
  void (*change)(OEMDEV&);
};
const PresetFile kPresets[] = {
    {"Preset_Standard.vsf", u"", u"", u"", [](OEMDEV&) {}},
    {"Preset_TwoUpDuplex.vsf", u"", u"", u"",
     [](OEMDEV& s) {
       A3(s);
       s.nOrientation = 2;
       s.nDuplex = 2;
       s.bNup = 1;
       s.nNup = 1;
     }},
    {"Preset_Booklet.vsf", u"", u"", u"", [](OEMDEV& s) { s.nDuplex = 3; }},
    {"Preset_GreyDraft.vsf", u"", u"", u"", Grey},
    {"Preset_Entwurf.vsf", u"Entwurf", u"Graustufen-Entwurf", u"DE", Grey},
    {"Preset_GreyDraftA3.vsf", u"", u"", u"",
     [](OEMDEV& s) {
       Grey(s);
       A3(s);
     }},
};

void CopyField(WCHAR* field, const char16_t* text, size_t units) {
  std::vector<WCHAR> buffer(units, 0);
  for (size_t i = 0; i + 1 < units && text[i] != 0; ++i) buffer[i] = text[i];
  std::memcpy(field, buffer.data(), units * sizeof(WCHAR));
}

std::vector<char> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShippedPresetFiles : public TempRootTest {};

TEST_F(ShippedPresetFiles, AreWhatTheWriterMakesOfTheSampleDefaults) {
  HMODULE module = LoadLibraryW(plat::PlatformPath(fs::path(VX_DIST_DIR) / "VORMEX_U.DLL").c_str());
  ASSERT_NE(module, nullptr);
  auto reset = vx::BoundExport<ResetDocFn>(module, "Prc_ResetDocDMode");
  ASSERT_NE(reset, nullptr);
  OEMDEV defaults{};
  ASSERT_EQ(reset(nullptr, &defaults, 0, nullptr), 1);
  FreeLibrary(module);
  const bool regenerate = std::getenv("VX_REGENERATE_PRESETS") != nullptr;
  const fs::path shipped = fs::path(VX_SOURCE_DIR) / "data" / "presets";
  BYTE all[kRestoreFlagCount];
  std::memset(all, 1, sizeof all);
  for (const PresetFile& p : kPresets) {
    SCOPED_TRACE(p.file);
    OEMDEV settings = defaults;
    p.change(settings);
    EasySetHeader header{};
    header.dwMagic = kEasySetMagic;
    header.dwVersion = kEasySetVersion;
    CopyField(header.szName, p.name, kEasySetNameUnits);
    CopyField(header.szComment, p.comment, kEasySetCommentUnits);
    CopyField(header.szModel, kSampleDriver, kEasySetModelUnits);
    CopyField(header.szVersion, u"1.2.6", kEasySetVersionUnits);
    CopyField(header.szSystem, u"Windows NT x64", kEasySetSystemUnits);
    CopyField(header.szLanguage, p.language, kEasySetLanguageUnits);
    SettingFile* document = SettingFile_Create();
    ASSERT_TRUE(SettingFile_XferHeader(TRUE, document, nullptr, &header, nullptr));
    ASSERT_TRUE(SettingFile_XferOemDev(TRUE, document, FALSE, &settings, all));
    const fs::path made = regenerate ? shipped / p.file : root_ / p.file;
    if (regenerate) fs::create_directories(shipped);
    ASSERT_TRUE(SettingFile_Save(document, plat::PlatformPath(made).c_str()));
    SettingFile_Free(document);
    const std::vector<char> expected = FileBytes(made);
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_EQ(FileBytes(shipped / p.file), expected) << "run with VX_REGENERATE_PRESETS=1 to make them again";
  }
}

}  // namespace
