// The record the authentication popups of VORMEX_U take from the printer
// interface before a job prints: the job's settings, its device options and
// its printer handle (24 bytes).
#pragma once

#include <plat/types.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>

namespace vx {

#pragma pack(push, 1)
struct AuthPopupRecord {
  OEMDEV* pOemDev;
  DevOption* pDevOption;
  HANDLE* phPrinter;
};
#pragma pack(pop)
static_assert(sizeof(AuthPopupRecord) == 24);
using PopupAuthDlgFn = LONG (*)(AuthPopupRecord* record);

}  // namespace vx
