// The page-scoped rules of the stream dumper on small hand-made jobs, each
// a job the independent interpreter stops at (or takes) for that reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <vx/pclxl_vocabulary.h>

#include "dump.h"
#include "pxl_render.h"

namespace {

using std::string;
using namespace std::string_literals;

// A job built by Job starts with this escape, repeats it after EndSession and ends with it. The
// strings from here on are constructed in the order they are defined and later ones are joined
// from earlier ones, so each must stay below the strings it uses.
const string kUel = "\x1B%-12345X";

string Op(uint8_t op) { return string(1, char(op)); }
// The tag 0xF8 and the attribute's id. In the stream an attribute follows the value it names, so
// the helpers below append it last.
string Attr(uint8_t id) { return "\xF8"s + char(id); }
string UByte(uint8_t value, uint8_t id) { return "\xC0"s + char(value) + Attr(id); }
// A byte array is the tag 0xC8, a uint16 count (tag 0xC1, low byte first) and the bytes: "Page"
// becomes C8 C1 04 00 and its four letters. The two count bytes limit `text` to 65535 bytes.
string Bytes(const string& text, uint8_t id) {
  return "\xC8\xC1"s + char(text.size() & 0xFF) + char(text.size() >> 8) + text + Attr(id);
}

// 58 02 is 0x0258, so both units are 600. The session and its data source are left open here; Job
// closes them after the operators under test.
const string kSession = "\xD1\x58\x02\x58\x02"s + Attr(xlattr::UnitsPerMeasure) + UByte(0, xlattr::Measure) +
                        Op(xlop::BeginSession) + UByte(0, xlattr::SourceType) + UByte(1, xlattr::DataOrg) +
                        Op(xlop::OpenDataSource);
// The rule test also searches for these exact bytes to count the pages of a job, so a page opened
// any other way would not be counted.
const string kBeginPage = UByte(0, xlattr::Orientation) + UByte(2, xlattr::MediaSize) + Op(xlop::BeginPage);
const string kEndPage = Op(xlop::EndPage);
// The s suffix keeps the zero byte of the uint16 100 (64 00); a plain literal would end there and
// shift everything that follows.
const string kFont = Bytes("Arial           ", xlattr::FontName) + "\xC1\x64\x00"s + Attr(xlattr::CharSize) + "\xC1\x75\x02"s +
                     Attr(xlattr::SymbolSet) + Op(xlop::SetFont);
const string kCursor = "\xD3\x58\x02\x84\x03"s + Attr(xlattr::Point) + Op(xlop::SetCursor);
// Sets a cursor but no font, so a case decides by placing kFont whether the Text operator is
// allowed.
const string kText = kCursor + Bytes("Page", xlattr::TextData) + Op(xlop::Text);
const string kTextPath = kCursor + Bytes("Page", xlattr::TextData) + Op(xlop::TextPath);
const string kGray = UByte(xlenum::eGray, xlattr::ColorSpace) + Op(xlop::SetColorSpace);
const string kRgb = UByte(xlenum::eRGB, xlattr::ColorSpace) + Op(xlop::SetColorSpace);
const string kGrayBrush = UByte(0, xlattr::GrayLevel) + Op(xlop::SetBrushSource);
const string kGrayPen = UByte(0, xlattr::GrayLevel) + Op(xlop::SetPenSource);
const string kRgbBrush = Bytes("\xFF\x00\x00"s, xlattr::RGBColor) + Op(xlop::SetBrushSource);
// The box runs from (100,100) to (1000,1000). It needs neither a font nor a colour space, which
// makes it a neutral body for the stream cases.
const string kRectangle = "\xE3\x64\x00\x64\x00\xE8\x03\xE8\x03"s + Attr(xlattr::BoundingBox) + Op(xlop::Rectangle);
const string kPush = Op(xlop::PushGS), kPop = Op(xlop::PopGS);

// A user stream `name` whose body (after its stream header) is `body`.
string DefineStream(const string& name, const string& body) {
  // The body gets a stream header of its own, 16 bytes long. With kRectangle, 12 bytes, the data
  // is 28 bytes.
  const string data = ") HP-PCL XL;2;1\n" + body;
  // A little-endian uint32 of which only the lowest byte is filled, 1C 00 00 00 for 28 bytes, so
  // the header and body together must stay under 256 bytes.
  const string length = string(1, char(data.size())) + "\0\0\0"s;
  // The length is written twice, as StreamDataLength and after the embedded data tag 0xFA. Both
  // come from the same string because the dumper reports a disagreement between them.
  return Bytes(name, xlattr::StreamName) + Op(xlop::BeginStream) + "\xC2" + length + Attr(xlattr::StreamDataLength) +
         Op(xlop::ReadStream) + "\xFA" + length + data + Op(xlop::EndStream);
}
string StreamOp(uint8_t op, const string& name) { return Bytes(name, xlattr::StreamName) + Op(op); }

// A whole job around the session's operators.
string Job(const string& operators) {
  // The operators land between OpenDataSource and CloseDataSource. The @PJL EOJ and the last exit
  // belong to the frame, since a whole job without them has faults of its own and would upset the
  // exact counts below.
  return kUel + "@PJL JOB\r\n@PJL ENTER LANGUAGE=PCLXL\r\n) HP-PCL XL;2;1;\n" + kSession + operators +
         Op(xlop::CloseDataSource) + Op(xlop::EndSession) + kUel + "@PJL EOJ\r\n" + kUel;
}
string Page(const string& operators) { return kBeginPage + operators + kEndPage; }

// One job and the verdict expected of it. The id becomes the test's name, so it must be unique and
// made of letters and digits.
struct RuleCase {
  const char* id;
  string operators;
  const char* problem;  // "" for a job that keeps the rules
};

class PageRulesTest : public ::testing::TestWithParam<RuleCase> {};

// A case with an empty problem must dump without faults and also render; the others must give
// exactly one fault with the expected text.
TEST_P(PageRulesTest, FlagsTheOperatorThatBreaksARule) {
  const xldump::DumpResult result = xldump::DumpStream(Job(GetParam().operators));
  const string problem = GetParam().problem;
  if (problem.empty()) {
    EXPECT_EQ(result.problems, 0) << result.text;
    size_t pages = 0;
    // Each hit moves the search past the whole BeginPage sequence, so FontOnEveryPage gives 2 and
    // GrayBrushInGray gives 1.
    for (size_t at = 0; (at = GetParam().operators.find(kBeginPage, at)) != string::npos; at += kBeginPage.size())
      ++pages;
    vx_test::ExpectRendersPages(Job(GetParam().operators), int(pages), GetParam().id);
    return;
  }
  // Exactly one, so a faulty case may break a single rule only, and one broken rule must not set
  // off further reports.
  EXPECT_EQ(result.problems, 1) << result.text;
  EXPECT_NE(result.text.find(problem), string::npos) << result.text;
}

// The cases come in near pairs that differ by one step. A font or colour space lasts until its
// page ends, or until the PopGS that matches a PushGS before it, while a font set by an executed
// stream stays in force. An RGBColor brush passes with no colour space set, but a GrayLevel brush
// does not. The RemoveStream cases try the operator inside a page and at three places outside one.
INSTANTIATE_TEST_SUITE_P(
    Jobs, PageRulesTest,
    ::testing::Values(
        RuleCase{"FontOnEveryPage", Page(kFont + kText) + Page(kFont + kText), ""},
        RuleCase{"FontOfTheFirstPageOnly", Page(kFont + kText) + Page(kText),
                 "Text with no SetFont earlier in the page"},
        RuleCase{"TextPathWithoutFont", Page(kTextPath), "TextPath with no SetFont earlier in the page"},
        RuleCase{"FontSetBeforePushGSStays", Page(kFont + kPush + kPop + kText), ""},
        RuleCase{"FontSetAfterPushGSGoesWithPopGS", Page(kPush + kFont + kPop + kText),
                 "Text with no SetFont earlier in the page"},
        RuleCase{"FontSetByAnExecutedStream",
                 DefineStream("F", kFont) + Page(StreamOp(xlop::ExecStream, "F") + kText), ""},
        RuleCase{"GrayBrushInGray", Page(kGray + kGrayBrush + kRectangle), ""},
        RuleCase{"RgbBrushInTheDefaultColourSpace", Page(kRgbBrush + kRectangle), ""},
        RuleCase{"GrayBrushWithTheColourSpaceOfTheLastPage", Page(kGray + kGrayBrush) + Page(kGrayBrush),
                 "SetBrushSource GrayLevel with no colour space set in the page"},
        RuleCase{"GrayPenInRgb", Page(kRgb + kGrayPen), "SetPenSource GrayLevel in the eRGB colour space"},
        RuleCase{"RgbBrushInGray", Page(kGray + kRgbBrush), "SetBrushSource RGBColor in the eGray colour space"},
        RuleCase{"ColourSpaceSetAfterPushGSGoesWithPopGS", Page(kPush + kGray + kPop + kGrayBrush),
                 "SetBrushSource GrayLevel with no colour space set in the page"},
        RuleCase{"RemoveStreamInsideAPage",
                 DefineStream("S", kRectangle) +
                     Page(StreamOp(xlop::ExecStream, "S") + StreamOp(xlop::RemoveStream, "S")),
                 ""},
        RuleCase{"RemoveStreamRightAfterItsDefinition",
                 DefineStream("S", kRectangle) + StreamOp(xlop::RemoveStream, "S") + Page(""),
                 "RemoveStream outside a page"},
        RuleCase{"RemoveStreamBetweenPages",
                 DefineStream("S", kRectangle) + Page(StreamOp(xlop::ExecStream, "S")) +
                     StreamOp(xlop::RemoveStream, "S") + Page(""),
                 "RemoveStream outside a page"},
        RuleCase{"RemoveStreamAfterTheLastPage",
                 DefineStream("S", kRectangle) + Page(StreamOp(xlop::ExecStream, "S")) +
                     StreamOp(xlop::RemoveStream, "S"),
                 "RemoveStream outside a page"},
        RuleCase{"SetFontBeforeThePage", kFont + Page(kFont + kText), "SetFont outside a page"},
        RuleCase{"RectangleBetweenPages", Page("") + kRectangle + Page(""), "Rectangle outside a page"},
        RuleCase{"EndPageWithoutAPage", Page("") + kEndPage, "EndPage outside a page"},
        RuleCase{"BeginPageInsideAPage", kBeginPage + kBeginPage + kEndPage, "BeginPage inside a page"}),
    [](const auto& info) { return string(info.param.id); });

// The problem line gives the offset of the operator that broke the rule.
TEST(PageRules, TheProblemNamesTheOperatorsOffset) {
  const string job = Job(Page(kFont + kText) + Page(kText));
  // The search runs from the end because the first page has a Text of its own, and the second,
  // which has no font, is the one at fault.
  const size_t text = job.rfind(char(xlop::Text));  // no byte after it is 0xA8
  char expected[48];
  // The offset is padded to eight hex digits as in the dump. The text takes 37 characters and its
  // terminator, within the 48 of the buffer.
  std::snprintf(expected, sizeof expected, "! at 0x%08zx: Text with no SetFont", text);
  const xldump::DumpResult result = xldump::DumpStream(job);
  EXPECT_NE(result.text.find(expected), string::npos) << result.text;
}

// A fragment (an encoder's output, a user stream's body) stands in a page
// the dumper does not see: the page rules are not applied to it.
TEST(PageRules, AFragmentIsNotHeldToThem) {
  // Text has no font before it, the gray brush has no colour space and RemoveStream stands outside
  // a page, so each of the three would break a page rule in a whole job.
  const string fragment = "\x1B%-12345X@PJL ENTER LANGUAGE=PCLXL\r\n) HP-PCL XL;2;1;\n" + kText + kGrayBrush +
                          StreamOp(xlop::RemoveStream, "S");
  const xldump::DumpResult result = xldump::DumpStream(fragment, xldump::Scope::kFragment);
  EXPECT_EQ(result.problems, 0) << result.text;
}

}  // namespace
