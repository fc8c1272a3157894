// The stream dumper on hand-written streams: a whole well-formed job, then
// one malformed stream per kind of fault.
#include <gtest/gtest.h>

#include <string>

#include "dump.h"

namespace {

using std::string;
using namespace std::string_literals;

const string kUel = "\x1B%-12345X";
const string kEnter = "@PJL ENTER LANGUAGE=PCLXL\r\n";
// The leading ")" selects the little-endian binding, and "(" the big-endian one. The body starts
// right after the line end, so the line end is part of the header.
const string kHeader = ") HP-PCL XL;2;1;hand written\n";

// A PCL XL body after the PJL lines and the stream header.
string Job(const string& body) { return kUel + "@PJL JOB NAME=\"t\"\r\n" + kEnter + kHeader + body; }

bool Contains(const string& text, const string& part) { return text.find(part) != string::npos; }

// Checks the dump text as a whole, so a change to the spacing, the offsets or the way a value is
// shown fails here first.
TEST(XlDumpTest, AWellFormedJobDumpsLineByLine) {
  // Values and their attributes come before the operator they belong to. The s suffix at the end
  // covers all the joined literals and keeps their zero bytes. Where a letter such as A or F
  // follows a hex escape the literal is split, because the escape would otherwise take the letter
  // as another hex digit.
  const string body =
      "\xD1\x58\x02\x58\x02\xF8\x89"  // UnitsPerMeasure uint16_xy(600,600)
      "\xC0\x00\xF8\x86"              // Measure ubyte(0)
      "\xC0\x02\xF8\x8F"              // ErrorReport ubyte(2)
      "\x41"                          // BeginSession
      "\xC0\x00\xF8\x88\xC0\x01\xF8\x82\x48"  // OpenDataSource
      "\xC0\x00\xF8\x28\xC0\x02\xF8\x25\x43"  // BeginPage Orientation, MediaSize
      "\xC8\xC1\x03\x00"
      "ABC\xF8\x8B\x5F"                       // RemoveStream StreamName "ABC"
      "\xC1\x00\x00\xF8\x6D\xC1\x01\x00\xF8\x63\xC0\x00\xF8\x65\xB1\xFB\x03\x01\x02\x03"  // ReadImage + 3 bytes
      "\xC8\xC1\x01\x00" "F\xF8\xA8\xC1\x0C\x00\xF8\xA6\xC1\x75\x02\xF8\xAA\x6F"  // SetFont
      "\xCB\xC1\x02\x00\xFF\xFF\x02\x00\xF8\xAF"  // XSpacingData sint16_array
      "\xC9\xC1\x01\x00\x41\x00\xF8\xAB\xA8"       // TextData uint16_array, Text
      "\xC1\x01\x00\xF8\x31\x44"                  // EndPage PageCopies
      "\x49\x42"s;                                 // CloseDataSource EndSession
  // Job opens with @PJL JOB, so the trailer needs the matching @PJL EOJ, and the stream must end
  // with the exit for the dump to have no problems.
  const string stream = Job(body) + kUel + "@PJL EOJ\r\n" + kUel;
  const xldump::DumpResult result = xldump::DumpStream(stream);
  EXPECT_EQ(result.problems, 0) << result.text;
  EXPECT_EQ(result.operators, 10);
  // Offsets count from the start of the stream: the PJL lines and the
  // stream header take 0x54 bytes.
  ASSERT_EQ(Job("").size(), 0x54u);
  // The offset on a line is that of the operator's own byte, not of its first attribute.
  // BeginSession has 15 bytes of attributes before it, so it stands at 0x54 + 0x0F = 0x63. Values
  // are decoded by their tag: FF FF in a sint16 array reads -1, and 75 02 in a uint16 reads 629.
  const string expected =
      "UEL\n"
      "PJL @PJL JOB NAME=\"t\"\n"
      "PJL @PJL ENTER LANGUAGE=PCLXL\n"
      "XL little-endian binding: HP-PCL XL;2;1;hand written\n"
      "00000063 BeginSession UnitsPerMeasure=uint16_xy(600,600) Measure=ubyte(0) ErrorReport=ubyte(2)\n"
      "0000006c OpenDataSource SourceType=ubyte(0) DataOrg=ubyte(1)\n"
      "00000075 BeginPage Orientation=ubyte(0) MediaSize=ubyte(2)\n"
      "0000007f RemoveStream StreamName=ubyte_array[3](\"ABC\")\n"
      "0000008e ReadImage StartLine=uint16(0) BlockHeight=uint16(1) CompressMode=ubyte(0) data=3\n"
      "000000a5 SetFont FontName=ubyte_array[1](\"F\") CharSize=uint16(12) SymbolSet=uint16(629)\n"
      "000000b8 Text XSpacingData=sint16_array[2](-1,2) TextData=uint16_array[1](65)\n"
      "000000be EndPage PageCopies=uint16(1)\n"
      "000000bf CloseDataSource\n"
      "000000c0 EndSession\n"
      "UEL\n"
      "PJL @PJL EOJ\n"
      "UEL\n";
  EXPECT_EQ(result.text, expected);
}

// A stream with a fault and the words its report must contain. The id serves as the test's name,
// so it must be unique within its instantiation and made of letters and digits.
struct MalformedCase {
  const char* id;
  string stream;
  const char* problem;  // a part of the problem line
};

// Shared by the two instantiations below, Streams for faults in the bytes and CutJobs mostly for
// jobs that stop too early.
class XlDumpMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

// At least one problem is asked for, not exactly one: many of these streams also lack their
// session end or trailer, which may be reported as well.
TEST_P(XlDumpMalformedTest, FlagsTheFault) {
  const xldump::DumpResult result = xldump::DumpStream(GetParam().stream);
  EXPECT_GE(result.problems, 1) << result.text;
  EXPECT_TRUE(Contains(result.text, GetParam().problem)) << result.text;
}

// Each stream is kept as short as its fault allows. In DataRunsPastTheEnd the length 00 01 00 00
// promises 256 bytes and three follow; in ArrayRunsPastTheEnd the count is 16 and two bytes
// follow. StreamLengthDisagrees announces 5 in the attribute but embeds 4 after the tag 0xFB,
// whose length is a single byte.
INSTANTIATE_TEST_SUITE_P(
    Streams, XlDumpMalformedTest,
    ::testing::Values(
        MalformedCase{"UnknownTag", Job("\xC0\x00\xF8\x28\x43\x07"s), "unknown tag 0x07"},
        MalformedCase{"ReservedDataType", Job("\xC6\x00"s), "unknown tag 0xC6"},
        MalformedCase{"ReservedOperator", Job("\x45"s), "unknown tag 0x45"},
        MalformedCase{"ArrayRunsPastTheEnd", Job("\xC8\xC1\x10\x00" "AB"s), "runs past the end"},
        MalformedCase{"ValueRunsPastTheEnd", Job("\xD1\x58\x02\x58"s), "runs past the end"},
        MalformedCase{"DataRunsPastTheEnd",
                      Job("\xC1\x00\x00\xF8\x6D\xC1\x01\x00\xF8\x63\xC0\x00\xF8\x65\xB1\xFA\x00\x01\x00\x00xyz"s),
                      "embedded data of 256 bytes runs past the end"},
        MalformedCase{"ArrayCountOfWrongType", Job("\xC8\xC3\x01\x00" "A"s), "array count is not"},
        MalformedCase{"MissingRequiredAttribute",
                      Job("\xC0\x01\xF8\x64\xC0\x02\xF8\x62\xC1\x64\x00\xF8\x6C\xC1\x32\x00\xF8\x6B\xB0"s),
                      "BeginImage without its required attribute DestinationSize"},
        MalformedCase{"SetFontWithoutSymbolSet",
                      Job("\xC8\xC1\x01\x00" "F\xF8\xA8\xC1\x0C\x00\xF8\xA6\x6F"s),
                      "SetFont without its required attribute SymbolSet"},
        MalformedCase{"ReadImageWithoutData",
                      Job("\xC1\x00\x00\xF8\x6D\xC1\x01\x00\xF8\x63\xC0\x00\xF8\x65\xB1\x44"s),
                      "ReadImage without its embedded data"},
        MalformedCase{"StreamLengthDisagrees",
                      Job("\xC2\x05\x00\x00\x00\xF8\x8C\x5C\xFB\x04" "abcd"s), "StreamDataLength 5 but 4"},
        MalformedCase{"ValueWithoutAttribute", Job("\xC0\x01\xC0\x02\xF8\x28\x43"s), "value without an attribute"},
        MalformedCase{"AttributeWithoutValue", Job("\xF8\x28\x43"s), "attribute Orientation without a value"},
        MalformedCase{"UnknownAttribute", Job("\xC0\x01\xF8\xFE\xC0\x00\xF8\x28\x43"s), "unknown attribute 0xFE"},
        MalformedCase{"DataWithoutOperator", Job("\xFB\x01\x00"s), "embedded data without an operator"},
        MalformedCase{"AttributesAtTheEnd", Job("\xC0\x01\xF8\x28"s), "attributes without an operator"},
        MalformedCase{"NotAPjlLine", "hello\r\n" + kEnter + kHeader, "not a PJL line: hello"},
        MalformedCase{"NoStreamHeader", kEnter + "\x41"s, "no PCL XL stream header"},
        MalformedCase{"HeaderWithoutLineEnd", kEnter + ") HP-PCL XL;2;1", "stream header without its line end"},
        MalformedCase{"HeaderNotPclXl", kEnter + ") HP-PCL 5\n", "does not name PCL XL"},
        MalformedCase{"StrayEscape", Job("\x1B" "E"s), "escape that is not the universal exit"}),
    [](const auto& info) { return string(info.param.id); });

// A whole job is complete only with every PJL line, session and page ended
// and the closing universal exit at the end; reals that no whole number can
// hold are flagged, not converted.
const string kSession = "\xD1\x58\x02\x58\x02\xF8\x89\xC0\x00\xF8\x86\x41"s;  // BeginSession
// Like kSession, this only opens: the cases below cut the job after either one to leave a session
// or a page unfinished.
const string kPage = "\xC0\x00\xF8\x28\xC0\x02\xF8\x25\x43"s;                  // BeginPage
// The order matters: the page closes before its session, then come the exit, the @PJL EOJ that
// answers Job's @PJL JOB, and the last exit. It suits only a job with a page open, as its first
// byte is EndPage.
const string kEnds = "\x44\x42"s + kUel + "@PJL EOJ\r\n" + kUel;                     // EndPage EndSession

// The final exit is missing in two places, right after EndSession and after @PJL EOJ, and both
// give the same message. In HugeReal the bytes 00 00 00 5F are the real 2^63, one more than the
// largest signed 64-bit number; in NanReal 00 00 C0 7F is a NaN.
INSTANTIATE_TEST_SUITE_P(
    CutJobs, XlDumpMalformedTest,
    ::testing::Values(
        MalformedCase{"EmptyInput", "", "empty input: no job"},
        MalformedCase{"EndsInsideAPjlLine", kUel + "@PJL JOB NAME=\"t", "the input ends inside a PJL line"},
        MalformedCase{"EndsInsideASession", Job(kSession) + kUel, "ends inside a session: no EndSession"},
        MalformedCase{"EndsInsideAPage", Job(kSession + kPage), "ends inside a page: no EndPage"},
        MalformedCase{"NoClosingUel", Job(kSession + kPage + "\x44\x42"s), "does not end with the universal exit"},
        MalformedCase{"NoEojTrailer", Job(kSession + kPage) + "\x44\x42"s + kUel,
                      "@PJL JOB without its @PJL EOJ"},
        MalformedCase{"TrailerWithoutClosingUel", Job(kSession + kPage) + "\x44\x42"s + kUel + "@PJL EOJ\r\n",
                      "does not end with the universal exit"},
        MalformedCase{"NanReal", Job("\xC5\x00\x00\xC0\x7F\xF8\xA4\x65"s + kSession + kPage) + kEnds,
                      "real32 value nan is not a number or beyond the integer range"},
        MalformedCase{"HugeReal", Job("\xD5\x00\x00\x80\x3F\x00\x00\x00\x5F\xF8\xA4\x65"s + kSession) + kEnds,
                      "real32 value 9.22337e+18 is not a number"}),
    [](const auto& info) { return string(info.param.id); });

// A user stream whose body is a PCL XL stream of its own is dumped inside
// the job, indented, and its faults count; executing a stream that was never
// defined, or was removed, is a fault of the job.
TEST(XlDumpTest, UserStreamsAreDumpedAndTheirUseChecked) {
  // The header takes 16 bytes, so PushGS is at 0x10 and the stray value C0 05 at 0x11. PopGS has
  // no use for a value, and with no attribute after it the value is a fault.
  const string nested = ") HP-PCL XL;2;1\n\x61\xC0\x05\x60"s;  // PushGS, a stray value, PopGS
  // Only the low byte of the uint32 is filled, here 20, so the nested stream must stay under 256
  // bytes.
  const string length = string(1, char(nested.size())) + "\0\0\0"s;
  const string name = "\xC8\xC1\x02\x00P1\xF8\x8B"s;
  // The first page executes the stream and then removes it; the second executes it again. Only the
  // second use is a fault, so the removal has to stay between the two.
  const string body =
      "\xD1\x58\x02\x58\x02\xF8\x89\xC0\x00\xF8\x86\xC0\x02\xF8\x8F\x41"  // BeginSession
      "\xC0\x00\xF8\x88\xC0\x01\xF8\x82\x48"s +                         // OpenDataSource
      name + "\x5B" +                                                       // BeginStream
      "\xC2" + length + "\xF8\x8C\x5C\xFA" + length + nested +             // ReadStream
      "\x5D" +                                                              // EndStream
      "\xC0\x00\xF8\x28\xC0\x02\xF8\x25\x43"s + name + "\x5E" +           // BeginPage, ExecStream
      name + "\x5F" + "\xC1\x01\x00\xF8\x31\x44"s +                        // RemoveStream, EndPage
      "\xC0\x00\xF8\x28\xC0\x02\xF8\x25\x43"s + name + "\x5E" +
      "\xC1\x01\x00\xF8\x31\x44\x49\x42"s;
  const xldump::DumpResult result = xldump::DumpStream(Job(body) + kUel + "@PJL EOJ\r\n" + kUel);
  // Offsets in a nested dump start again from zero at the user stream's own header, hence 0x10 and
  // not a position in the job.
  EXPECT_TRUE(Contains(result.text, "\n  XL little-endian binding: HP-PCL XL;2;1\n  00000010 PushGS\n")) << result.text;
  EXPECT_TRUE(Contains(result.text, "\n  ! at 0x00000011: value without an attribute identifier\n")) << result.text;
  // One problem is the stray value, counted once although the stream is also executed, and the
  // other is the ExecStream after the removal.
  EXPECT_EQ(result.problems, 2) << result.text;
  // Splits the dump at the removal, so that the first ExecStream is shown to pass and the
  // complaint is shown to belong to the second.
  const size_t removed = result.text.find("RemoveStream");
  ASSERT_NE(removed, string::npos);
  EXPECT_FALSE(Contains(result.text.substr(0, removed), "a stream not defined")) << result.text;
  EXPECT_TRUE(Contains(result.text.substr(removed), "ExecStream of \"P1\", a stream not defined in the job"))
      << result.text;
}

TEST(XlDumpTest, ACompleteJobHasNoProblemsAndAFragmentNeedsNoEnds) {
  EXPECT_EQ(xldump::DumpStream(Job(kSession + kPage) + kEnds).problems, 0);
  // These are the bytes of the complete job without kEnds. The open page and session, the missing
  // @PJL EOJ and the missing exit are faults only in a whole job.
  const xldump::DumpResult fragment = xldump::DumpStream(Job(kSession + kPage), xldump::Scope::kFragment);
  EXPECT_EQ(fragment.problems, 0) << fragment.text;
  // -2^63 is the last real a whole number holds.
  const xldump::DumpResult edge =
      xldump::DumpStream(Job(kSession + kPage + "\xC5\x00\x00\x00\xDF\xF8\xA4\x65"s) + kEnds);
  // The bytes 00 00 00 DF are -2^63, which a signed 64-bit number can hold, while the positive
  // 2^63 of the HugeReal case is already out of range.
  EXPECT_EQ(edge.problems, 0) << edge.text;
  // A session without a page is complete.
  const xldump::DumpResult no_page = xldump::DumpStream(Job(kSession) + "\x42"s + kUel + "@PJL EOJ\r\n" + kUel);
  // EndSession is written by hand because kEnds would begin with an EndPage for a page that was
  // never opened.
  EXPECT_EQ(no_page.problems, 0) << no_page.text;
}

TEST(XlDumpTest, DecodingStopsAtAStructuralFault) {
  // 0x49 is CloseDataSource, 0x07 is no known tag and 0x42 would be EndSession. With an unknown
  // tag the length of what follows cannot be told, so the bytes after it are not read as
  // operators.
  const xldump::DumpResult result = xldump::DumpStream(Job("\x49\x07\x42"s));
  EXPECT_EQ(result.operators, 1);  // CloseDataSource; nothing after the bad tag
  // The job also lacks its @PJL EOJ and closing exit, but after a structural fault these are not
  // reported on top of it.
  EXPECT_EQ(result.problems, 1);
}

TEST(XlDumpTest, DecodesTheBigEndianBinding) {
  // The high byte comes first: 02 58 is 600 and 01 2C is 300. Read the other way round, 02 58
  // would give 22530, and the two different values would also show x and y being swapped.
  const string stream = kEnter + "( HP-PCL XL;2;1\n" + "\xD1\x02\x58\x01\x2C\xF8\x89\xC0\x00\xF8\x86\x41"s;
  const xldump::DumpResult result = xldump::DumpStream(stream, xldump::Scope::kFragment);
  EXPECT_EQ(result.problems, 0) << result.text;
  EXPECT_TRUE(Contains(result.text, "BeginSession UnitsPerMeasure=uint16_xy(600,300) Measure=ubyte(0)"))
      << result.text;
}

TEST(XlDumpTest, ShowsRealsAndLongArraysShortened) {
  // 00 00 80 3F is the real 1 and 00 00 00 C0 is -2. The second operator, 0x5E, executes a stream
  // that is not defined here, which is no fault in a fragment.
  const string body = "\xD5\x00\x00\x80\x3F\x00\x00\x00\xC0\xF8\xA4\x65"s  // CharScale real32_xy(1,-2)
                      "\xC8\xC1\x14\x00" + string(20, '\x01') + "\xF8\x8B\x5E"s;
  const xldump::DumpResult result = xldump::DumpStream(Job(body), xldump::Scope::kFragment);
  EXPECT_EQ(result.problems, 0) << result.text;
  EXPECT_TRUE(Contains(result.text, "SetCharScale CharScale=real32_xy(1,-2)")) << result.text;
  // The bracket keeps the full count of 20 although the list is cut short. Bytes of value 1 are
  // not printable, so they appear as numbers and not as quoted text like "ABC" above.
  EXPECT_TRUE(Contains(result.text, "StreamName=ubyte_array[20](1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,...)"))
      << result.text;
}

// With the points option the line and Bézier path operators show absolute
// device points: relative ones resolved from SetCursor and the operators
// before them, Bézier groups from where each group starts, CloseSubPath
// back at the subpath's start; after NewPath the cursor is unknown.
TEST(XlDumpTest, PathPointsAreShownAsAbsoluteDevicePoints) {
  // Every operator here depends on the cursor left by the one before it, so changing one step
  // moves the expected points of the relative steps after it, up to the next absolute position.
  const string body =
      "\xD3\x64\x00\xC8\x00\xF8\x4C\x6B"                                  // SetCursor (100,200)
      "\xC1\x02\x00\xF8\x4D\xC0\x01\xF8\x50\x9D\xFB\x04\x01\x02\xFD\x04"  // LineRelPath sbyte (1,2) (-3,4)
      "\xC1\x03\x00\xF8\x4D\xC0\x03\xF8\x50\x95\xFB\x0C"                  // BezierRelPath sint16
      "\x0A\x00\x00\x00\x14\x00\x05\x00\x1E\x00\xF6\xFF"                  //   (10,0) (20,5) (30,-10)
      "\xD3\x01\x00\x01\x00\xF8\x45\x9D"                                  // LineRelPath EndPoint (1,1)
      "\x84"                                                              // CloseSubPath
      "\xD3\x05\x00\xFB\xFF\xF8\x4C\x6C"                                  // SetCursorRel (5,-5)
      "\xD3\x02\x00\x02\x00\xF8\x45\x9D"                                  // LineRelPath EndPoint (2,2)
      "\xD3\x2C\x01\x90\x01\xF8\x45\x9B"                                  // LinePath EndPoint (300,400)
      "\xC1\x03\x00\xF8\x4D\xC0\x00\xF8\x50\x93\xFB\x06\x01\x02\x03\x04\x05\x06"  // BezierPath ubyte
      "\xD3\x0A\x00\x00\x00\xF8\x51\xD3\x0A\x00\x0A\x00\xF8\x52\xD3\x00\x00\x0A\x00\xF8\x45\x95"  // one Bézier
      "\x85"                                                              // NewPath
      "\xD3\x05\x00\x05\x00\xF8\x45\x9D"s;                                // LineRelPath (5,5)
  const xldump::DumpResult result =
      xldump::DumpStream(Job(body), xldump::Scope::kFragment, xldump::DumpOptions{.path_points = true});
  // A relative step from an unknown cursor is shown as points=? and is not counted as a problem.
  EXPECT_EQ(result.problems, 0) << result.text;
  // The line ends at (98,206), and all three points of the relative Bézier add to that start:
  // (10,0), (20,5) and (30,-10) give (108,206), (118,211) and (128,196). CloseSubPath returns to
  // (100,200), SetCursorRel moves to (105,195), and the step (2,2) then reaches (107,197). The
  // last Bézier starts from (5,6), where the absolute one before it ended.
  for (const char* line : {
           "LineRelPath NumberOfPoints=uint16(2) PointType=ubyte(1) data=4 points=(101,202),(98,206)",
           "BezierRelPath NumberOfPoints=uint16(3) PointType=ubyte(3) data=12 points=(108,206),(118,211),(128,196)",
           "LineRelPath EndPoint=sint16_xy(1,1) points=(129,197)",
           "LineRelPath EndPoint=sint16_xy(2,2) points=(107,197)",
           "LinePath EndPoint=sint16_xy(300,400) points=(300,400)",
           "BezierPath NumberOfPoints=uint16(3) PointType=ubyte(0) data=6 points=(1,2),(3,4),(5,6)",
           "ControlPoint2=sint16_xy(10,10) EndPoint=sint16_xy(0,10) points=(15,6),(15,16),(5,16)",
           "LineRelPath EndPoint=sint16_xy(5,5) points=?"})
    EXPECT_TRUE(Contains(result.text, line)) << line << "\n" << result.text;
  // Without the option the same body must show no points at all, which keeps the plain dump's
  // lines unchanged.
  EXPECT_FALSE(Contains(xldump::DumpStream(Job(body), xldump::Scope::kFragment).text, "points="));
}

TEST(XlDumpTest, PathDataThatDoesNotFitItsPointsIsAProblem) {
  // Three points of type 1, a signed byte for each of x and y, need 6 bytes, but the data holds 4.
  // The check runs without the points option.
  const string body = "\xC1\x03\x00\xF8\x4D\xC0\x01\xF8\x50\x9D\xFB\x04\x01\x02\x03\x04"s;
  const xldump::DumpResult result = xldump::DumpStream(Job(body), xldump::Scope::kFragment);
  EXPECT_TRUE(Contains(result.text, "LineRelPath: 3 points of 2 bytes but 4 bytes of data")) << result.text;
  // One point with 4 bytes of data, so the type 7 is the fault to be reported: the point types
  // used above are 0, 1 and 3.
  const string bad_type = "\xC1\x01\x00\xF8\x4D\xC0\x07\xF8\x50\x9B\xFB\x04\x01\x02\x03\x04"s;
  EXPECT_TRUE(Contains(xldump::DumpStream(Job(bad_type), xldump::Scope::kFragment).text,
                       "LinePath: PointType 7 is not a point type"));
}

}  // namespace
