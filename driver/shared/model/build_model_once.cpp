// BuildDeviceModelOnce: the model kept as bytes among the platform's process
// values, under a name that holds the host, beside what it was built from
// (the file's bytes and the input tray table the builder started from).
#include <cstring>
#include <string>
#include <vector>

#include <plat/memory.h>
#include <plat/process_values.h>
#include <vx/device_model.h>
#include <vx/model_lists.h>
#include <vx/vpd_file.h>

#include "list_build.h"
#include "list_fields.h"
#include "model_alloc.h"

namespace {

using Bytes = std::vector<BYTE>;

void Put(Bytes& out, const void* data, size_t size) {
  if (size == 0) return;
  const size_t at = out.size();
  out.resize(at + size);
  std::memcpy(out.data() + at, data, size);
}

// A heap block as its size and its bytes; a missing block as size 0.
void PutBlock(Bytes& out, const void* block) {
  const ULONGLONG size = block != nullptr ? HeapSize(GetProcessHeap(), 0, block) : 0;
  Put(out, &size, sizeof size);
  if (size != 0) Put(out, block, size_t(size));
}

// What a model is built from besides the host: the file's bytes and the input
// tray table, which the tray choice lists look their codes up in.
void PutOrigin(Bytes& out, const VpdFile* file) {
  const ULONGLONG size = file->dwSize;
  Put(out, &size, sizeof size);
  Put(out, file->pCopy, file->dwSize);
  Put(out, InTrayTable(), sizeof(InTrayTableRow) * kInTrayTableRows);
}

// The length of the origin at the start of `kept` when it is the file's and
// the table's now; 0 when it is not.
size_t SameOrigin(const Bytes& kept, const VpdFile* file) {
  const ULONGLONG size = file->dwSize;
  const size_t table = sizeof(InTrayTableRow) * kInTrayTableRows;
  const size_t length = sizeof size + file->dwSize + table;
  if (kept.size() <= length || std::memcmp(kept.data(), &size, sizeof size) != 0 ||
      std::memcmp(kept.data() + sizeof size, file->pCopy, file->dwSize) != 0 ||
      std::memcmp(kept.data() + sizeof size + file->dwSize, InTrayTable(), table) != 0)
    return 0;
  return length;
}

void PutModel(Bytes& out, const DeviceModel* model) {
  Put(out, model, sizeof *model);
  for (size_t field : vx::model::kListFields) PutBlock(out, vx::model::GetListField(model, field));
  PutBlock(out, model->pMachineInfo);
  if (model->pMachineInfo == nullptr) return;
  for (LONG i = 0; i < model->nMachines; ++i) PutBlock(out, model->pMachineInfo[i].pAttributes);
}

// Reads back what PutModel wrote, into blocks of the model's own heap.
class KeptModel {
 public:
  KeptModel(const BYTE* at, const BYTE* end) : at_(at), end_(end) {}

  // A new model with its own copy of every block; null when the bytes are
  // short or memory is.
  DeviceModel* Copy() {
    auto* model = static_cast<DeviceModel*>(vx::model::ModelAlloc(1, sizeof(DeviceModel)));
    if (model == nullptr) return nullptr;
    const bool read = Get(model, sizeof *model);
    // Until each is copied, no pointer of the kept model's bytes stays.
    for (size_t field : vx::model::kListFields) vx::model::SetListField(model, field, nullptr);
    MachineInfoEntry* table = model->pMachineInfo = nullptr;
    bool copied = read;
    for (size_t field : vx::model::kListFields) {
      void* list = nullptr;
      copied = copied && GetBlock(&list);
      vx::model::SetListField(model, field, list);
    }
    void* machines = nullptr;
    copied = copied && GetBlock(&machines);
    table = static_cast<MachineInfoEntry*>(machines);
    if (table != nullptr) {
      const LONG entries = LONG(HeapSize(GetProcessHeap(), 0, table) / sizeof(MachineInfoEntry));
      for (LONG i = 0; i < entries; ++i) table[i].pAttributes = nullptr;
      model->pMachineInfo = table;
      for (LONG i = 0; i < model->nMachines && i < entries; ++i) {
        void* attributes = nullptr;  // the packed entry's field may lie unaligned
        copied = copied && GetBlock(&attributes);
        table[i].pAttributes = static_cast<MachineAttribute*>(attributes);
      }
    }
    if (copied) return model;
    FreeDeviceModel(model);
    return nullptr;
  }

 private:
  bool Get(void* out, size_t size) {
    if (size_t(end_ - at_) < size) return false;
    std::memcpy(out, at_, size);
    at_ += size;
    return true;
  }
  bool GetBlock(void** block) {
    ULONGLONG size = 0;
    *block = nullptr;
    if (!Get(&size, sizeof size) || size_t(end_ - at_) < size) return false;
    if (size == 0) return true;
    *block = vx::model::ModelAlloc(1, size_t(size));
    if (*block == nullptr) return false;
    return Get(*block, size_t(size));
  }

  const BYTE* at_;
  const BYTE* end_;
};

std::string ValueName(const DeviceModelHost& host) {
  return "vx.device-model/" + std::to_string(host.dwOsMajor) + "/" + std::to_string(host.nLocaleCountry) + "/" +
         std::to_string(host.bJALocaleSmoothing) + "/" + std::to_string(host.bBindingEdgeValuesZero);
}

}  // namespace

DeviceModel* BuildDeviceModelOnce(VpdFile* file, const DeviceModelHost& host) {
  // A file read through its handle has no bytes to compare: it is built alone.
  if (file == nullptr || file->pCopy == nullptr) return BuildDeviceModel(file, host);
  const std::string name = ValueName(host);
  if (const plat::ProcessValue kept = plat::FindProcessValue(name); kept != nullptr) {
    if (const size_t origin = SameOrigin(*kept, file); origin != 0) {
      DeviceModel* model = KeptModel(kept->data() + origin, kept->data() + kept->size()).Copy();
      if (model != nullptr) {
        ReadAllInTray(file);
        return model;
      }
    }
  }
  Bytes value;
  PutOrigin(value, file);  // before the build, which updates the table
  DeviceModel* model = BuildDeviceModel(file, host);
  if (model == nullptr) return nullptr;
  PutModel(value, model);
  plat::KeepProcessValue(name, std::move(value));
  return model;
}
