/*
 * Checks SHA-256 digests against known answers, then checks that feeding a message in two pieces
 * changes nothing. The piecewise path runs Init, Update and Final on a context, and its result is
 * compared with the one-call form. The last test covers the call that returns its digest in a
 * buffer of the module.
 */
#include <gtest/gtest.h>

#include <string>

#include <vx/sha256.h>

#include "hex.h"

namespace {

using vx_test::ToHex;

struct Sha256Case {
  const char* name;
  std::string message;
  const char* digest;
};

// The examples of FIPS 180-4 (one block, two blocks, the empty message, a
// message of 448 bits that needs a second padding block, and a million 'a').
TEST(Sha256, KnownAnswers) {
  // The million 'a' message is exactly 15,625 blocks of 64 bytes, so its padding takes a block of
  // its own.
  const Sha256Case cases[] = {
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"million a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    std::uint8_t digest[32];
    vx::Sha256(c.message.data(), c.message.size(), digest);
    EXPECT_EQ(ToHex(digest, 32), c.digest) << c.name;
  }
}

TEST(Sha256, PiecewiseUpdatesGiveTheSameDigest) {
  const std::string message = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq, and some more to cross a block";
  std::uint8_t whole[32];
  vx::Sha256(message.data(), message.size(), whole);
  // The 88-byte message spans two blocks; the splits fall inside the first, on its edge at 64 and
  // one byte past it.
  for (std::size_t split : {1u, 55u, 56u, 63u, 64u, 65u}) {
    vx::Sha256Context ctx;
    vx::Sha256Init(ctx);
    vx::Sha256Update(ctx, message.data(), split);
    vx::Sha256Update(ctx, message.data() + split, message.size() - split);
    std::uint8_t digest[32];
    vx::Sha256Final(ctx, digest);
    EXPECT_EQ(ToHex(digest, 32), ToHex(whole, 32)) << "split at " << split;
  }
}

TEST(Sha256, WithoutADigestArgumentTheModuleBufferIsReturned) {
  const std::uint8_t* digest = vx::Sha256("abc", 3);
  ASSERT_NE(digest, nullptr);
  EXPECT_EQ(ToHex(digest, 32), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
