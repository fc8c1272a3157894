// Personal information: a user's credentials from an INI file.
#include <dproc/settings_transfer.h>

namespace vx::dproc {

DWORD SprinstPersonalInfoImport(LPCSTR, LPCSTR) { return kSprinstFileRead; }

}  // namespace vx::dproc
