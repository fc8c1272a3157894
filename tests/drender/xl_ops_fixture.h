// A PDEV whose state cache is prepared as DrvEnablePDEV prepares it and
// whose output goes to a memory store, with what the encoders wrote read
// back through the stream dumper as operator lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dump.h"
#include "entry/pdev_state.h"
#include "test_pdev.h"

class XLOpsTest : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(); }
  void TearDown() override { FreeXLStateCopies(pdev_.get()); }

  // The cache as a freshly enabled PDEV holds it (after the job settings
  // the test has changed), with the output collected from here on.
  void Prepare() {
    job().nResoH = job().nResoV = pdev_->nXLResoX = pdev_->nXLResoY = 600;
    PrepareXLState(pdev_.get());
    if (!collecting_) pdev_.CollectOutput();
    collecting_ = true;
  }
  OEMDEV& job() { return pdev_->DevMode.devmode.oem; }

  // The operators written since the last call, one dumped line each,
  // without their offsets.
  std::vector<std::string> Lines() { return LinesOf(pdev_.Take()); }
  static std::vector<std::string> LinesOf(const std::vector<BYTE>& body, const xldump::DumpOptions& options = {}) {
    const std::string stream =
        "@PJL ENTER LANGUAGE=PCLXL\n) HP-PCL XL;2;1\n" + std::string(body.begin(), body.end());
    const xldump::DumpResult dump = xldump::DumpStream(stream, xldump::Scope::kFragment, options);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < dump.text.size()) {
      const size_t end = dump.text.find('\n', at);
      std::string line = dump.text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? dump.text.size() : end + 1;
      if (line.size() > 9 && line[8] == ' ' && line.find_first_not_of("0123456789abcdef") == 8)
        lines.push_back(line.substr(9));
    }
    return lines;
  }

  TestPdev pdev_;
  bool collecting_ = false;
};
