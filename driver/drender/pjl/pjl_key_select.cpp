// Choosing the key of encrypted PJL values from the selected engine.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include <vx/machine_lookup.h>

#include "pjl/pjl_encryption_setting.h"
#include "pjl/pjl_value_encryption.h"

namespace {

// Bounded length of a name field that may fill its array without a NUL.
size_t FieldLength(const CHAR* text, size_t capacity) { return strnlen(text, capacity); }

// Case-insensitive agreement over the length of the shorter text.
bool AgreeOverShorter(const CHAR* a, size_t a_length, const CHAR* b, size_t b_length) {
  return strncasecmp(a, b, std::min(a_length, b_length)) == 0;
}

// The attributes of an entry end at their count or at an empty key.
bool HasEncryptionKeyAttribute(const MachineInfoEntry& entry, LPCSTR* value) {
  for (LONG i = 0; entry.pAttributes != nullptr && i < entry.nAttributes; ++i) {
    const MachineAttribute& attribute = entry.pAttributes[i];
    if (attribute.szKey[0] == 0) break;
    if (MachineKeyStartsWith(attribute, "EncryptionKey")) {
      *value = attribute.szValue;
      return true;
    }
  }
  return false;
}

LONG SelectFromTable(const PjlEncryptionModel& model, std::span<const PjlEngineKeyRow> table, LONG* key_id,
                     LONG* model_id) {
  const PjlEncryptionIds start = GetPjlEncryptionIds();
  LONG key = start.nKeyId, column = start.nModelId;
  LPCSTR code = PjlEngineCodeName(model);
  // Attribute values fill at most 16 bytes; keywords are terminated texts.
  const size_t code_length = code == nullptr ? 0 : FieldLength(code, 16);
  for (const PjlEngineKeyRow& row : table) {
    if (code == nullptr) break;
    if (AgreeOverShorter(row.pszCodeName, std::strlen(row.pszCodeName), code, code_length)) {
      key = row.nKeyId;
      column = row.nModelId;
      break;
    }
  }
  if (key_id != nullptr) *key_id = key;
  if (model_id != nullptr) *model_id = column;
  return column;
}

}  // namespace

LPCSTR PjlEngineCodeName(const PjlEncryptionModel& model) {
  LPCSTR keyword = model.pszOpMachineChoice;
  if (keyword == nullptr) return nullptr;
  for (const MachineInfoEntry& entry : model.machines) {
    if (entry.szName[0] == 0) break;
    LPCSTR value = nullptr;
    if (MachineEntryNames(entry, keyword) && HasEncryptionKeyAttribute(entry, &value))
      return value;
  }
  return keyword;
}

PjlEncryptionModel PjlEncryptionModelOf(const DeviceModel& model, LPCSTR op_machine_choice) {
  PjlEncryptionModel out;
  out.bMachineEncryption = model.bMachineEncryption;
  out.nEncryptionKey = model.nEncryptionKey;
  out.pszOpMachineChoice = op_machine_choice;
  if (model.pMachineInfo != nullptr && model.nMachines > 1)
    out.machines = std::span<const MachineInfoEntry>(model.pMachineInfo, size_t(model.nMachines - 1));
  return out;
}

LONG SelectAesKeyId(const PjlEncryptionModel& model, LONG* key_id, LONG* model_id) {
  return SelectFromTable(model, PjlAesEngineTable(), key_id, model_id);
}

LONG SelectDesKeyId(const PjlEncryptionModel& model, LONG* key_id, LONG* model_id) {
  return SelectFromTable(model, PjlDesEngineTable(), key_id, model_id);
}
