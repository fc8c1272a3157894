// The printer's custom papers are read within the value: a stored count above
// ten reads as ten, and a name that fills its 20 units has no NUL to find.
#include <gtest/gtest.h>

#include <string>

#include <vx/custom_paper.h>

TEST(CustomPaper, CountAndNameStayInsideTheValue) {
  CustomPaperData data{};
  EXPECT_EQ(CustomPaperCount(nullptr), 0);
  EXPECT_EQ(CustomPaperCount(&data), 0);
  data.wCount = 3;
  EXPECT_EQ(CustomPaperCount(&data), 3);
  data.wCount = 0xFFFF;
  EXPECT_EQ(CustomPaperCount(&data), 10);

  WCHAR name[kCustomPaperNameUnits + 1];
  const std::u16string full = u"ABCDEFGHIJKLMNOPQRST";  // 20 units, no room for a NUL
  full.copy(data.Entry[0].szName, full.size());
  data.Entry[0].nWidth = 0x7A7A7A7A;  // what follows the name is not text
  CustomPaperName(data.Entry[0], name);
  EXPECT_EQ(std::u16string(name), full);
  std::u16string(u"Short").copy(data.Entry[1].szName, 5);
  CustomPaperName(data.Entry[1], name);
  EXPECT_EQ(std::u16string(name), u"Short");
}
