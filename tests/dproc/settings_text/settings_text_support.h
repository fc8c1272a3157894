// Helpers of the settings text tests: files in the test's temporary folder
// under their platform path, UTF-16 and UTF-8 texts, and a one-line picture
// of a parsed document.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <plat/win.h>

#include <dproc/setting_file.h>

namespace settingstest {

struct FreeDocument {
  void operator()(vx::dproc::SettingFile* document) const { vx::dproc::SettingFile_Free(document); }
};
using Document = std::unique_ptr<vx::dproc::SettingFile, FreeDocument>;

inline Document Parse(const std::u16string& text) {
  return Document(vx::dproc::SettingFile_Parse(text.c_str(), DWORD(text.size())));
}

// A file name in the test's own temporary folder.
inline std::filesystem::path TempFile(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("vx-settings-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder / name;
}
inline std::u16string PlatformPath(const std::filesystem::path& path) { return plat::PlatformPath(path); }

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Utf8(const std::u16string& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// The document as ToText gives it.
inline std::u16string Text(const vx::dproc::SettingFile* document) {
  DWORD bytes = 0;
  LPWSTR text = vx::dproc::SettingFile_ToText(document, &bytes);
  if (text == nullptr) return u"<null>";
  std::u16string out(text, bytes / sizeof(WCHAR));
  GlobalFree(text);
  return out;
}

// "[name] K(key|value) C E ..." for every section and line.
inline std::string Describe(const vx::dproc::SettingFile* document) {
  std::string out;
  for (const auto* s = document->pFirst; s != nullptr; s = s->pNext) {
    out += (out.empty() ? "[" : " [") + Utf8(std::u16string(s->pszName, s->cchName)) + "]";
    for (const auto* l = s->pFirstLine; l != nullptr; l = l->pNext) {
      if (l->nKind == vx::dproc::kSettingComment) out += " C";
      else if (l->nKind == vx::dproc::kSettingEmptyKey) out += " E";
      else out += " K(" + Utf8(std::u16string(l->pszKey, l->cchKey)) + "|" +
                  Utf8(std::u16string(l->pszValue, l->cchValue)) + ")";
    }
  }
  return out;
}

}  // namespace settingstest
