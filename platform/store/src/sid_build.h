// SID bytes and text of this platform's users.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include <plat/security.h>

namespace plat {
std::vector<BYTE> BuildUserSid(uid_t uid);
std::u16string SidText(PSID sid);
}  // namespace plat
