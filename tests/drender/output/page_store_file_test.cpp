// File stores: the temporary file's name and folder, exclusive creation,
// reads and writes, truncation and deletion.
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "output/page_store.h"
#include "temp_root.h"
#include "test_pdev.h"

namespace {

namespace fs = std::filesystem;

// Turns a null-terminated wide string into an object, so that comparisons look at the characters
// and not at the pointers.
std::u16string Text(const WCHAR* text) { return std::u16string(text); }

// Reads in binary mode to get the exact bytes. A file that cannot be opened reads as an empty
// string.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileStoreTest : public RootTest {};

TEST_F(FileStoreTest, NameIsTheJobNumberInTheUsersTempFolder) {
  WCHAR folder[MAX_PATH] = {};
  ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
  WCHAR one[MAX_PATH] = {}, wrapped[MAX_PATH] = {};
  ASSERT_EQ(BuildTempPageFileName(1, one), 1);
  // 16777217 is 0x1000001. Only the low 24 bits go into the name, so it wraps round to the same
  // name as job 1, and 0xABCDEF12 keeps just cdef12.
  ASSERT_EQ(BuildTempPageFileName(16777217, wrapped), 1);
  EXPECT_EQ(Text(one), Text(folder) + u"qz000001.tmp");
  EXPECT_EQ(Text(one), Text(wrapped));
  WCHAR hex[MAX_PATH] = {};
  ASSERT_EQ(BuildTempPageFileName(0xABCDEF12, hex), 1);
  EXPECT_EQ(Text(hex), Text(folder) + u"qzcdef12.tmp");
}

TEST_F(FileStoreTest, TheTempFolderIsTheOwnersOnly) {
  PageDataStore* store = CreateDataStore(5, PAGE_STORE_FILE);
  ASSERT_NE(store, nullptr);
  struct stat info {};
  ASSERT_EQ(stat(plat::HostPath(store->szPath).parent_path().c_str(), &info), 0);
  // The mask 077 covers the group and other permission bits, and none of them may be set.
  EXPECT_EQ(info.st_mode & 077, 0u);
  EXPECT_EQ(info.st_uid, getuid());
  DestroyDataStore(store);
}

TEST_F(FileStoreTest, AFolderPathOf247CharactersIsRefused) {
  // Pad the root so that the temp folder path reaches exactly 246, then 247.
  WCHAR folder[MAX_PATH] = {};
  const DWORD base = GetTempPathW(MAX_PATH, folder);
  ASSERT_GT(base, 0u);
  for (DWORD wanted : {246u, 247u}) {
    // The extra 1 is for the separator before the padding. With a base of 200 and 246 wanted, 45
    // letters and one separator add the missing 46.
    const fs::path padded = root_ / std::string(wanted - base - 1, 'p');
    fs::create_directories(padded);
    plat::SetPlatformRoot(padded);
    ASSERT_EQ(GetTempPathW(MAX_PATH, folder), wanted);
    WCHAR path[MAX_PATH] = {};
    PageDataStore* store = CreateDataStore(1, PAGE_STORE_FILE);
    if (wanted == 246) {
      ASSERT_EQ(BuildTempPageFileName(1, path), 1);
      // 246 characters of folder plus the 12 of "qz000001.tmp" make 258.
      EXPECT_EQ(Text(path).size(), 258u);
      ASSERT_NE(store, nullptr);
      DestroyDataStore(store);
    } else {
      // One character more and both the name builder and the store creation must refuse, so no
      // store is left to destroy.
      EXPECT_EQ(BuildTempPageFileName(1, path), 0);
      EXPECT_EQ(store, nullptr);
    }
    // Puts the fixture's root back so that the long path does not outlast this pass.
    plat::SetPlatformRoot(root_);
  }
}

TEST_F(FileStoreTest, AnExistingFileIsNeverOpenedTheNextNameIsTaken) {
  WCHAR taken[MAX_PATH] = {};
  ASSERT_EQ(BuildTempPageFileName(0x2A, taken), 1);
  const fs::path existing = plat::HostPath(taken);
  std::ofstream(existing) << "another job";

  PageDataStore* store = CreateDataStore(0x2A, PAGE_STORE_FILE);
  ASSERT_NE(store, nullptr);
  // The last 12 characters are the file name. 0x2A is taken, so the store moves on to 0x2B.
  EXPECT_EQ(Text(store->szPath).substr(Text(store->szPath).size() - 12), u"qz00002b.tmp");
  const BYTE data[] = {1, 2, 3};
  ASSERT_EQ(WriteDataStore(store, 0, data, 3), 1);
  EXPECT_EQ(FileText(existing), "another job");
  DestroyDataStore(store);
  // Destroying the store deletes its own file only, not the one whose name it first tried.
  EXPECT_TRUE(fs::exists(existing));
}

TEST_F(FileStoreTest, WritesReadsTruncatesAndDeletes) {
  PageDataStore* store = CreateDataStore(77, PAGE_STORE_FILE);
  ASSERT_NE(store, nullptr);
  const fs::path file = plat::HostPath(store->szPath);
  ASSERT_TRUE(fs::exists(file));
  ASSERT_EQ(WriteDataStore(store, 0, reinterpret_cast<const BYTE*>("hello world"), 11), 1);
  // Six bytes at offset 6 overwrite the five of "world" and add one, so the length grows from 11
  // to 12, not by 6.
  ASSERT_EQ(WriteDataStore(store, 6, reinterpret_cast<const BYTE*>("WORLD!"), 6), 1);
  EXPECT_EQ(store->dwLength, 12u);
  char back[32] = {};
  DWORD count = 0;
  ASSERT_EQ(ReadDataStore(store, 0, reinterpret_cast<BYTE*>(back), 32, &count), 1);
  EXPECT_EQ(std::string(back, count), "hello WORLD!");
  // Asking for more than is left gives a short read that succeeds, but a read starting at the very
  // end fails.
  EXPECT_EQ(ReadDataStore(store, 12, reinterpret_cast<BYTE*>(back), 1, &count), 0);

  // With 1 the store is emptied but its file stays open, so it can be written again from offset 0.
  ResetDataStore(store, 1);
  EXPECT_EQ(store->dwLength, 0u);
  EXPECT_EQ(fs::file_size(file), 0u);
  ASSERT_EQ(WriteDataStore(store, 0, reinterpret_cast<const BYTE*>("again"), 5), 1);

  // With 0 the file is closed and deleted. Later writes fail, yet the store object remains and
  // still has to be destroyed.
  ResetDataStore(store, 0);
  EXPECT_EQ(store->hFile, nullptr);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(WriteDataStore(store, 0, reinterpret_cast<const BYTE*>("x"), 1), 0);
  DestroyDataStore(store);
}

}  // namespace
