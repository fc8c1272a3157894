// The form-file reader: which files it takes, what it copies into the store
// and what it refuses before reading anything.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "form_file_fixture.h"
#include "overlay/form_file.h"
#include "temp_root.h"

namespace {

// Builds one file, directory or pipe per table row and runs the reader's two steps on it:
// OpenFormFile for the header, then LoadFormBody, which copies what follows into a memory store.
// The header's own size field tells the second step where the body starts. A row states the two
// outcomes separately, because a file with a good header can still have an empty or oversized
// body. The last test calls the lower-level ReadFully on an open handle.
enum class Kind { kFile, kDirectory, kFifo, kSparse };

struct ReaderCase {
  const char* name;
  Kind kind;
  std::vector<BYTE> header;  // the file's first bytes
  size_t body;               // body bytes after them
  bool header_taken;         // OpenFormFile
  bool body_loaded;          // LoadFormBody
};

class FormFileReader : public RootTest {
 protected:
  std::filesystem::path Make(const ReaderCase& c) {
    const std::filesystem::path path = root_ / (std::string(c.name) + ".vfo");
    switch (c.kind) {
      case Kind::kDirectory: std::filesystem::create_directory(path); break;
      // No writer ever opens this pipe, so a reader that used a plain blocking open would hang
      // here instead of failing.
      case Kind::kFifo: EXPECT_EQ(mkfifo(path.c_str(), 0600), 0); break;
      case Kind::kSparse:
        WriteHostFile(path, c.header);
        // Extending the file makes the body one byte larger than the limit without writing that
        // much data.
        std::filesystem::resize_file(path, c.header.size() + kFormBodyLimit + 1);
        break;
      case Kind::kFile: WriteHostFile(path, Joined(c.header, FormBody(c.body))); break;
    }
    return path;
  }
};

TEST_F(FormFileReader, TakesOnlyKnownHeadersOfRegularFilesAndBodiesWithinTheLimit) {
  const std::vector<BYTE> v2 = FormHeader(2, 224);
  std::vector<BYTE> seven = FormHeader(2, 224);
  // Magic and version are intact, but the cut removes the high byte of the size field at offsets 6
  // and 7.
  seven.resize(7);
  // The block rows cover a body of exactly 65536 bytes and one of 3 * 65536 + 17 = 196,625, whose
  // last piece is only 17 bytes.
  const ReaderCase cases[] = {
      {"v1", Kind::kFile, FormHeader(1, 96), 300, true, true},
      {"v2", Kind::kFile, v2, 300, true, true},
      {"v2-size96", Kind::kFile, FormHeader(2, 96), 300, false, false},
      {"v1-size224", Kind::kFile, FormHeader(1, 224), 300, false, false},
      {"seven-bytes", Kind::kFile, seven, 0, false, false},
      {"wrong-magic", Kind::kFile, FormHeader(2, 224, "VFO2"), 300, false, false},
      {"short-header", Kind::kFile, std::vector<BYTE>(v2.begin(), v2.begin() + 100), 0, false, false},
      {"header-only", Kind::kFile, v2, 0, true, false},
      {"one-block", Kind::kFile, v2, 65536, true, true},
      {"blocks-and-a-piece", Kind::kFile, v2, 3 * 65536 + 17, true, true},
      {"directory", Kind::kDirectory, {}, 0, false, false},
      {"fifo", Kind::kFifo, {}, 0, false, false},
      {"above-limit", Kind::kSparse, v2, 0, true, false},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = plat::PlatformPath(Make(c));
    BYTE header[kFormFileHeaderSize] = {};
    EXPECT_EQ(OpenFormFile(path.c_str(), header) != 0, c.header_taken);
    if (c.header_taken) {
      // A version-1 header fills only 96 of the buffer's 224 bytes, so just the row's own header
      // length is compared.
      EXPECT_EQ(0, std::memcmp(header, c.header.data(), c.header.size()));
    }
    PageDataStore* store = CreateDataStore(0, PAGE_STORE_MEMORY);
    // The size is stored low byte first: 0xE0, 0x00 gives 224. Rows too short to hold the field
    // fall back to 224.
    const WORD header_size = c.header.size() >= 8 ? WORD(c.header[6] | c.header[7] << 8) : 224;
    // The body is read only after the header was taken; a directory or pipe
    // is refused by both opens.
    if (c.header_taken || c.kind == Kind::kDirectory || c.kind == Kind::kFifo) {
      // A file that ends right after its header counts as a failed load, as the header-only row
      // expects.
      EXPECT_EQ(LoadFormBody(path.c_str(), header_size, store) != 0, c.body_loaded);
    }
    if (c.body_loaded) {
      ASSERT_EQ(store->dwLength, c.body);
      std::vector<BYTE> stored(c.body);
      DWORD got = 0;
      ASSERT_TRUE(ReadDataStore(store, 0, stored.data(), DWORD(c.body), &got));
      EXPECT_EQ(stored, FormBody(c.body));
    }
    if (c.kind == Kind::kSparse) {
      EXPECT_EQ(store->dwLength, 0u) << "refused before reading";
    }
    DestroyDataStore(store);
  }
}

TEST_F(FormFileReader, ReadFullyGivesWhatTheFileHoldsWhenItEndsEarly) {
  const std::filesystem::path path = root_ / "short.vfo";
  WriteHostFile(path, Joined(FormHeader(2, 224), FormBody(1000)));
  const std::u16string name = plat::PlatformPath(path);
  HANDLE file = OpenFormFileForReading(name.c_str());
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::vector<BYTE> buffer(2000);
  DWORD got = 0;
  // The file holds 224 + 1000 = 1224 bytes. Reaching its end is still a success, so a caller that
  // needs the full 2000 must compare the count.
  ASSERT_TRUE(ReadFully(file, buffer.data(), 2000, &got));
  EXPECT_EQ(got, 1224u);
  CloseHandle(file);
}

}  // namespace
