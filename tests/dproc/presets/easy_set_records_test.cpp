// Preset records made from files and documents: importing a preset file
// under a new name, the header check of a settings file, rewriting a node's
// text after its header changed, and copies.
#include <filesystem>
#include <fstream>

#include <plat/kernel.h>

#include "preset_fixture.h"

using namespace presettest;
using namespace vx::dproc;

namespace {

namespace fs = std::filesystem;

std::u16string Text(const EasySetNode* node) { return std::u16string(node->pText, node->Header.dwTextSize / 2); }

class PresetRecords : public PresetRoot {
 protected:
  std::u16string Shipped(const char* file) const {
    return plat::PlatformPath(fs::path(VX_DIST_DIR) / file);
  }
  // A copy of a shipped file without the line that starts with `line`.
  std::u16string Without(const char* file, const std::string& line) const {
    std::ifstream in(fs::path(VX_DIST_DIR) / file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\n" + line);
    EXPECT_NE(at, std::string::npos);
    text.erase(at + 1, text.find('\n', at + 1) - at);
    const fs::path out = root_ / file;
    std::ofstream(out, std::ios::binary) << text;
    return plat::PlatformPath(out);
  }
};

TEST_F(PresetRecords, AFileIsImportedUnderANewNameWithTheDefaultFlags) {
  EasySetNode* node = EasySet_ImportFile(Shipped("Preset_Booklet.vsf").c_str(), u"My booklet", u"Mine\r\nnow", nullptr);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Name(node), u"My booklet");
  EXPECT_EQ(node->Header.wBuiltIn, 0);
  EXPECT_EQ(node->Header.dwVersion, 1u);
  for (BYTE flag : node->Header.byRestore) EXPECT_EQ(flag, 0);
  EXPECT_NE(Text(node).find(u"name=\"My booklet\""), std::u16string::npos);
  EXPECT_NE(Text(node).find(u"nDuplex=3"), std::u16string::npos);
  // A copy owns its text; a rewrite carries a changed header into the text.
  EasySetNode* copy = EasySet_CopyRecord(node);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->pText, node->pText);
  EXPECT_EQ(Text(copy), Text(node));
  GlobalFree(node);
  copy->bPrivate = 1;
  std::memcpy(copy->Header.szName, u"Renamed", 16);
  EasySetNode* rewritten = EasySet_RewriteHeaderText(copy);
  ASSERT_NE(rewritten, nullptr);
  EXPECT_EQ(rewritten->bPrivate, 1);
  EXPECT_NE(Text(rewritten).find(u"name=\"Renamed\""), std::u16string::npos);
  EXPECT_EQ(Text(rewritten).find(u"My booklet"), std::u16string::npos);
  GlobalFree(rewritten);
}

TEST_F(PresetRecords, ASettingsFileNeedsEveryHeaderKey) {
  EasySetHeader header{};
  EXPECT_TRUE(EasySet_ReadFileHeader(Shipped("Preset_Entwurf.vsf").c_str(), &header));
  EXPECT_EQ(std::u16string(header.szLanguage), u"DE");
  EXPECT_EQ(std::u16string(header.szModel), u"VORMEX Color MFP PCL XL");
  for (const char* key : {"comment=", "language=", "versionnum="}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(EasySet_ReadFileHeader(Without("Preset_Entwurf.vsf", key).c_str(), nullptr));
  }
  EXPECT_FALSE(EasySet_ReadFileHeader(u"C:\\none.vsf", nullptr));
  EXPECT_EQ(EasySet_ImportFile(Without("Preset_Booklet.vsf", "model=").c_str(), nullptr, nullptr, nullptr), nullptr);
}

}  // namespace
