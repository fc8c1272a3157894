// The encoder's output read back by the stream dumper, which decodes the
// published format by itself: a session, an image and a vendor-unique
// sequence must come out as well-formed operators with their attributes.
#include <string>

#include <vx/pclxl_vocabulary.h>

#include "dump.h"
#include "output/capture.h"
#include "test_pdev.h"
#include "xl/xl_encoder.h"

namespace {

// The five operators counted below are BeginSession, BeginImage, ReadImage, EndImage and
// VendorUnique. The session stays open, which the fragment scope accepts without reporting a
// problem.
TEST(XLDumpCheckTest, EncodedOperatorsDecodeCleanly) {
  TestPdev pdev;
  pdev.CollectOutput();
  // The two resolutions differ so that swapped axes would show up in the dumped pair.
  pdev->nXLResoX = 600;
  pdev->nXLResoY = 300;
  WriteXLBeginSession(pdev.get());
  WriteXLBeginImage(pdev.get(), 100, 50, XL_IMAGE_8BPP, 1, XLRect{0, 0, 200, 100});
  const std::vector<BYTE> rows(300, 0x7E);
  WriteXLReadImage(pdev.get(), rows.data(), 16, 32, 300, 3);
  WriteXLOperator(pdev.get(), xlop::EndImage);
  // Segment 194 writes the value 7 as a uint32 and segment 248 then names it with attribute 145,
  // VUExtension, so value and name must stay in this order to decode as one attribute.
  WriteXLVendorUnique(pdev.get(), "VDU/194_7/248_145/");

  const std::vector<BYTE> body = pdev.Take();
  // The encoder writes only the operators, so the stream header that the dumper reads first is put
  // in front here.
  const std::string stream = "@PJL ENTER LANGUAGE=PCLXL\n) HP-PCL XL;2;1\n" + std::string(body.begin(), body.end());
  const xldump::DumpResult dump = xldump::DumpStream(stream, xldump::Scope::kFragment);
  EXPECT_EQ(dump.problems, 0) << dump.text;
  EXPECT_EQ(dump.operators, 5);
  EXPECT_NE(dump.text.find("BeginSession UnitsPerMeasure=uint16_xy(600,300) Measure=ubyte(0) ErrorReport=ubyte(2)"),
            std::string::npos);
  EXPECT_NE(dump.text.find("BeginImage ColorMapping=ubyte(1) ColorDepth=ubyte(2) SourceWidth=uint16(100) "
                           "SourceHeight=uint16(50) DestinationSize=uint16_xy(200,100)"),
            std::string::npos);
  EXPECT_NE(dump.text.find("ReadImage StartLine=uint16(16) BlockHeight=uint16(32) CompressMode=ubyte(3) data=300"),
            std::string::npos);
  EXPECT_NE(dump.text.find("VendorUnique VUExtension=uint32(7)"), std::string::npos) << dump.text;
}

TEST(XLDumpCheckTest, AUserStreamIsOneReadStreamWithItsData) {
  PageDataStore* source = CreateDataStore(0, PAGE_STORE_MEMORY);
  const BYTE page[] = {0x85, 0x86};  // NewPath PaintPath
  ASSERT_TRUE(WriteDataStore(source, 0, page, 2));
  PageSegment segment;
  InitPageSegment(&segment, SEGMENT_STREAM, source, nullptr);
  TestPdev pdev;
  pdev.CollectOutput();
  // The caller supplies the copy buffer, here one store block in size.
  std::vector<BYTE> buffer(PAGE_STORE_BLOCK);
  ASSERT_EQ(DefineUserStream(pdev.get(), &segment, "O3", buffer.data()), 1);
  const std::vector<BYTE> body = pdev.Take();
  const std::string stream = "@PJL ENTER LANGUAGE=PCLXL\n) HP-PCL XL;2;1\n" + std::string(body.begin(), body.end());
  const xldump::DumpResult dump = xldump::DumpStream(stream, xldump::Scope::kFragment);
  EXPECT_EQ(dump.problems, 0) << dump.text;
  EXPECT_NE(dump.text.find("BeginStream StreamName=ubyte_array[2](\"O3\")"), std::string::npos) << dump.text;
  // The length counts the nested stream header as well: 16 bytes of header line plus the 2 bytes
  // of page data make 18.
  EXPECT_NE(dump.text.find("ReadStream StreamDataLength=uint32(18) data=18"), std::string::npos) << dump.text;
  EXPECT_NE(dump.text.find("EndStream"), std::string::npos);
  // The store belongs to the test and is released only after the segment that refers to it has
  // been read.
  DestroyDataStore(source);
}

}  // namespace
