// VORMEX_D.DLL loaded through the platform loader from a temporary driver
// directory: attach and detach with and without VORMEX_S and the data files,
// its export surface, and the printer address export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/devoption.h>

#include "dproc_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Loads the driver module from a temporary folder and calls its exports by name, as a host program
// would. Load places the DLL in dir_ and keeps the handle in module_, which TearDown frees; a test
// calls Load first and then fetches entry points with GetProcAddress or BoundExport. The function
// types are written out in the tests, so the compiler cannot notice when one differs from the
// module's real signature. The attach test uses folders and handles of its own, because it has to
// watch the unloading too.
class Loader : public ::testing::Test {
 protected:
  // Returns null when loading fails, which callers assert on before using the handle. Call it once
  // per test: a second call would overwrite module_ and lose a reference.
  HMODULE Load() {
    dir_.Add(dproctest::Dist("VORMEX_D.DLL"));
    module_ = LoadLibraryW(dir_.Wide("VORMEX_D.DLL").c_str());
    return module_;
  }
  // Runs before the members are destroyed, so the module is unloaded while its folder object still
  // exists. The handle is null if the test never loaded it or loading failed.
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  dproctest::DriverDir dir_;
  HMODULE module_ = nullptr;
};

TEST_F(Loader, AttachesWithAndWithoutItsFilesAndFreesVormexS) {
  for (bool files : {true, false}) {
    SCOPED_TRACE(files ? "with VORMEX_S and the data files" : "alone");
    // A new folder for each pass, so that the second pass finds neither the files nor the log
    // lines of the first.
    dproctest::DriverDir dir;
    dir.Add(dproctest::Dist("VORMEX_D.DLL"));
    if (files) {
      dir.AddStandins("resources");
      for (const char* name : {"VORMEX_D.VPD", "VORMEX_F.DLL"}) dir.Add(dproctest::Dist(name));
    }
    HMODULE module = LoadLibraryW(dir.Wide("VORMEX_D.DLL").c_str());
    ASSERT_NE(module, nullptr);
    // Without the extra files the module must still load, and the log stays empty because there is
    // no VORMEX_S to attach.
    EXPECT_EQ(dir.Log(), files ? Lines{"VORMEX_S attach"} : Lines{});
    ASSERT_TRUE(FreeLibrary(module));
    // The log keeps growing, so the attach line is expected again, followed by the detach that
    // unloading must cause.
    EXPECT_EQ(dir.Log(), files ? (Lines{"VORMEX_S attach", "VORMEX_S detach"}) : Lines{});
  }
}

// One expected export. A row with present set to false demands that the name is missing, and
// same_entry_as is null for a name that shares its entry point with no other.
struct ExportRow {
  const char* name;
  bool present;
  const char* same_entry_as;  // the other name of one entry point
};

// The 31 names of the module. Each part's issue turns on its rows.
const ExportRow kExports[] = {
    {"DrawPrinterView", true, nullptr},
    {"DrawLogoImage", true, nullptr},
    {"DrawLogoVersionTab", true, nullptr},
    {"MIB_IsAccessOK", true, nullptr},
    {"MIB_IsModelOK", true, nullptr},
    {"MIB_OptionRequest", true, nullptr},
    {"DDProc_OptionRequest", true, "MIB_OptionRequest"},
    {"MIB_MrkSupRequest", true, nullptr},
    {"GET_MrkSupItemList", true, nullptr},
    {"MIB_OverlayRequest", true, nullptr},
    {"MIB_ProfileRequest", true, nullptr},
    {"MIB_FreeOverlayInfo", true, nullptr},
    {"MIB_FreeProfileInfo", true, "MIB_FreeOverlayInfo"},
    {"MIB_ModelCheckInfo", true, nullptr},
    {"MIB_OptionReqInfo", true, nullptr},
    {"MIB_MrkSupReqInfo", true, nullptr},
    {"MIB_OvlReqInfo", true, nullptr},
    {"MIB_CMProfReqInfo", true, nullptr},
    {"DDProc_IsEnableBdcLib", true, nullptr},
    {"DDProc_IsCommunicateDevice", true, nullptr},
    {"DDProc_GetPrinterIPAddress", true, nullptr},
    {"DDProc_InputTrayStatus", true, nullptr},
    {"DDProc_GetPrinterStatus_USB", true, nullptr},
    {"DDProc_DeletePrinterStatus_USB", true, nullptr},
    {"DDProc_IsSupportModel_USB", true, nullptr},
    {"DDProc_OptionRequest_USB", true, nullptr},
    {"DDProc_InputTrayStatus_USB", true, nullptr},
    {"DDProc_DeviceCapabilities", true, nullptr},
    {"DDProc_DlgProc", true, nullptr},
    {"DDProc_FeatureNameItemTable", true, nullptr},
    {"DDProc_FeatureNameValuePtr", true, "DDProc_FeatureNameItemTable"},
};
// Stops the build when a row is added or dropped without the count being reconsidered.
static_assert(std::size(kExports) == 31);

TEST_F(Loader, ExportSurface) {
  HMODULE module = Load();
  ASSERT_NE(module, nullptr);
  for (const ExportRow& row : kExports) {
    const FARPROC entry = GetProcAddress(module, row.name);
    EXPECT_EQ(entry != nullptr, row.present) << row.name;
    if (row.present && row.same_entry_as != nullptr) {
      // Both names must resolve to the same address; two functions that merely behave alike would
      // fail.
      EXPECT_EQ(entry, GetProcAddress(module, row.same_entry_as)) << row.name;
    }
  }
}

TEST_F(Loader, FixedAnswers) {
  HMODULE module = Load();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(vx::BoundExport<BOOL (*)()>(module, "DDProc_IsEnableBdcLib")(), TRUE);
  auto feature = vx::BoundExport<void* (*)(LPCSTR)>(module, "DDProc_FeatureNameValuePtr");
  // Real feature names, the empty name and an unknown one get the same null answer.
  for (const char* name : {"PaperSize", "ColorMode", "", "NoSuchFeature"}) EXPECT_EQ(feature(name), nullptr) << name;
  EXPECT_EQ(vx::BoundExport<void* (*)()>(module, "DDProc_FeatureNameItemTable")(), nullptr);

  auto free_block = vx::BoundExport<void (*)(HLOCAL)>(module, "MIB_FreeProfileInfo");
  // Null must be accepted. The block in the next call is handed over to the export, so the test
  // must not free it itself.
  free_block(nullptr);
  free_block(LocalAlloc(LMEM_FIXED, 64));  // released: the sanitizer sees no leak

  // Mirrors the memory the export returns. The pad puts names at offset 8 whether pointers have 4
  // or 8 bytes.
  struct ModelCheck {
    DWORD count;
    DWORD pad;
    const void* names;
  };
  const auto* check = vx::BoundExport<const ModelCheck* (*)()>(module, "MIB_ModelCheckInfo")();
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->count, 0u);
  EXPECT_EQ(check->names, nullptr);
  const struct {
    const char* name;
    std::string oid;
  } oids[] = {{"MIB_MrkSupReqInfo", ".1.3.6.1.2.1.43.11.1.1.8"},
              {"MIB_OvlReqInfo", ".1.3.6.1.4.1.51862.1.1.1.1.6.12.1.1.3.1"},
              {"MIB_CMProfReqInfo", ".1.3.6.1.4.1.51862.1.1.1.1.6.13.1.1.3.1"}};
  // The expected value is a std::string, so the texts are compared and not the pointers.
  for (const auto& o : oids) EXPECT_EQ(vx::BoundExport<LPCSTR (*)()>(module, o.name)(), o.oid) << o.name;
}

using AddressFn = BOOL (*)(LPCWSTR, DevOption*, LPSTR, DWORD, DWORD*);

DevOption Typed(BYTE mode, const std::u16string& address) {
  DevOption block{};
  block.CustomAcquisition = mode;
  // Copies at most 63 characters, 126 bytes. A shorter address is ended by the zeros of the fresh
  // block, while one of 63 characters gets no terminator.
  std::memcpy(reinterpret_cast<BYTE*>(&block) + offsetof(DevOption, IPAddress), address.data(),
              std::min<size_t>(address.size(), 63) * sizeof(char16_t));
  return block;
}

TEST_F(Loader, PrinterAddress) {
  HMODULE module = Load();
  ASSERT_NE(module, nullptr);
  auto address = vx::BoundExport<AddressFn>(module, "DDProc_GetPrinterIPAddress");
  ASSERT_NE(address, nullptr);
  const std::u16string full(63, u'a');  // fills the field: no terminator in it
  const struct {
    const char* name;
    bool null_block;
    DevOption block;
    DWORD capacity;
    BOOL result;
    DWORD needed;      // 77: not written
    std::string out;   // "#" : untouched
  } cases[] = {
      {"null block", true, {}, 64, FALSE, 77, "#"},
      {"too small", false, Typed(1, u"10.0.0.1"), 4, FALSE, 9, "#"},
      {"fits", false, Typed(1, u"10.0.0.1"), 9, TRUE, 77, "10.0.0.1"},
      {"empty text", false, Typed(1, u""), 64, FALSE, 77, "#"},
      {"field without terminator", false, Typed(1, full), 64, TRUE, 77, std::string(63, 'a')},
      {"field without terminator, one short", false, Typed(1, full), 63, FALSE, 64, "#"},
  };
  for (const auto& c : cases) {
    char out[80];
    std::memset(out, 0, sizeof(out));
    // With zeros behind it, the mark makes an untouched buffer read as "#", so even an empty
    // string written by the export would be noticed.
    out[0] = '#';
    DWORD needed = 77;
    // The table is const but the export takes a pointer it could write through, so it gets a copy.
    DevOption block = c.block;
    EXPECT_EQ(address(u"VX printer", c.null_block ? nullptr : &block, out, c.capacity, &needed), c.result) << c.name;
    EXPECT_EQ(needed, c.needed) << c.name;
    EXPECT_EQ(std::string(out), c.out) << c.name;
  }
  // Address mode 0: the printer's port decides, not the typed text; no port
  // names an address here.
  DevOption port = Typed(0, u"10.0.0.1");
  char out[64] = "#";
  EXPECT_FALSE(address(u"VX printer", &port, out, sizeof(out), nullptr));
  EXPECT_NE(std::string(out), "10.0.0.1");

  DevOption block = Typed(1, u"10.0.0.1");
  char small[4] = "##";
  // This is the case in which the needed size would be reported, so a null pointer has to be
  // tolerated here and the buffer left as it was.
  EXPECT_FALSE(address(u"VX printer", &block, small, sizeof(small), nullptr));  // no needed pointer
  EXPECT_EQ(std::string(small), "##");
}

}  // namespace
