// Fuzz target of the form-file reader: the bytes are a form file. Its header
// is checked, and when it is taken the body is copied into a memory store,
// which must then hold exactly the file's bytes after the header.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/kernel.h>

#include "overlay/form_file.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// One temporary file per process, rewritten for each input.
const std::filesystem::path& FilePath() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-form-fuzz-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    Check(fd >= 0);
    close(fd);
    return std::filesystem::path(pattern);
  }();
  return path;
}

void Rewrite(const uint8_t* data, size_t size) {
  FILE* out = std::fopen(FilePath().c_str(), "wb");
  Check(out != nullptr);
  Check(size == 0 || std::fwrite(data, 1, size, out) == size);
  std::fclose(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  Rewrite(data, size);
  const std::u16string path = plat::PlatformPath(FilePath());
  BYTE header[kFormFileHeaderSize] = {};
  const bool taken = OpenFormFile(path.c_str(), header) != 0;
  Check(!taken || (size >= 8 && IsKnownFormHeader(data)));
  const WORD header_size = taken ? WORD(header[6] | header[7] << 8) : WORD(kFormFileHeaderSize);
  if (taken) Check(size >= header_size && std::memcmp(header, data, header_size) == 0);
  PageDataStore* store = CreateDataStore(0, PAGE_STORE_MEMORY);
  Check(store != nullptr);
  const bool loaded = LoadFormBody(path.c_str(), header_size, store) != 0;
  Check(loaded == (size > header_size));
  if (loaded) {
    const DWORD body = DWORD(size - header_size);
    Check(store->dwLength == body);
    std::vector<BYTE> stored(body);
    DWORD got = 0;
    Check(ReadDataStore(store, 0, stored.data(), body, &got) && got == body);
    Check(std::memcmp(stored.data(), data + header_size, body) == 0);
  }
  DestroyDataStore(store);
  return 0;
}
