// Heap blocks of the device model and the test hook that fails one of them.
#include "model_alloc.h"

#include <cstdint>

#include <plat/memory.h>
#include <vx/device_model.h>

namespace {

int g_fail_countdown = -1;  // allocations left before the one that fails; -1 none

bool FailThisOne() {
  if (g_fail_countdown < 0) return false;
  return g_fail_countdown-- == 0;
}

}  // namespace

namespace vx::model {

void* ModelAlloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  if (FailThisOne()) return nullptr;
  return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, count * size);
}

void ModelFree(void* block) {
  if (block != nullptr) HeapFree(GetProcessHeap(), 0, block);
}

}  // namespace vx::model

int FailModelAllocationForTesting(int n) {
  const int left = g_fail_countdown;
  g_fail_countdown = n < 0 ? -1 : n;
  return left;
}
