// The colour setting and colour profile management dialogs on the module
// code attached to a driver folder of build/dist's files (VORMEX_D bound or
// left out, the sample model's colour-setting type replaced where a test
// asks), under the stand-in sheet state or an option-item host on the same
// printer, with the page work area's shared and device profile lists set
// by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/memory.h>
#include <plat/ui_driver.h>
#include <vx/page_context.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/dialog_services.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>
#include <dproc/resident_profile_lists.h>

#include "../attached_module.h"
#include "printer_variant.h"
#include "vpd_compile.h"

namespace pmtest {

using namespace vx;
using namespace vx::dproc;

inline constexpr LONG kMemory = 1, kHdd = 2, kFlash = 3;
inline constexpr LONG kRgb = 6, kCmyk = 10;

inline ColorProfileRef Profile(const std::u16string& download, const std::u16string& name, LONG location,
                               LONG space = 0) {
  ColorProfileRef p{};
  download.copy(p.szDownloadName, 40);
  name.copy(p.szProfileName, 40);
  p.dwSrcType = location;
  p.dwColorSpace = space;
  return p;
}

// An entry as "download|profile|location".
inline std::string Row(const ColorProfileRef& p) {
  std::string text;
  for (const WCHAR* field : {p.szDownloadName, p.szProfileName}) {
    for (int i = 0; i < 41 && field[i] != 0; ++i) text += char(field[i]);
    text += '|';
  }
  return text + std::to_string(p.dwSrcType);
}

struct AttachOptions {
  const char* colour_type = nullptr;  // "TYPE2" ... in place of the sample's "TYPE1"
  bool device_module = true;
  LONG may_change = 1;
};

class ProfileDialogTest : public dproctest::AttachedSheetTest {
 protected:
  void TearDown() override {
    if (PageWork* work = Work()) {
      for (int kind = 0; kind < 3; ++kind) SetShared(kind, {}, false);
      FreeDevice(work);
    }
    AttachedSheetTest::TearDown();
  }

  void Attach(const AttachOptions& options = {}) {
    dir_ = std::make_unique<dproctest::DriverDir>();
    for (const char* name : {"VORMEX_S.DLL", "VORMEX_R.DLL", "VORMEX__.VPD", "VORMEX_M.VPD", "VORMEX__.KEY",
                             "VORMEX_C.VPD"})
      dir_->Add(dproctest::Dist(name));
    if (options.device_module) dir_->Add(dproctest::Dist("VORMEX_D.DLL"));
    std::string source = vxtest::SampleDeviceSource();
    if (options.colour_type != nullptr) {
      const std::string from = "record \"Dlg_ColorSetting\" \"TYPE1\"";
      const size_t at = source.find(from);
      ASSERT_NE(at, std::string::npos);
      source.replace(at, from.size(), std::string("record \"Dlg_ColorSetting\" \"") + options.colour_type + "\"");
    }
    dir_->Write("VORMEX_D.VPD", vx_test::CompileVpdSource(source));
    ASSERT_NO_FATAL_FAILURE(dproctest::AttachModule(*dir_, &instance_));
    OpenSheet(options.may_change);
  }

  // A list of the kind in a 12-entry buffer of the readers' allocator.
  static ColorProfileRef* NewList(const std::vector<ColorProfileRef>& entries) {
    auto* list = static_cast<ColorProfileRef*>(LocalAlloc(LPTR, 12 * sizeof(ColorProfileRef)));
    if (!entries.empty()) std::memcpy(list, entries.data(), std::min<size_t>(entries.size(), 12) * sizeof(ColorProfileRef));
    return list;
  }
  // The shared list of `kind`; `make` false frees it.
  void SetShared(int kind, const std::vector<ColorProfileRef>& entries, bool make = true) {
    PageWork* w = Work();
    ColorProfileRef* old = kind == 0 ? w->pRgbSourceProfiles : kind == 1 ? w->pSimulationProfiles : w->pDestinationProfiles;
    if (old != nullptr) LocalFree(old);
    ColorProfileRef* list = make ? NewList(entries) : nullptr;
    const DWORD count = make ? DWORD(entries.size()) : 0;
    if (kind == 0) w->pRgbSourceProfiles = list, w->nRgbSourceProfiles = count;
    if (kind == 1) w->pSimulationProfiles = list, w->nSimulationProfiles = count;
    if (kind == 2) w->pDestinationProfiles = list, w->nDestinationProfiles = count;
  }
  // The device's answer: the lists the device query leaves when the device
  // does not answer.
  void SetDevice(const std::vector<ColorProfileRef>& rgb, const std::vector<ColorProfileRef>& cmyk) {
    PageWork* w = Work();
    FreeDevice(w);
    w->pRgbSourceDevice = NewList(rgb), w->nRgbSourceDevice = DWORD(rgb.size());
    w->pSimulationDevice = NewList(cmyk), w->nSimulationDevice = DWORD(cmyk.size());
    w->pDestinationDevice = NewList(cmyk), w->nDestinationDevice = DWORD(cmyk.size());
  }
  static void FreeDevice(PageWork* w) {
    for (ColorProfileRef* list : {w->pRgbSourceDevice, w->pSimulationDevice, w->pDestinationDevice})
      if (list != nullptr) LocalFree(list);
    w->pRgbSourceDevice = w->pSimulationDevice = w->pDestinationDevice = nullptr;
    w->nRgbSourceDevice = w->nSimulationDevice = w->nDestinationDevice = 0;
  }
  std::vector<std::string> Shared(int kind) {
    const PageWork* w = Work();
    const ColorProfileRef* list = kind == 0 ? w->pRgbSourceProfiles : kind == 1 ? w->pSimulationProfiles
                                                                                : w->pDestinationProfiles;
    const DWORD count = kind == 0 ? w->nRgbSourceProfiles : kind == 1 ? w->nSimulationProfiles
                                                                      : w->nDestinationProfiles;
    std::vector<std::string> rows;
    for (DWORD i = 0; list != nullptr && i < count; ++i) rows.push_back(Row(list[i]));
    return rows;
  }
  // The registry list of `kind`; "none" when no count is stored.
  std::vector<std::string> Stored(int kind) {
    using Reader = void (*)(HANDLE, ColorProfileRef**, DWORD*);
    const Reader readers[] = {ReadRgbSourceProfileList, ReadSimulationProfileList, ReadDestinationProfileList};
    ColorProfileRef* list = nullptr;
    DWORD count = DWORD(-1);
    readers[kind](sheet_->printer(), &list, &count);
    std::vector<std::string> rows;
    if (count == DWORD(-1)) rows.push_back("none");
    for (DWORD i = 0; list != nullptr && count != DWORD(-1) && i < count; ++i) rows.push_back(Row(list[i]));
    if (list != nullptr) LocalFree(list);
    return rows;
  }

  // Runs template `id` with `procedure` as the colour setting dialog runs it;
  // the steps end it.
  INT_PTR Run(WORD id, DLGPROC procedure, std::vector<plat::ui::Step> steps) {
    plat::ui::OnDialog(id, std::move(steps));
    return MyDialogBox(Module().hDialogResources, nullptr, id, procedure, reinterpret_cast<LPARAM>(Context()));
  }
};

}  // namespace pmtest
