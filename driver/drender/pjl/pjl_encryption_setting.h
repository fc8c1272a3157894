// The key numbers of encrypted PJL values that VORMEX_M.VPD names in its
// section "PJL_Encryption": "EncKeyID" (row of the key tables) and "ModelID"
// (model column). Module-wide; every template load reads them again, and a
// missing section or entry leaves a value as it was (at first 1 and 0).
#pragma once

#include <plat/types.h>
#include <vx/vpd_file.h>

struct PjlEncryptionIds {
  LONG nKeyId = 1;
  LONG nModelId = 0;
};

constexpr DWORD kPjlEncryptionEntrySize = 64;  // char name[32], char value[32]

// Reads the section from the open file into the module's values.
void ReadPjlEncryptionSetting(VpdFile* file);
PjlEncryptionIds GetPjlEncryptionIds();
void ResetPjlEncryptionIdsForTesting();
