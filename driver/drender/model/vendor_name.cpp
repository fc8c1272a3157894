// ReadVendorName: section "RegistryKeySetting" holds 288-byte records
// {name[32]; value[256]} behind a record table, as the other record
// sections do; every "VendorName" record replaces the word, so the last wins.
#include <cstring>

#include <plat/text.h>
#include <vx/vpd_reader.h>

#include "model/renderer_model.h"
#include "registry/ansi_text.h"

namespace {

constexpr DWORD kValueSize = 256;
constexpr int kMaxVendorChars = 127;

}  // namespace

void ReadVendorName(VpdFile* file) {
  RendererModelState& state = RendererModel();
  VpdWalkRecords(file, "RegistryKeySetting", kValueSize, [&](LPCSTR key, LPCSTR value) {
    if (lstrcmpiA(key, "VendorName") != 0) return;
    const int length = static_cast<int>(strnlen(value, kMaxVendorChars));
    AnsiToWide(value, length, state.szVendorWord, sizeof state.szVendorWord);
  });
}
