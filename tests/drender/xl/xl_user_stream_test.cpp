// A stream defined from captured bytes: its header, both length fields, the
// nested stream header and the body, all through the sink.
#include <string>

#include "output/capture.h"
#include "test_pdev.h"

namespace {

// Both length fields must agree: 16 bytes of nested header plus 100 of body make 116, or 0x74. It
// appears once as the StreamDataLength attribute and once after the 0xFA tag, in front of the
// data.
TEST(UserStreamTest, HundredByteSegmentAnnounces116Bytes) {
  PageDataStore* source = CreateDataStore(0, PAGE_STORE_MEMORY);
  std::vector<BYTE> body(100);
  // Each byte equals its position, so lost or reordered data would show.
  for (size_t i = 0; i < body.size(); ++i) body[i] = BYTE(i);
  ASSERT_TRUE(WriteDataStore(source, 0, body.data(), 100));
  PageSegment segment;
  InitPageSegment(&segment, SEGMENT_STREAM, source, nullptr);

  TestPdev pdev;
  pdev.CollectOutput();
  std::vector<BYTE> buffer(PAGE_STORE_BLOCK);
  EXPECT_EQ(DefineUserStream(pdev.get(), &segment, "TABPROC", buffer.data()), 1);

  std::vector<BYTE> expected = Bytes({0xC8, 0xC1, 0x07, 0x00, 'T', 'A', 'B', 'P', 'R', 'O', 'C', 0xF8, 0x8B, 0x5B,
                                      0xC2, 0x74, 0x00, 0x00, 0x00, 0xF8, 0x8C, 0x5C, 0xFA, 0x74, 0x00, 0x00, 0x00});
  const std::string header = ") HP-PCL XL;2;1\n";
  expected.insert(expected.end(), header.begin(), header.end());
  expected.insert(expected.end(), body.begin(), body.end());
  expected.push_back(0x5D);
  EXPECT_EQ(pdev.Take(), expected);
  DestroyDataStore(source);
}

TEST(UserStreamTest, AReadFailureEndsWithoutEndStream) {
  PageDataStore* source = CreateDataStore(0, PAGE_STORE_MEMORY);
  BYTE ten[10] = {};
  ASSERT_TRUE(WriteDataStore(source, 0, ten, 10));
  PageSegment segment;
  InitPageSegment(&segment, SEGMENT_STREAM, source, nullptr);
  // Set after InitPageSegment, which fills in the segment, so that the read runs out after 10 of
  // 20 bytes.
  segment.dwLength = 20;  // names more than the store holds

  TestPdev pdev;
  pdev.CollectOutput();
  std::vector<BYTE> buffer(PAGE_STORE_BLOCK);
  EXPECT_EQ(DefineUserStream(pdev.get(), &segment, "O1", buffer.data()), 0);
  const std::vector<BYTE> out = pdev.Take();
  ASSERT_FALSE(out.empty());
  // The stored bytes are all zero, so body data cannot be mistaken for the EndStream byte 0x5D.
  EXPECT_NE(out.back(), 0x5D);
  DestroyDataStore(source);
}

}  // namespace
