// ThisModuleInstance for code that links the page services outside a module
// (a test program that links a module's core without its start-up state):
// no module, so help files are looked for beside the host program. Each
// module's own start-up state defines the real answer, which takes the place
// of this one at link time.
#include <vx/page_services.h>

namespace vx {

__attribute__((weak)) HINSTANCE ThisModuleInstance() { return nullptr; }

}  // namespace vx
