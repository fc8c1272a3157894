// Fuzz target of the settings text. The input's bytes go three ways: as
// UTF-16 units to SettingFile_Parse, as a file to SettingFile_Load, and the
// loaded document into a full-form read of a bundle over a copy of the
// module's default settings, whose lists are then written back into a new
// document and freed.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <plat/win.h>
#include <vx/default_settings.h>

#include <dproc/settings_sections.h>

namespace {

using namespace vx;
using namespace vx::dproc;

const std::filesystem::path& InputFile() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vx-settings-fuzz-" + std::to_string(getpid()) + ".vsf");
  return path;
}

void ParseAsUtf16(const uint8_t* data, size_t size) {
  std::vector<WCHAR> text(size / 2);
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);
  SettingFile_Free(SettingFile_Parse(text.data(), DWORD(text.size())));
}

void ReadFullForm(SettingFile* document) {
  auto settings = std::make_unique<OEMDEV>(ModuleDefaults().oemdev);
  auto bundle = std::make_unique<SettingsBundle>();
  std::memset(bundle.get(), 0, sizeof(SettingsBundle));
  bundle->pOemDev = settings.get();
  SettingFile_XferAll(FALSE, document, bundle.get());
  if (SettingFile* again = SettingFile_Create()) {
    SettingFile_XferAll(TRUE, again, bundle.get());
    DWORD bytes = 0;
    if (LPWSTR text = SettingFile_ToText(again, &bytes)) GlobalFree(text);
    SettingFile_Free(again);
  }
  SettingsBundle_FreeLists(bundle.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParseAsUtf16(data, size);
  {
    std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  const std::u16string path = plat::PlatformPath(InputFile());
  if (SettingFile* document = SettingFile_Load(path.c_str())) {
    ReadFullForm(document);
    SettingFile_Free(document);
  }
  std::filesystem::remove(InputFile());
  return 0;
}
