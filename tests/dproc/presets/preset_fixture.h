// Preset tests: a test root with one printer the test's user administers,
// the registry vendor word, nodes of chosen sizes and the printer data as a
// second process (vxspool data-get) reads it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <plat/memory.h>
#include <plat/registry.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/text.h>
#include <plat/winspool.h>
#include <vx/colour_lists.h>

#include <dproc/easy_set.h>

#include "../../platform/store/temp_root.h"
#include "../dproc_test_support.h"
#include "run_tool.h"
#include "../../support/gcc_false_warnings.h"

namespace presettest {

inline constexpr char16_t kPrinter[] = u"Preset Printer";
inline constexpr char16_t kDriver[] = u"VORMEX Preset Test";
inline constexpr char16_t kUserKey[] = u"Software\\TARVEL QUIMBRA\\VORMEX Preset Test\\Preset Printer";

// A node of `text_bytes` bytes of text (an odd count allowed), its header
// that of this driver.
inline vx::dproc::EasySetNode* Node(const char16_t* name, DWORD text_bytes, DWORD version = 1) {
  using namespace vx::dproc;
  auto* node = static_cast<EasySetNode*>(GlobalAlloc(GPTR, sizeof(EasySetNode) + text_bytes + 2));
  EasySet_InitHeader(&node->Header, name, u"", kDriver);
  node->Header.dwVersion = version;
  node->Header.dwTextSize = text_bytes;
  node->pText = reinterpret_cast<LPWSTR>(node + 1);
  std::memset(node->pText, 'a', text_bytes);
  return node;
}

// The stored bytes of such a record: its header then its text.
inline std::vector<BYTE> RecordBytes(const char16_t* name, DWORD text_bytes, DWORD version = 1) {
  vx::dproc::EasySetNode* node = Node(name, text_bytes, version);
  std::vector<BYTE> bytes(sizeof node->Header + node->Header.dwTextSize);
  std::memcpy(bytes.data(), &node->Header, sizeof node->Header);
  std::memcpy(bytes.data() + sizeof node->Header, node->pText, node->Header.dwTextSize);
  GlobalFree(node);
  return bytes;
}

inline std::u16string Name(const vx::dproc::EasySetNode* node) {
  WCHAR name[32];
  std::memcpy(name, node->Header.szName, sizeof name);
  name[31] = 0;
  return name;
}

VX_GCC_FALSE_WARNINGS_OFF
// Names of a list in order, private ones marked "*".
inline std::vector<std::string> Names(const vx::dproc::EasySetList* list) {
  std::vector<std::string> names;
  for (auto* n = list->pFirst; n != nullptr; n = n->pNext)
    names.push_back((n->bPrivate ? "*" : "") + plat::ToUtf8(Name(n)));
  return names;
}
VX_GCC_FALSE_WARNINGS_ON

struct ListDeleter {
  void operator()(vx::dproc::EasySetList* list) const { vx::dproc::EasySet_FreeList(list); }
};
using ListPtr = std::unique_ptr<vx::dproc::EasySetList, ListDeleter>;

class PresetRoot : public PrinterRootTest {
 protected:
  void SetUp() override {
    PrinterRootTest::SetUp();
    dproctest::SetText(vx::ModuleDeviceSettings().vendorName, u"TARVEL QUIMBRA");  // the registry vendor word
    InstallAndOpen(kPrinter, kDriver, u"LPT1:");
  }

  // What `vxspool data-get` prints for a value of the printer, or none when
  // it fails (the value is missing).
  std::optional<std::string> DataGet(const std::string& value) const {
    const std::string tool = std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root_.string() + "' ";
    const auto run = vx_test::RunTool(tool + "data-get '" + plat::ToUtf8(kPrinter) + "' " + value + " 2>/dev/null");
    if (run.status != 0) return std::nullopt;
    return run.out;
  }
  void SetData(const std::u16string& name, DWORD type, const void* data, DWORD size) const {
    ASSERT_EQ(SetPrinterDataW(printer_, name.c_str(), type, static_cast<LPBYTE>(const_cast<void*>(data)), size),
              DWORD(ERROR_SUCCESS));
  }
};

}  // namespace presettest
