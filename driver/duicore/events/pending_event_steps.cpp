/*
 * Defines four start-of-document steps that do nothing; the authentication step returns 1.
 */
#include "../pending_steps.h"

namespace vx::duicore::pending {

void SendStoredCredentials(HANDLE, HDC) {}
LONG AuthenticateAndSendDevMode(HANDLE, HDC) { return 1; }
void SendDevicePassphrase(HANDLE, HDC) {}
void SaveJobUserAuth(HANDLE, HDC) {}

}  // namespace vx::duicore::pending
