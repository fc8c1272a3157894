// Fuzz target of the printer interface's DEVMODE entries: the input chooses
// an entry and describes a DEVMODE of any dmSize, dmDriverExtra and content,
// which is handed over in a buffer of exactly its claimed size. Every
// DEVMODE that comes back must pass the driver's validity test.
//
// Input: byte 0 entry (low two bits: 0 convert, 1 document properties,
// 2 device capabilities; 0x80: start from the driver's default DEVMODE and
// XOR the rest into it at the offset of bytes 3-4), bytes 1-2 the
// capability, then the DEVMODE bytes.
//
// The printer interface loads and frees its sibling modules on every call;
// they are pinned in memory for the life of the program (pinned_modules.h).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <plat/config.h>
#include <plat/spool_setup.h>
#include <plat/win.h>
#include <vx/devmode_check.h>
#include <vx/oemdev.h>

#include <duicore/entry_points.h>
#include <duicore/module.h>

#include "pinned_modules.h"

namespace {

WCHAR kName[] = u"Fuzz Printer";
constexpr size_t kHeader = 5;
constexpr size_t kSizeFieldsEnd = 72;  // dmSize and dmDriverExtra must be readable

struct Harness {
  std::filesystem::path root;
  HMODULE module = nullptr;
  HANDLE printer = nullptr;
  std::vector<BYTE> fresh;

  Harness() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-dmfuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
    vx_test::PinModules(VX_DIST_DIR);
    plat::SetPlatformRoot(root);
    plat::spool::PrinterSetup setup;
    setup.name = kName;
    setup.driver = u"VORMEX Fuzz";
    setup.driver_dir = plat::PlatformPath(VX_DIST_DIR);
    if (plat::spool::InstallPrinter(setup) != ERROR_SUCCESS) std::abort();
    // The core linked here finds its siblings next to build/dist's module.
    module = LoadLibraryW(plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_C.DLL").c_str());
    if (module == nullptr || !OpenPrinterW(kName, &printer, nullptr)) std::abort();
    vx::duicore::Module().hModule = module;
    vx::duicore::LoadModelData();
    fresh.resize(DRIVER_DEVMODE_SIZE);
    vx::duicore::CommonDocumentProperties(nullptr, printer, kName, reinterpret_cast<DEVMODEW*>(fresh.data()),
                                          nullptr, DM_OUT_BUFFER);
  }
  ~Harness() {
    vx::duicore::ProcessDetach();
    vx::duicore::Module().hModule = nullptr;
    ClosePrinter(printer);
    FreeLibrary(module);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

void ExpectValid(const std::vector<BYTE>& out) {
  const auto* dm = reinterpret_cast<const DEVMODEW*>(out.data());
  if (CheckDriverDevMode(dm, out.size(), OEMDEV_MODEL_CODE, DevModeCheckBy::PrinterInterface) != DevModeCheck::Ok)
    std::abort();
}

// The described DEVMODE in a buffer of exactly its claimed size.
std::vector<BYTE> DescribedDevMode(const Harness& harness, const uint8_t* data, size_t size, bool near_default) {
  std::vector<BYTE> bytes;
  if (near_default) {
    bytes = harness.fresh;
    const size_t offset = size >= 2 ? (data[0] | (data[1] << 8)) % bytes.size() : 0;
    for (size_t i = 2; i < size && offset + i - 2 < bytes.size(); ++i) bytes[offset + i - 2] ^= data[i];
  } else {
    bytes.assign(data, data + size);
  }
  bytes.resize(std::max(bytes.size(), kSizeFieldsEnd));
  DEVMODEW head{};
  std::memcpy(&head, bytes.data(), kSizeFieldsEnd);
  const size_t claimed = std::max(size_t(head.dmSize) + head.dmDriverExtra, kSizeFieldsEnd);
  bytes.resize(claimed);
  bytes.shrink_to_fit();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  Harness& harness = TheHarness();
  const uint8_t entry = data[0];
  const WORD capability = WORD(data[1] | (data[2] << 8));
  const bool near_default = (entry & 0x80) != 0;
  std::vector<BYTE> input = DescribedDevMode(harness, data + (near_default ? 3 : kHeader),
                                             size - (near_default ? 3 : kHeader), near_default);
  // A heap block of exactly the claimed size, so that ASan sees any read beyond it.
  std::unique_ptr<BYTE[]> exact(new BYTE[input.size()]);
  std::memcpy(exact.get(), input.data(), input.size());
  auto* dm = reinterpret_cast<DEVMODEW*>(exact.get());
  std::vector<BYTE> out(DRIVER_DEVMODE_SIZE, 0xCC);
  auto* out_dm = reinterpret_cast<DEVMODEW*>(out.data());
  switch (entry & 3) {
    case 0: {
      LONG needed = DRIVER_DEVMODE_SIZE;
      if (vx::duicore::ConvertDevMode(kName, dm, out_dm, &needed, CDM_CONVERT)) ExpectValid(out);
      break;
    }
    case 1:
      if (vx::duicore::CommonDocumentProperties(nullptr, harness.printer, kName, out_dm, dm,
                                                DM_IN_BUFFER | DM_OUT_BUFFER) == 1)
        ExpectValid(out);
      break;
    default:
      // Counts only: the output buffers of the capabilities have their own sizes.
      vx::duicore::DeviceCapabilities(harness.printer, kName, capability, nullptr, dm);
      break;
  }
  return 0;
}
