// The installed-option test of the composer.
#include "pjl_header/pjl_job_header.h"

namespace {

PjlDeviceOptionTest g_test = nullptr;

}  // namespace

BOOL IsDeviceOptionSelected(const PDEV* pdev, LPCSTR option, LPCSTR value) {
  return g_test != nullptr ? g_test(pdev, option, value) : FALSE;
}

void SetPjlDeviceOptionTest(PjlDeviceOptionTest test) { g_test = test; }
