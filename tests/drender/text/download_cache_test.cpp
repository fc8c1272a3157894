// The download cache, one table of cases each on a fresh PDEV: eviction of
// the oldest of 201 fonts, names by font key, marks of codes sent, the cut
// of long names, a failed allocation, character and glyph-index text of one
// realisation, and the removal of every font at the job's end.
#include <functional>
#include <string>

#include <plat/engine_test.h>

#include "entry/pdev_state.h"
#include "font_stream.h"
#include "job/job_control.h"
#include "text/download_fonts.h"

namespace {

using namespace font_test;

// Each case drives the cache through this fixture, which owns one PDEV whose output is collected
// and one download list. Find passes a key, face and kind of font to the cache; Current reads the
// resulting entry from the list, and Removed parses the collected output for what was evicted. The
// cases are lambdas in a table, and the loop at the end gives each a new fixture, so marks,
// entries and output do not carry over between them. Within a case the order of calls matters,
// because evictions follow from the order in which keys were added.
class Cache {
 public:
  Cache() {
    pdev_.CollectOutput();
    EXPECT_TRUE(NewDownloadList(pdev_.get()));
  }
  // The destructor body runs before pdev_ is destroyed, so the list is freed while its PDEV still
  // exists.
  ~Cache() { FreeDownloadList(pdev_.get()); }
  PDEV* get() { return pdev_.get(); }
  DownloadCacheHead& list() { return pdev_->XLState.Downloads; }
  // TRUE means the font was already in the cache; FALSE tells the caller to download it, whether
  // it was just added or could not be recorded.
  BOOL Find(DWORD key, const char* face = "Face", BOOL glyph_index = FALSE, BOOL bitmap = FALSE) {
    return FindOrAddDownloadedFont(get(), face, 64, key, 0, glyph_index, bitmap);
  }
  std::string Current() {
    // kNoDownloadEntry is a marker and not an index, so it is tested before the array is read.
    if (list().nCurrentEntry == kNoDownloadEntry) return "";
    return list().pEntries[list().nCurrentEntry].szName;
  }
  // The names of the fonts removed since the last call.
  std::vector<std::string> Removed() {
    std::vector<std::string> names;
    for (const XLOp& op : ParseOps(pdev_.Take()))
      if (op.op == xlop::RemoveFont) names.push_back(op.Text(xlattr::FontName));
    return names;
  }

 private:
  TestPdev pdev_;
};

// Takes the place of the cache's allocator to make its next allocation fail.
void* NoMemory(SIZE_T) { return nullptr; }

struct CacheCase {
  const char* what;
  std::function<void(Cache&)> run;
};

const CacheCase kCases[] = {
    {"the 201st font removes the first, which a later use downloads again under its name",
     [](Cache& c) {
       // An ASSERT returns from the lambda alone, which is why every case returns void.
       for (DWORD key = 1; key <= 200; ++key) ASSERT_FALSE(c.Find(key));
       EXPECT_TRUE(c.Removed().empty());
       EXPECT_EQ(c.list().nEntries, 200);
       // Key 1 is used again just before the table overflows and is still the one removed: a hit
       // does not renew an entry, so eviction goes by the order of adding.
       EXPECT_TRUE(c.Find(1));
       EXPECT_FALSE(c.Find(201));
       EXPECT_EQ(c.Removed(), std::vector<std::string>{"BP00000001Face"});
       EXPECT_EQ(c.list().nEntries, 200);
       // Adding key 1 again needs a slot in the full table, and key 2 is now the oldest. Key 200
       // is untouched and is still found below.
       EXPECT_FALSE(c.Find(1));
       EXPECT_EQ(c.Current(), "BP00000001Face");
       EXPECT_EQ(c.Removed(), std::vector<std::string>{"BP00000002Face"});
       EXPECT_TRUE(c.Find(200));
     }},
    {"two realisations of one face (two keys) get two names",
     [](Cache& c) {
       EXPECT_FALSE(c.Find(7));
       const std::string first = c.Current();
       EXPECT_FALSE(c.Find(8));
       EXPECT_NE(c.Current(), first);
       EXPECT_EQ(first, "BP00000007Face");
       EXPECT_TRUE(c.Find(7));
       EXPECT_EQ(c.Current(), first);
     }},
    {"a code used twice is sent once; the first glyph sent with the header is not marked",
     [](Cache& c) {
       EXPECT_FALSE(c.Find(3));
       // The call both asks and marks: FALSE the first time means the glyph must be sent, TRUE
       // afterwards means it was. 0xFFFF below tests the highest 16-bit code.
       EXPECT_FALSE(MarkGlyphDownloaded(c.get(), nullptr, "", u'A'));
       EXPECT_TRUE(MarkGlyphDownloaded(c.get(), nullptr, "", u'A'));
       EXPECT_FALSE(MarkGlyphDownloaded(c.get(), nullptr, "", 0xFFFF));
       EXPECT_TRUE(MarkGlyphDownloaded(c.get(), nullptr, "", 0xFFFF));
       DWORD word = 0;  // code 0x41: bit 0x80000000 >> 1 of word 2
       // 0x41 is 65 = 2 * 32 + 1, hence word 2 and the second bit from the top. The words begin 9
       // bytes into the record, which is not a multiple of 4, so the value is copied out instead
       // of read through a DWORD pointer.
       std::memcpy(&word, static_cast<BYTE*>(c.list().pEntries[0].ppRecords[0]) + 9 + 2 * 4, 4);
       EXPECT_EQ(word, 0x40000000u);
       FONTOBJ* font = plat::CreateTestFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, 50);
       ULONG size = 0;
       const auto* image = static_cast<const BYTE*>(FONTOBJ_pvTrueTypeFontFile(font, &size));
       DownloadTrueTypeGlyph(c.get(), font, c.Current().c_str(), u' ', 0, TRUE, image, size, 0, FALSE);
       EXPECT_FALSE(MarkGlyphDownloaded(c.get(), font, "", u' '));
       DrvDestroyFont(font);
       plat::DeleteTestFont(font);
     }},
    {"a name is cut at 63 characters; faces that differ only after the cut share it",
     [](Cache& c) {
       const std::string longer(70, 'x');
       EXPECT_FALSE(c.Find(5, (longer + "1").c_str()));
       // The prefix and key take 10 characters, which leaves 53 of the face name; 63 and the
       // terminator fill a 64-byte buffer.
       EXPECT_EQ(c.Current(), "BP00000005" + std::string(53, 'x'));
       EXPECT_TRUE(c.Find(5, (longer + "2").c_str()));
       char name[64];
       // The key is printed as a signed decimal padded to eight places, so the minus sign uses one
       // of them and seven digits remain.
       BuildDownloadFontName(c.get(), DWORD(-5), 0, FALSE, "F", name);
       EXPECT_STREQ(name, "BP-0000005F");
     }},
    {"after a failed allocation nothing is current, so glyphs are sent again",
     [](Cache& c) {
       EXPECT_FALSE(c.Find(9));
       SetDownloadCacheAllocator(NoMemory);
       EXPECT_FALSE(c.Find(10));
       // The setter takes no PDEV, so its choice is not tied to this fixture. The lines between
       // the two calls use EXPECT, which does not return early, so this reset is reached.
       SetDownloadCacheAllocator(nullptr);
       EXPECT_EQ(c.list().nCurrentEntry, kNoDownloadEntry);
       EXPECT_EQ(c.list().nCurrentRecord, kNoDownloadEntry);
       EXPECT_EQ(c.list().nLastFoundEntry, kNoDownloadEntry);
       // With no current record there is nowhere to keep a mark, so both calls answer FALSE. The
       // glyph is then sent twice, which costs output but loses no text.
       EXPECT_FALSE(MarkGlyphDownloaded(c.get(), nullptr, "", u'A'));
       EXPECT_FALSE(MarkGlyphDownloaded(c.get(), nullptr, "", u'A'));
       EXPECT_FALSE(c.Find(10));
       EXPECT_EQ(c.Current(), "BP00000010Face");
     }},
    {"character and glyph-index text of one realisation are two fonts under two names",
     [](Cache& c) {
       EXPECT_FALSE(c.Find(11, "Face", FALSE));
       const std::string characters = c.Current();
       // Same key and face as before; only the glyph-index flag differs, and it changes the prefix
       // from BP to BG. The two kinds need separate fonts because their codes mean different
       // things.
       EXPECT_FALSE(c.Find(11, "Face", TRUE));
       EXPECT_EQ(c.Current(), "BG00000011Face");
       EXPECT_EQ(characters, "BP00000011Face");
       EXPECT_TRUE(c.Find(11, "Face", FALSE));
       EXPECT_EQ(c.Current(), characters);
       EXPECT_TRUE(c.Find(11, "Face", TRUE));
     }},
    {"a bitmap font of a known name and a new key is a further record of its entry",
     [](Cache& c) {
       EXPECT_FALSE(c.Find(12, "Face", FALSE, TRUE));
       EXPECT_TRUE(c.Find(12, "Face", FALSE, TRUE));
       EXPECT_EQ(c.list().nEntries, 1);
       EXPECT_EQ(c.list().pEntries[0].nRecords, 1);
     }},
    {"the job's end removes every font, past the first 20 too, and empties the cache",
     [](Cache& c) {
       for (DWORD key = 1; key <= 25; ++key) c.Find(key);
       // These two fields are given nonzero values first, so that the checks for zero below prove
       // a reset.
       c.list().szLastFontName[0] = 'x';
       c.get()->XLState.fCharScaleX = 2;
       RemoveDownloadedFonts(c.get());
       const std::vector<std::string> removed = c.Removed();
       // Fatal on a mismatch, because the next line reads index 24.
       ASSERT_EQ(removed.size(), 25u);
       EXPECT_EQ(removed[24], "BP00000025Face");
       EXPECT_EQ(c.list().nEntries, 0);
       EXPECT_EQ(c.list().nNextEntry, 0);
       EXPECT_EQ(c.list().nCurrentEntry, kNoDownloadEntry);
       EXPECT_EQ(c.list().nCurrentRecord, kNoDownloadEntry);
       EXPECT_EQ(c.list().szLastFontName[0], 0);
       EXPECT_EQ(c.get()->XLState.fCharScaleX, 0.0f);
       EXPECT_FALSE(MarkGlyphDownloaded(c.get(), nullptr, "", u'A'));
       // The emptied cache still accepts fonts, and it has forgotten key 1.
       EXPECT_FALSE(c.Find(1));
     }},
};

TEST(DownloadCache, Cases) {
  for (const CacheCase& k : kCases) {
    SCOPED_TRACE(k.what);
    Cache cache;
    k.run(cache);
  }
}

// NewDownloadList is not called here, so the lookup and the marking must cope with a list that has
// no entries. The second mark is FALSE as well, since the first had nowhere to be stored.
TEST(DownloadCache, WithoutAnEntryArrayNothingIsFoundOrMarked) {
  TestPdev pdev;
  EXPECT_FALSE(FindOrAddDownloadedFont(pdev.get(), "Face", 64, 1, 0, FALSE, FALSE));
  EXPECT_FALSE(MarkGlyphDownloaded(pdev.get(), nullptr, "", u'A'));
  EXPECT_FALSE(MarkGlyphDownloaded(pdev.get(), nullptr, "", u'A'));
}

}  // namespace
