// The copy of the renderer's PDEV that every event handler starts from.
#include <duicore/document_events.h>
#include <vx/private_escapes.h>

namespace vx::duicore {

static_assert(sizeof(PDEV) == escape::kPdevCopyBytes);

std::unique_ptr<PDEV> FetchPdev(HDC dc) {
  auto pdev = std::make_unique<PDEV>();
  const int result = ExtEscape(dc, escape::kGetPdev, 0, nullptr, escape::kPdevCopyBytes,
                               reinterpret_cast<LPSTR>(pdev.get()));
  if (result <= 0) return nullptr;
  return pdev;
}

}  // namespace vx::duicore
