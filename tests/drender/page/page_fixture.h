// The sample model as the renderer's model, a PDEV that collects its output
// with the sample's "BeginPage" tables (or tables of the test's own), and the
// collected operators as the stream dumper prints them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <vx/model_lists.h>

#include "dump.h"
#include "model/renderer_model.h"
#include "pjl/pjl_templates.h"
#include "sample_model_fixture.h"
#include "test_pdev.h"

// A "BeginPage" table set built in memory: {table, {{keyword, value}...}}.
class BeginPageTables {
 public:
  struct Table {
    std::string name;
    std::vector<std::pair<std::string, std::string>> items;
  };
  explicit BeginPageTables(const std::vector<Table>& tables) {
    variants_.resize(tables.size());
    for (size_t t = 0; t < tables.size(); ++t) {
      variants_[t].resize(tables[t].items.size() + 1);
      for (size_t i = 0; i < tables[t].items.size(); ++i) {
        std::strncpy(variants_[t][i].szName, tables[t].items[i].first.c_str(), kPjlNameCapacity - 1);
        std::strncpy(variants_[t][i].szText, tables[t].items[i].second.c_str(), kPjlTextCapacity - 1);
      }
      PjlTemplateItem item{};
      std::strncpy(item.szName, tables[t].name.c_str(), kPjlNameCapacity - 1);
      item.pVariants = variants_[t].data();
      items_.push_back(item);
    }
    items_.push_back(PjlTemplateItem{});
  }
  PjlTemplateItem* get() { return items_.data(); }

 private:
  std::vector<std::vector<PjlTemplateVariant>> variants_;
  std::vector<PjlTemplateItem> items_;
};

class PageFixture : public SampleModelFixture {
 protected:
  void SetUp() override {
    SampleModelFixture::SetUp();
    ResetInTrayTable();
    RendererModel().nDefaultInPaper = -1;
    model()->nMediaTypeDetail = 0;  // the page's own media type; tests of tray media turn it on
    pdev_.CollectOutput();
    OEMDEV& oem = job();
    oem.nPaperSize = 9;  // A4
    oem.sizPaper = {2100, 2970};
    oem.nOutPaperSize = 356;
    oem.nOrientation = 1;
    oem.nDefaultSource = 257;  // tray 1
    oem.nMediaType = 1;        // plain
    oem.nDuplex = 1;
    oem.nScale = 100;
    oem.bScaleAuto = 1;
    oem.nResoH = oem.nResoV = 600;
  }
  void TearDown() override {
    if (loaded_) FreePjlCommandTemplates(pdev_.get());
    SampleModelFixture::TearDown();
  }

  void LoadSampleTables() {
    const std::u16string path = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_M.VPD");
    LoadPjlCommandTemplatesFrom(pdev_.get(), path.c_str());
    ASSERT_NE(pdev_->pBeginPageItems, nullptr);
    loaded_ = true;
  }

  OEMDEV& job() { return pdev_->DevMode.devmode.oem; }

  // The operators written since the last call, one dumped line each.
  std::string Dump() {
    const std::vector<BYTE> body = pdev_.Take();
    const std::string stream =
        "@PJL ENTER LANGUAGE=PCLXL\n) HP-PCL XL;2;1\n" + std::string(body.begin(), body.end());
    const xldump::DumpResult dump = xldump::DumpStream(stream, xldump::Scope::kFragment);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    return dump.text;
  }
  // The dumped line of the first operator named `op` without its offset,
  // "" when none.
  std::string Line(const std::string& text, const std::string& op) {
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find('\n', at);
      std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      const size_t space = line.find(' ');  // operator lines begin with their offset
      if (space == 8 && line.find_first_not_of("0123456789abcdef") == 8) line.erase(0, 9);
      if (line.rfind(op + " ", 0) == 0 || line == op) return line;
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return "";
  }

  TestPdev pdev_;
  bool loaded_ = false;
};
