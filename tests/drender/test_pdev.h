// A zero-filled PDEV for the renderer's tests, with the signatures written
// and, on request, a memory capture store that collects everything the sink
// is given, so a test can read back the exact bytes an encoder wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <plat/memory.h>
#include <vx/pdev.h>

#include "output/page_store.h"

class TestPdev {
 public:
  TestPdev() {
    pdev_ = static_cast<PDEV*>(GlobalAlloc(GPTR, sizeof(PDEV)));
    pdev_->wSignature = PDEV_SIGNATURE;
    pdev_->wSignature2 = PDEV_SIGNATURE;
    pdev_->lSize = PDEV_SIZE;
    pdev_->pSelf = pdev_;
  }
  ~TestPdev() {
    if (collecting_) DestroyDataStore(pdev_->pCaptureStore);
    GlobalFree(work_);
    GlobalFree(pdev_);
  }
  TestPdev(const TestPdev&) = delete;
  TestPdev& operator=(const TestPdev&) = delete;

  PDEV* get() const { return pdev_; }
  PDEV* operator->() const { return pdev_; }

  // Makes the sink append to a memory store of the test's own.
  void CollectOutput() {
    pdev_->pCaptureStore = CreateDataStore(0, PAGE_STORE_MEMORY);
    pdev_->bCaptureActive = TRUE;
    collecting_ = true;
  }
  // The bytes collected so far; empties the store.
  std::vector<BYTE> Take() {
    PageDataStore* store = pdev_->pCaptureStore;
    std::vector<BYTE> bytes(store->dwLength);
    DWORD got = 0;
    if (!bytes.empty()) {
      EXPECT_TRUE(ReadDataStore(store, 0, bytes.data(), store->dwLength, &got));
    }
    ResetDataStore(store, 1);
    return bytes;
  }
  // The spool writer's buffer, as the surface's work area provides it.
  void GiveOutputBuffer(DWORD capacity = 512) {
    work_ = static_cast<BYTE*>(GlobalAlloc(GPTR, 65536));
    pdev_->Work.pWorkArea = work_;
    pdev_->Work.dwWorkAreaSize = 65536;
    pdev_->Work.pOutputBuffer = work_ + 1024;
    pdev_->Work.dwOutputCapacity = capacity;
  }

 private:
  PDEV* pdev_ = nullptr;
  BYTE* work_ = nullptr;
  bool collecting_ = false;
};

inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
  std::vector<BYTE> out;
  for (int v : values) out.push_back(BYTE(v));
  return out;
}
