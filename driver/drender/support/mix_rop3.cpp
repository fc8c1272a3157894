// Mix modes to ROP3. A mix combines pen P and destination D; bit (2P + D) of
// (mix - 1) is its result. The ROP3 byte indexes by (P << 2 | S << 1 | D), so
// with the source left out, bit i of the byte is bit (2 * bit 2 of i + bit 0
// of i) of (mix - 1): 13 (copy pen) gives 0xF0, 11 (no operation) 0xAA.
// The table holds the full codes, whose low words the ROP3 lists give.
#include "support/mix_rop3.h"

namespace {

constexpr DWORD kMixRop3[16] = {
    0x00000042,  // 1  black
    0x000500A9,  // 2  not merge pen
    0x000A0329,  // 3  mask not pen
    0x000F0001,  // 4  not copy pen
    0x00500325,  // 5  mask pen not
    0x00550009,  // 6  invert the destination
    0x005A0049,  // 7  xor pen
    0x005F00E9,  // 8  not mask pen
    0x00A000C9,  // 9  mask pen
    0x00A50065,  // 10 not xor pen
    0x00AA0029,  // 11 no operation
    0x00AF0229,  // 12 merge not pen
    0x00F00021,  // 13 copy pen
    0x00F50225,  // 14 merge pen not
    0x00FA0089,  // 15 merge pen
    0x00FF0062,  // 16 white
};

constexpr BYTE Rop3ByteOfMix(DWORD mix) {
  BYTE rop = 0;
  for (int i = 0; i < 8; ++i)
    if (((mix - 1) >> (2 * ((i >> 2) & 1) + (i & 1))) & 1) rop |= BYTE(1 << i);
  return rop;
}

constexpr bool TableFollowsTheRule() {
  for (DWORD mix = 1; mix <= 16; ++mix)
    if (((kMixRop3[mix - 1] >> 16) & 0xFF) != Rop3ByteOfMix(mix)) return false;
  return true;
}
static_assert(TableFollowsTheRule(), "every ROP3 byte of the table must be the one its mix gives");

}  // namespace

DWORD MixToRop3(DWORD mix) { return mix >= 1 && mix <= 16 ? kMixRop3[mix - 1] : 0xFFFFFFFF; }
