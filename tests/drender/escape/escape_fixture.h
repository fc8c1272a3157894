// A printer DC of the sample printer, and its escapes: each call's result
// and output, and the PDEV as ESC_GETPDEV copies it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <vx/pdev.h>
#include <vx/private_escapes.h>

#include "../job/job_fixture.h"

// Opens a DC on the sample printer before each test and sends escapes through it with ExtEscape. A
// test sees the effect of an escape by fetching a byte copy of the PDEV and reading its fields.
// TearDown deletes the DC unless the test has already done so and set dc_ to null.
class EscapeTest : public PrinterJobTest {
 protected:
  void SetUp() override {
    PrinterJobTest::SetUp();
    Open(kPrinter);
  }
  void TearDown() override {
    if (dc_ != nullptr) plat::DeletePrinterDC(dc_);
    PrinterJobTest::TearDown();
  }
  void Open(const char16_t* printer) {
    dc_ = plat::CreatePrinterDC(printer, nullptr);
    ASSERT_NE(dc_, nullptr) << "last error " << GetLastError();
  }

  struct Answer {
    int result;
    std::vector<BYTE> out;
  };
  Answer Escape(int code, const void* in, int in_size, int out_size = 0) {
    // The 0xEE filling makes output bytes that the escape left unwritten stand out.
    Answer a{0, std::vector<BYTE>(size_t(out_size), 0xEE)};
    a.result = ExtEscape(dc_, code, in_size, static_cast<LPCSTR>(in), out_size,
                         out_size ? reinterpret_cast<LPSTR>(a.out.data()) : nullptr);
    return a;
  }
  Answer Escape(int code, const std::vector<BYTE>& in, int out_size = 0) {
    return Escape(code, in.empty() ? nullptr : in.data(), int(in.size()), out_size);
  }
  // The PDEV's byte copy.
  std::vector<BYTE> PdevCopy() {
    Answer a = Escape(vx::escape::kGetPdev, nullptr, 0, vx::escape::kPdevCopyBytes);
    EXPECT_EQ(a.result, 1);
    return a.out;
  }
  // The reference points into the vector, so keep the copy in a variable when reading more than
  // one expression's worth.
  static const PDEV& AsPdev(const std::vector<BYTE>& copy) { return *reinterpret_cast<const PDEV*>(copy.data()); }

  HDC dc_ = nullptr;
};

// Lowest byte first: 0x10001 becomes 01 00 01 00.
inline std::vector<BYTE> Le32(DWORD v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
