// The settings text engine: what a text parses into and writes back as, the
// lookup and update rules, quoted texts and integers, and files on disk
// (checked against iconv), including the hostile ones.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/win.h>

#include <dproc/setting_file.h>

#include "fnv_colliding_keys.h"
#include "run_tool.h"
#include "settings_text_support.h"

namespace {

using namespace vx::dproc;
using settingstest::Describe;
using settingstest::Parse;
using settingstest::Text;

// In parsed, [x] is a section, K(key|value) a key line, C a comment and E a line without a key. A
// leading [] is the nameless section that holds lines before the first header; it has no header
// line when written.
struct ParseCase {
  const char* id;
  std::u16string input;
  std::string parsed;
  std::u16string written;
};

TEST(SettingFileParse, LinesSectionsAndTextWrittenBack) {
  // Both names are longer than the limits tested at the end of the table, 255 characters for a
  // section and 1023 for a key.
  const std::u16string long_name(300, u'n');
  const std::u16string long_key(1100, u'k');
  // Only CR LF ends a line, so in "[A]\nk=1" all that follows the bracket is trailing text and is
  // dropped. Key lines are written back with their own spacing, and the last line gains a CR LF.
  // An empty line goes in front of a header that follows a key or another header, but not after a
  // comment or at the top.
  const ParseCase cases[] = {
      {"blanks inside the brackets stay", u"[ Main ]\r\nk=v", "[ Main ] K(k|v)", u"[ Main ]\r\nk=v\r\n"},
      {"text after the header is dropped", u"  [Main] trailing\r\nk=1\r\n", "[Main] K(k|1)", u"[Main]\r\nk=1\r\n"},
      {"[] and [Main are key lines", u"[]\r\n[Main\r\n", "[] K([]|) K([Main|)", u"[]\r\n[Main\r\n"},
      {"lines before the first header", u"; top\r\nx=1\r\n[S]\r\ny=2\r\n", "[] C K(x|1) [S] K(y|2)",
       u"; top\r\nx=1\r\n\r\n[S]\r\ny=2\r\n"},
      {"LF alone is one line", u"[A]\nk=1\nj=2\n", "[A]", u"[A]\r\n"},
      {"LF alone without a header", u"k=1\nj=2", "[] K(k|1\nj=2)", u"k=1\nj=2\r\n"},
      {"a=b=c", u"a=b=c", "[] K(a|b=c)", u"a=b=c\r\n"},
      {"key and value trimmed, text kept", u" a = b ", "[] K(a|b)", u" a = b \r\n"},
      {"a key alone", u"a", "[] K(a|)", u"a\r\n"},
      {"=x has an empty key", u"=x", "[] E", u"=x\r\n"},
      {"blanks only are a key", u"   ", "[] K(   |)", u"   \r\n"},
      {"an empty line between two", u"a=1\r\n\r\nb=2", "[] K(a|1) E K(b|2)", u"a=1\r\n\r\nb=2\r\n"},
      {"a lone CR is a character", u"a=1\rb=2\r\n", "[] K(a|1\rb=2)", u"a=1\rb=2\r\n"},
      {"a CR at the very end", u"a=1\r", "[] K(a|1\r)", u"a=1\r\r\n"},
      {"a comment after blanks, with =", u"  ; c=1\r\n", "[] C", u"  ; c=1\r\n"},
      {"semicolon inside a value", u"a=b;c", "[] K(a|b;c)", u"a=b;c\r\n"},
      {"duplicate keys and sections kept", u"[S]\r\nk=1\r\nk=2\r\n[S]\r\nk=3",
       "[S] K(k|1) K(k|2) [S] K(k|3)", u"[S]\r\nk=1\r\nk=2\r\n\r\n[S]\r\nk=3\r\n"},
      {"no empty line after a comment", u"[A]\r\n;c\r\n[B]\r\nk=1\r\n", "[A] C [B] K(k|1)",
       u"[A]\r\n;c\r\n[B]\r\nk=1\r\n"},
      {"an empty section after keys", u"[A]\r\nk=1\r\n[B]\r\n[C]\r\nj=2", "[A] K(k|1) [B] [C] K(j|2)",
       u"[A]\r\nk=1\r\n\r\n[B]\r\n\r\n[C]\r\nj=2\r\n"},
      {"a section name is cut to 255", u"[" + long_name + u"]", "[" + std::string(255, 'n') + "]",
       u"[" + long_name.substr(0, 255) + u"]\r\n"},
      {"a key is cut to 1023, the text is not", long_key + u"=v",
       "[] K(" + std::string(1023, 'k') + "|v)", long_key + u"=v\r\n"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.id);
    settingstest::Document document = Parse(c.input);
    ASSERT_NE(document, nullptr);
    // Checked apart from the written text, because the two may differ: a key cut to 1023
    // characters is still written in full.
    EXPECT_EQ(Describe(document.get()), c.parsed);
    EXPECT_EQ(Text(document.get()), c.written);
  }
}

TEST(SettingFileParse, RefusesNoText) {
  SetLastError(0);
  EXPECT_EQ(SettingFile_Parse(nullptr, 4), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  // Cleared again, or the code left by the first refusal would satisfy the second check.
  SetLastError(0);
  EXPECT_EQ(SettingFile_Parse(u"a=1", 0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

// Three outcomes stay apart: the value, the fallback "-" when nothing was found, and "<failed>"
// when the call itself refused. Values longer than 63 characters come back cut.
std::u16string Raw(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCWSTR fallback = u"-") {
  WCHAR buffer[64];
  if (!SettingFile_GetRaw(document, section, key, fallback, buffer, 64)) return u"<failed>";
  return buffer;
}

TEST(SettingFileLookup, FirstSectionFirstKeyCaseCounts) {
  // The repeated k, the line with an empty key, the second [S] and the lower-case [s] each set up
  // one of the lookups below.
  settingstest::Document document =
      Parse(u"[S]\r\nModel=upper\r\nk=1\r\nk=2\r\n=x\r\nempty=\r\n[S]\r\nlater=3\r\n[s]\r\nk=9");
  ASSERT_NE(document, nullptr);
  SettingFile* d = document.get();
  EXPECT_EQ(Raw(d, u"S", u"Model"), u"upper");
  EXPECT_EQ(Raw(d, u"S", u"model"), u"-");
  EXPECT_EQ(Raw(d, u"S", u"k"), u"1");
  EXPECT_EQ(Raw(d, u"S", u"later"), u"-");  // only the first [S] is searched
  EXPECT_EQ(Raw(d, u"s", u"k"), u"9");
  EXPECT_EQ(Raw(d, u"S", u"empty"), u"-");  // an empty value gives the default
  // A null fallback is accepted here, where the key has a value.
  EXPECT_EQ(Raw(d, u"S", u"k", nullptr), u"1");

  // Room for two characters and the terminator. The raw value is cut to "up" and the call still
  // succeeds, so a caller gets no sign of the cut.
  WCHAR small[3];
  EXPECT_TRUE(SettingFile_GetRaw(d, u"S", u"Model", u"", small, 3));
  EXPECT_EQ(std::u16string(small), u"up");
  // An empty or null section, an empty or null key and a capacity of 0 are caller errors; they
  // fail instead of giving the default.
  for (auto [section, key, capacity] : {std::tuple<LPCWSTR, LPCWSTR, DWORD>{u"", u"k", 8}, {u"S", u"", 8},
                                        {nullptr, u"k", 8}, {u"S", nullptr, 8}, {u"S", u"k", 0}}) {
    WCHAR buffer[8];
    SetLastError(0);
    EXPECT_FALSE(SettingFile_GetRaw(d, section, key, u"", buffer, capacity));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
}

TEST(SettingFileLookup, SetKeepsPositionAppendsAndRefusesEmpty) {
  settingstest::Document document = Parse(u"[S]\r\nk=1\r\nj=2\r\nk=3\r\n[T]\r\nx=1");
  ASSERT_NE(document, nullptr);
  SettingFile* d = document.get();
  ASSERT_EQ(Raw(d, u"S", u"j"), u"2");  // the index exists from here on
  // k has two lines and only the first changes, which is also the one a lookup finds. A new key
  // goes to the end of its section, and a new section to the end of the document.
  EXPECT_TRUE(SettingFile_SetRaw(d, u"S", u"k", u"new"));
  EXPECT_TRUE(SettingFile_SetRaw(d, u"S", u"added", u"a"));
  EXPECT_TRUE(SettingFile_SetRaw(d, u"Missing", u"m", u"1"));
  EXPECT_EQ(Describe(d), "[S] K(k|new) K(j|2) K(k|3) K(added|a) [T] K(x|1) [Missing] K(m|1)");
  // These lookups run on the index built before the changes, so they show that setting keeps it in
  // step with the lists.
  EXPECT_EQ(Raw(d, u"S", u"k"), u"new");
  EXPECT_EQ(Raw(d, u"S", u"added"), u"a");
  EXPECT_EQ(Raw(d, u"Missing", u"m"), u"1");
  // An empty raw value is refused, as a lookup could not tell it from a missing key. An empty text
  // can still be stored through SettingFile_SetString, which writes two quotes.
  for (auto [section, key, value] : {std::tuple<LPCWSTR, LPCWSTR, LPCWSTR>{u"S", u"k", u""}, {u"", u"k", u"1"},
                                     {u"S", u"", u"1"}, {u"S", u"k", nullptr}}) {
    SetLastError(0);
    EXPECT_FALSE(SettingFile_SetRaw(d, section, key, value));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
  // The refused calls must not have touched the value set earlier.
  EXPECT_EQ(Raw(d, u"S", u"k"), u"new");
}

TEST(SettingFileLookup, ManyKeysOfASetDocumentReadBackInOrder) {
  settingstest::Document document(SettingFile_Create());
  ASSERT_NE(document, nullptr);
  for (LONG i = 0; i < 2000; ++i) {
    // The letter comes from i % 26 and the number of x's from i / 26 + 1, so no two keys are
    // equal: 0 gives "keyax" and 27 gives "keybxx".
    const std::u16string key = u"key" + std::u16string(1, char16_t(u'a' + i % 26)) + std::u16string(i / 26 + 1, u'x');
    // Even numbers go to one section and odd ones to the other, so the two grow in turn and every
    // new key lands in a section that is not the one used just before.
    ASSERT_TRUE(SettingFile_SetInt(document.get(), i % 2 ? u"Odd" : u"Even", key.c_str(), i));
  }
  for (LONG i = 0; i < 2000; ++i) {
    const std::u16string key = u"key" + std::u16string(1, char16_t(u'a' + i % 26)) + std::u16string(i / 26 + 1, u'x');
    LONG value = -1;
    ASSERT_TRUE(SettingFile_GetInt(document.get(), i % 2 ? u"Odd" : u"Even", key.c_str(), &value));
    ASSERT_EQ(value, i);
  }
  // Number 0 was set first and is even. "Odd" would have a length of 3.
  EXPECT_EQ(document->pFirst->cchName, 4u);  // "Even" first: sections in the order of their first set
}

// The platform's random source fails while one lives.
struct FailingRandomSource {
  // Tied to a lifetime so that the source works again even when a failed ASSERT leaves the test
  // early. The destructor switches it on without looking at the earlier state, so two of these
  // must not overlap.
  FailingRandomSource() { plat::FailRandomSourceForTesting(true); }
  ~FailingRandomSource() { plat::FailRandomSourceForTesting(false); }
};

// Widens digit by digit, which is enough because decimal digits and the sign have the same codes
// in UTF-16.
std::u16string Number(size_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// 4,096 keys of one FNV-1a hash in [Many]: the first 3,000 parsed, with a
// later line of every seventh, the rest but the last set once the index
// exists (so it grows), and every third again in [Other]. Each key answers
// with its first line in its own section, and the last one is missing from
// [Many]; through the index and, while the random source fails and no index
// can be keyed, through the lists.
TEST(SettingFileLookup, KeysOfOneFnvHashAnswerWithTheirFirstLine) {
  const std::vector<std::u16string> keys = vx_test::FnvCollidingKeys(12);
  // The keys must be distinct, or a first line could belong to another key, and must share one
  // hash, or the test would not exercise collisions at all.
  ASSERT_EQ(std::set<std::u16string>(keys.begin(), keys.end()).size(), 4096u);
  for (const std::u16string& key : keys) ASSERT_EQ(vx_test::Fnv1a(key), vx_test::Fnv1a(keys[0]));
  constexpr size_t kParsed = 3000;
  std::u16string text = u"[Many]\r\n";
  for (size_t i = 0; i < kParsed; ++i) text += keys[i] + u"=" + Number(i) + u"\r\n";
  // These come after every first line, so no lookup in [Many] may ever answer "later".
  for (size_t i = 0; i < kParsed; i += 7) text += keys[i] + u"=later\r\n";
  text += u"[Other]\r\n";
  // Every third index includes 4095, the key that stays out of [Many]. Looking it up there must
  // give the fallback even though [Other] has it under the same hash.
  for (size_t i = 0; i < keys.size(); i += 3) text += keys[i] + u"=other\r\n";
  for (const bool source_fails : {false, true}) {
    SCOPED_TRACE(source_fails ? "lists" : "index");
    // Declared before the document so that the source fails from parsing to the last lookup, and
    // ends with each round of the loop.
    std::optional<FailingRandomSource> failing;
    if (source_fails) failing.emplace();
    settingstest::Document document = Parse(text);
    ASSERT_NE(document, nullptr);
    SettingFile* d = document.get();
    // The first lookup comes before any change, so the keys set below are added to an index that
    // already exists.
    ASSERT_EQ(Raw(d, u"Many", keys[0].c_str()), u"0");
    const size_t missing = keys.size() - 1;
    // Adds keys 3000 to 4094, which is 1095 more lines than were parsed.
    for (size_t i = kParsed; i < missing; ++i)
      ASSERT_TRUE(SettingFile_SetRaw(d, u"Many", keys[i].c_str(), Number(i).c_str()));
    // Key 7 has two lines in [Many], "7" and "later". The new value must replace the first, or the
    // lookup below would still answer "7".
    ASSERT_TRUE(SettingFile_SetRaw(d, u"Many", keys[7].c_str(), u"set"));
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::u16string many = i == missing ? u"-" : i == 7 ? u"set" : Number(i);
      ASSERT_EQ(Raw(d, u"Many", keys[i].c_str()), many) << i;
      ASSERT_EQ(Raw(d, u"Other", keys[i].c_str()), i % 3 == 0 ? u"other" : u"-") << i;
    }
  }
}

TEST(SettingFileStrings, EscapesWrittenAndReadBack) {
  settingstest::Document document(SettingFile_Create());
  SettingFile* d = document.get();
  const std::u16string text = u"C:\\dir \"quoted\" it's\r\nnext";
  // Holds each character that is escaped: backslash, double quote, apostrophe, CR and LF. Line
  // ends have to be escaped because a raw CR LF would end the key line.
  ASSERT_TRUE(SettingFile_SetString(d, u"S", u"t", text.c_str()));
  ASSERT_TRUE(SettingFile_SetString(d, u"S", u"empty", u""));
  EXPECT_EQ(Text(d), u"[S]\r\nt=\"C:\\\\dir \\\"quoted\\\" it\\'s\\r\\nnext\"\r\nempty=\"\"\r\n");
  WCHAR buffer[64] = u"unchanged";
  ASSERT_TRUE(SettingFile_GetString(d, u"S", u"t", buffer, 64));
  EXPECT_EQ(std::u16string(buffer), text);
  // The buffer still holds the long text, so reading the stored pair of quotes must clear it.
  ASSERT_TRUE(SettingFile_GetString(d, u"S", u"empty", buffer, 64));
  EXPECT_EQ(std::u16string(buffer), u"");
}

TEST(SettingFileStrings, ReadingRawValues) {
  struct Case {
    const char* id;
    std::u16string line;  // in section [S]; the key read is "k"
    std::u16string read;
    // Counts the terminator: 4 leaves room for "abc".
    DWORD capacity;
  };
  // No value at all leaves the buffer as it was, while a quote, even a single one, means a text
  // and clears it. A closing quote is removed only if there is a leading one. In "a\qb" the
  // backslash and the q both go, which leaves "ab".
  const Case cases[] = {
      {"missing key leaves the buffer", u"other=1", u"keep", 16},
      {"nothing after = leaves the buffer", u"k=", u"keep", 16},
      {"two quotes clear it", u"k=\"\"", u"", 16},
      {"one quote clears it", u"k=\"", u"", 16},
      {"no quotes taken whole", u"k=abc", u"abc", 16},
      {"trailing quote without a leading one stays", u"k=abc\"", u"abc\"", 16},
      {"leading quote without a closing one", u"k=\"abc", u"abc", 16},
      {"an unknown escape drops both", u"k=\"a\\qb\"", u"ab", 16},
      {"a backslash at the very end is dropped", u"k=\"ab\\", u"ab", 16},
      {"cut to capacity - 1", u"k=\"abcdef\"", u"abc", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    settingstest::Document document = Parse(u"[S]\r\n" + c.line);
    WCHAR buffer[16] = u"keep";
    // The call succeeds in every case, including the missing key and the cut text, so a caller has
    // to look at the buffer to learn what happened.
    ASSERT_TRUE(SettingFile_GetString(document.get(), u"S", u"k", buffer, c.capacity));
    EXPECT_EQ(std::u16string(buffer), c.read);
  }
}

TEST(SettingFileStrings, AnsiTextsThroughTheCodePage) {
  // Set before anything is converted, since both directions use the current code page; the test
  // puts 1252 back at its end.
  plat::SetAnsiCodePage(932);
  settingstest::Document document(SettingFile_Create());
  const char shift_jis[] = "\x93\xfa\x96\x7b";  // two kanji
  ASSERT_TRUE(SettingFile_SetStringA(document.get(), u"S", u"a", shift_jis));
  EXPECT_EQ(Text(document.get()), u"[S]\r\na=\"日本\"\r\n");
  char buffer[8] = "xxxxxxx";
  ASSERT_TRUE(SettingFile_GetStringA(document.get(), u"S", u"a", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, shift_jis);
  char small[4] = "xxx";  // four bytes and the terminator do not fit
  SetLastError(0);
  EXPECT_FALSE(SettingFile_GetStringA(document.get(), u"S", u"a", small, sizeof small));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  // Unlike the wide reading, which cuts a long text, this one fails and clears the buffer, so half
  // of a two-byte character never comes back.
  EXPECT_EQ(std::string(small, 4), std::string(4, '\0'));
  // The buffer still holds the two kanji. A missing key empties it here, where
  // SettingFile_GetString would leave it unchanged.
  ASSERT_TRUE(SettingFile_GetStringA(document.get(), u"S", u"missing", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");
  plat::SetAnsiCodePage(1252);
}

TEST(SettingFileIntegers, WrittenSignedReadAsWtoi) {
  settingstest::Document document(SettingFile_Create());
  ASSERT_TRUE(SettingFile_SetInt(document.get(), u"S", u"n", -5));
  ASSERT_TRUE(SettingFile_SetInt(document.get(), u"S", u"min", INT_MIN));
  EXPECT_EQ(Text(document.get()), u"[S]\r\nn=-5\r\nmin=-2147483648\r\n");
  struct Case {
    std::u16string value;
    LONG read;
  };
  // Reading stops at the first character that is not a digit, and no digits give 0. Numbers out of
  // range stop at the limit and do not wrap: 99999999999 becomes 2147483647.
  const Case cases[] = {{u"12abc", 12}, {u"abc", 0}, {u"", 0},        {u"+7", 7},
                        {u"-0", 0},     {u"2147483647", INT_MAX},     {u"99999999999", INT_MAX},
                        {u"-99999999999", INT_MIN}};
  for (const Case& c : cases) {
    settingstest::Document d = Parse(u"[S]\r\nk=" + c.value);
    // Starts at -1, which no case expects, so a 0 must have been written by the call.
    LONG value = -1;
    ASSERT_TRUE(SettingFile_GetInt(d.get(), u"S", u"k", &value));
    EXPECT_EQ(value, c.read) << settingstest::Utf8(c.value);
  }
  LONG missing = -1;
  ASSERT_TRUE(SettingFile_GetInt(document.get(), u"S", u"none", &missing));
  EXPECT_EQ(missing, 0);
}

// ---- Files ----------------------------------------------------------------------

TEST(SettingFileFiles, UnchangedFileComesBackButForTheAddedEmptyLine) {
  // [B] follows a key and gains an empty line above it; [C] follows a comment and does not.
  // Nothing else in the file may change.
  const std::string body = "[A]\r\nk=1\r\n[B]\r\n; comment\r\n[C]\r\nx=\"y\"\r\n";
  const auto in = settingstest::TempFile("unchanged.vsf"), out = settingstest::TempFile("unchanged-out.vsf");
  settingstest::WriteBytes(in, "\xEF\xBB\xBF" + body);
  settingstest::Document document(SettingFile_Load(settingstest::PlatformPath(in).c_str()));
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(SettingFile_Save(document.get(), settingstest::PlatformPath(out).c_str()));
  EXPECT_EQ(settingstest::ReadBytes(out), "\xEF\xBB\xBF[A]\r\nk=1\r\n\r\n[B]\r\n; comment\r\n[C]\r\nx=\"y\"\r\n");
}

TEST(SettingFileFiles, JapaneseTextsSaveAsIconvReadsThem) {
  // Three UTF-8 bytes for each UTF-16 unit: the file is far more than twice
  // the text's length.
  std::u16string name, comment;
  // 31 kana and 255 kanji make 286 units, which take 572 bytes in UTF-16 and 858 in UTF-8. The
  // kanji repeat after 40.
  for (int i = 0; i < 31; ++i) name += char16_t(u'あ' + i);
  for (int i = 0; i < 255; ++i) comment += char16_t(u'漢' + i % 40);
  settingstest::Document document(SettingFile_Create());
  ASSERT_TRUE(SettingFile_SetString(document.get(), u"EasySetName", u"name", name.c_str()));
  ASSERT_TRUE(SettingFile_SetString(document.get(), u"EasySetName", u"comment", comment.c_str()));
  const auto path = settingstest::TempFile("japanese.vsf");
  ASSERT_TRUE(SettingFile_Save(document.get(), settingstest::PlatformPath(path).c_str()));

  const std::string bytes = settingstest::ReadBytes(path);
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const vx_test::ToolRun iconv = vx_test::RunTool("iconv -f UTF-8 -t UTF-16LE", bytes.substr(3));
  ASSERT_EQ(iconv.status, 0) << iconv.err;
  const std::u16string text = Text(document.get());
  // An independent converter has to arrive at the same units, so an error made alike in saving and
  // loading cannot hide.
  EXPECT_EQ(iconv.out, std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));

  settingstest::Document loaded(SettingFile_Load(settingstest::PlatformPath(path).c_str()));
  ASSERT_NE(loaded, nullptr);
  // 255 characters and the terminator fill this exactly; a smaller buffer would cut the comment.
  WCHAR read[256] = {};
  ASSERT_TRUE(SettingFile_GetString(loaded.get(), u"EasySetName", u"comment", read, 256));
  EXPECT_EQ(std::u16string(read), comment);
}

TEST(SettingFileFiles, AnEmptyDocumentLeavesTheFileAlone) {
  settingstest::Document document(SettingFile_Create());
  // Starts at 7 so that the 0 below must have been stored by the call.
  DWORD bytes = 7;
  LPWSTR text = SettingFile_ToText(document.get(), &bytes);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(bytes, 0u);
  // Even an empty text is an allocated block that the caller has to free.
  GlobalFree(text);
  const auto path = settingstest::TempFile("kept.vsf");
  settingstest::WriteBytes(path, "old");
  SetLastError(0);
  // The refusal has to come before the file is opened for writing, or the old contents would be
  // gone.
  EXPECT_FALSE(SettingFile_Save(document.get(), settingstest::PlatformPath(path).c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(settingstest::ReadBytes(path), "old");
}

TEST(SettingFileFiles, HostileFiles) {
  struct Case {
    const char* id;
    std::string bytes;
    DWORD error;          // 0: the file loads
    std::string parsed;   // when it loads
  };
  // Texts with a zero inside need their length spelled out, or the string would end there: "[A]",
  // CR LF, "k=1", the zero and "j=2" make 12 bytes. A sequence cut short loads as one U+FFFD, and
  // a header cut short becomes a key line.
  const Case cases[] = {
      {"empty", "", ERROR_INVALID_PARAMETER, ""},
      {"only the byte-order mark", "\xEF\xBB\xBF", ERROR_INVALID_PARAMETER, ""},
      {"a zero first", std::string("\0[A]", 4), ERROR_INVALID_PARAMETER, ""},
      {"text up to the first zero", std::string("[A]\r\nk=1\0j=2", 12), 0, "[A] K(k|1)"},
      {"no byte-order mark", "[A]\r\nk=1", 0, "[A] K(k|1)"},
      {"cut inside a UTF-8 sequence", "\xEF\xBB\xBF[A]\r\nk=\xE6\x97", 0, "[A] K(k|\xEF\xBF\xBD)"},
      {"cut inside a section header", "\xEF\xBB\xBF[OEMD", 0, "[] K([OEMD|)"},
      {"two bytes", "k=", 0, "[] K(k|)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto path = settingstest::TempFile("hostile.vsf");
    settingstest::WriteBytes(path, c.bytes);
    // Cleared for each case, since several expect the same code and one left over would pass.
    SetLastError(0);
    settingstest::Document document(SettingFile_Load(settingstest::PlatformPath(path).c_str()));
    if (c.error != 0) {
      EXPECT_EQ(document, nullptr);
      EXPECT_EQ(GetLastError(), c.error);
    } else {
      ASSERT_NE(document, nullptr);
      EXPECT_EQ(Describe(document.get()), c.parsed);
    }
  }
}

TEST(SettingFileFiles, MissingAndOversizedFiles) {
  SetLastError(0);
  EXPECT_EQ(SettingFile_Load(u""), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  // The last error still holds the code of the empty path, which is a different one, so the next
  // check cannot pass by accident.
  EXPECT_EQ(SettingFile_Load(settingstest::PlatformPath(settingstest::TempFile("none.vsf")).c_str()), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

  const auto path = settingstest::TempFile("large.vsf");
  // Clears away a file left by an earlier run before the small one is written and stretched.
  std::filesystem::remove(path);
  settingstest::WriteBytes(path, "[A]\r\nk=1\r\n");
  // The ten bytes written stay at the front and the rest reads as zeros. kSettingFileMaxBytes has
  // to stay below these 17 MiB for the refusal to be tested.
  std::filesystem::resize_file(path, (17u << 20));  // sparse: refused by its size alone
  SetLastError(0);
  EXPECT_EQ(SettingFile_Load(settingstest::PlatformPath(path).c_str()), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_TOO_LARGE));
  // The limit itself is allowed: a file of exactly this size loads, and only a larger one is
  // refused.
  std::filesystem::resize_file(path, kSettingFileMaxBytes);  // the largest that is read
  settingstest::Document document(SettingFile_Load(settingstest::PlatformPath(path).c_str()));
  ASSERT_NE(document, nullptr);  // the text ends at the first zero
  EXPECT_EQ(Describe(document.get()), "[A] K(k|1)");
  std::filesystem::remove(path);
}

}  // namespace
