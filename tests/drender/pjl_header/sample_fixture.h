// The sample model's data files loaded for a header test: the device model,
// its device option list, the colour commands and the PJL templates of
// build/dist, with a fixed job identity and the installed credential keys.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include <plat/kernel.h>
#include <vx/credential_keys.h>
#include <vx/credential_text.h>
#include <vx/inter_sheet_list.h>
#include <vx/isperpage.h>
#include <vx/model_lists.h>
#include <vx/vpd_file.h>

#include <vx/device_lists.h>

#include "header_fixture.h"
#include "key_fixture.h"
#include "model/job_vpd_tables.h"
#include "model/renderer_model.h"
#include "pjl/pjl_templates.h"
#include "pjl_header/pjl_job_header.h"

class SampleHeaderTest : public HeaderTest {
 protected:
  void SetUp() override {
    HeaderTest::SetUp();
    vx::InstallCredentialKeys(vx_test::InstalledKeys());
    ResetInTrayTable();
    const std::u16string model_path = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_D.VPD");
    VpdFile* file = VpdOpen(model_path.c_str());
    ASSERT_NE(file, nullptr);
    ModuleDeviceModel() = BuildDeviceModel(file);
    ASSERT_NE(ModuleDeviceModel(), nullptr);
    RendererModel().pDeviceOptions =
        vx::BuildDeviceOptionList(file, ModuleDeviceModel(), &pdev_->DevMode.DevDMode.DevOption);
    LoadJobVpdTablesFrom(pdev_.get(), file);
    VpdClose(file);
    const std::u16string templates = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_M.VPD");
    LoadPjlCommandTemplatesFrom(pdev_.get(), templates.c_str());
    ASSERT_NE(pdev_->pPjlStartItems, nullptr);
    pdev_->nXLResoX = pdev_->nXLResoY = 600;
    pdev_->dwJobId = 7;
    std::memcpy(pdev_->szDateStamp, "20261214", 8);
    std::memcpy(pdev_->szDriverJobId, "VX0000000007", 12);
    job().nCopies = 3;
    job().bCollate = 1;
  }
  void TearDown() override {
    FreePjlCommandTemplates(pdev_.get());
    FreeColorSettingCommands(pdev_.get());
    vx::FreeDeviceOptionList(RendererModel().pDeviceOptions);
    RendererModel().pDeviceOptions = nullptr;
    FreeDeviceModel();
    ResetInTrayTable();
    vx::ResetCredentialKeysForTesting();
    HeaderTest::TearDown();
  }
  DeviceModel& model() { return *ModuleDeviceModel(); }

  // Makes `choice` the selected choice of device option `option`.
  void Select(const char* option, const char* choice) {
    const vx::DeviceOptionRow* rows = RendererModel().pDeviceOptions;
    for (DWORD i = 0; rows != nullptr && rows[i].szKeyword[0] != 0; ++i) {
      if (std::strcmp(rows[i].szKeyword, option) != 0) continue;
      for (DWORD c = 0; rows[i].pValues[c].head.szKeyword[0] != 0; ++c) {
        if (std::strcmp(rows[i].pValues[c].head.szKeyword, choice) == 0) {
          pdev_->DevMode.DevDMode.DevOption.Option[i] = c;
          return;
        }
      }
    }
    ADD_FAILURE() << "no choice " << choice << " of " << option;
  }

  // Stores `text` enciphered (the printer's credential form) in a field.
  template <size_t N>
  void Secret(BYTE (&field)[N], SHORT& length, const std::string& text) {
    char plain[N + 1] = {};
    std::memcpy(plain, text.data(), text.size());
    const int n = vx::EncryptUserString(pdev_->hPrinter, plain, int(N));
    ASSERT_GT(n, 0) << text;
    std::memcpy(field, plain, size_t(n));
    length = SHORT(n);
  }

  void SetDocName(const std::u16string& name) {
    std::memcpy(pdev_->szDocName, name.c_str(), (name.size() + 1) * sizeof(char16_t));
  }

  // The value of `name` through a one-placeholder line "<value>": the line's
  // result and the value ("" and 0 when the line fails).
  std::pair<int, std::string> Value(const std::string& name, int maxlen = 127, const char* charset = "ANSI") {
    auto [result, out] = Line("\"<%s{Job(" + name + ")," + std::to_string(maxlen) + "," + charset + ",NONE}>\"");
    if (result == 1 && out.size() >= 2) out = out.substr(1, out.size() - 2);
    return {result, out};
  }

  std::string Header() {
    WritePjlJobHeader(pdev_.get());
    return Output();
  }
};
