// Counts and lengths carried by the records are clipped to the areas they
// describe before anything reads those areas.
#include <cstring>
#include <memory>

#include <gtest/gtest.h>
#include <vx/oemdev_access.h>

namespace {

// Feeds the record accessors stored lengths and counts that are negative, exact, one too high or
// far too high, and checks the span or number they give back. Negative values become zero and
// values past the area become its capacity. Where the start of a span is compared too, it must
// point into the record itself, so no copy is made.
TEST(BoundedAccess, SecretLengthsAreClippedToTheirArea) {
  auto o = std::make_unique<OEMDEV>();
  std::memset(o.get(), 0x5A, sizeof *o);
  struct Case { SHORT len; size_t expected; };
  for (Case c : {Case{0, 0}, Case{-1, 0}, Case{64, 64}, Case{81, 81}, Case{82, 81},
                 Case{32767, 81}}) {
    SCOPED_TRACE(c.len);
    auto s = OemDevSecret(o->UserPass, c.len);
    EXPECT_EQ(s.size(), c.expected);
    EXPECT_EQ(s.data(), o->UserPass);
  }
  EXPECT_EQ(OemDevSecret(o->SecurePrintPass, 200).size(), 73u);
}

TEST(BoundedAccess, MiddleServerValueCountIsClippedToTen) {
  auto o = std::make_unique<OEMDEV>();
  // The stored 12 reads as 10 and -3 as 0; the record itself is not corrected.
  for (auto [stored, used] : {std::pair{0, 0}, {10, 10}, {12, 10}, {-3, 0}, {32767, 10}}) {
    o->nMiddleServerValueCount = static_cast<SHORT>(stored);
    EXPECT_EQ(MiddleServerValueCount(*o), used) << stored;
  }
}

TEST(BoundedAccess, MiddleServerValuesAreClippedByKind) {
  auto v = std::make_unique<MiddleServerValueRec>();
  std::memset(v.get(), 0, sizeof *v);
  auto* b = reinterpret_cast<BYTE*>(v.get());
  // Writes a length at its byte offset, low byte first: -5 becomes FB FF.
  auto put16 = [&](int at, int len) {
    b[at] = static_cast<BYTE>(len & 0xFF);
    b[at + 1] = static_cast<BYTE>((len >> 8) & 0xFF);
  };
  v->nLongValueLen = 500;
  EXPECT_EQ(MiddleServerLongValue(*v).size(), 401u);
  put16(52, 9);
  EXPECT_EQ(MiddleServerShortValue(*v).size(), 9u);
  EXPECT_EQ(MiddleServerShortValue(*v).data(), b + 34);
  // The area starts at 34, so 17 bytes end at 51, just before the length at 52.
  put16(52, 40);
  EXPECT_EQ(MiddleServerShortValue(*v).size(), 17u);
  put16(68, -5);
  EXPECT_EQ(MiddleServerTextValue(*v).size(), 0u);
  put16(172, 4);
  EXPECT_EQ(MiddleServerDatePart(*v, 6).data(), b + 154);
  EXPECT_EQ(MiddleServerDatePart(*v, 6).size(), 4u);
  // An index outside the parts gives an empty span, not a read beyond them.
  EXPECT_TRUE(MiddleServerDatePart(*v, 7).empty());
  EXPECT_TRUE(MiddleServerDatePart(*v, -1).empty());
}

TEST(BoundedAccess, DeviceOptionCountAndPassPhraseAreClipped) {
  auto d = std::make_unique<DevOption>();
  std::memset(d.get(), 0, sizeof *d);
  for (auto [stored, used] : {std::pair{0, 0}, {64, 64}, {65, 64}, {-1, 0}, {1 << 30, 64}}) {
    d->OptionCount = stored;
    EXPECT_EQ(DevOptionCount(*d), used) << stored;
  }
  // One above the 73 bytes of the field.
  d->nEncryptionPassLen = 74;
  EXPECT_EQ(DevOptionEncryptionPass(*d).size(), 73u);
  d->nEncryptionPassLen = 20;
  EXPECT_EQ(DevOptionEncryptionPass(*d).size(), 20u);
}

}  // namespace
