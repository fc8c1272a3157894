/*
 * Checks that a new thread reads its own last error, still ERROR_SUCCESS.
 */
#include <gtest/gtest.h>
#include <plat/base.h>

#include <thread>

TEST(LastError, IsPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  DWORD other = 1;
  std::thread([&] { other = GetLastError(); }).join();
  EXPECT_EQ(other, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}
