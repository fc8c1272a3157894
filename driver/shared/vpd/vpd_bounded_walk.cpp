// The bounded walk over consecutive fixed-size records that every walk with a
// count from the file goes through.
#include <vx/vpd_reader.h>

#include <array>

DWORD VpdBytesFrom(VpdFile* file, DWORD offset) {
  if (file == nullptr || offset >= file->dwSize) return 0;
  return file->dwSize - offset;
}

DWORD VpdFittingCount(VpdFile* file, DWORD first, LONGLONG count, DWORD record_size) {
  if (count <= 0 || record_size == 0) return 0;
  const ULONGLONG room = VpdBytesFrom(file, first) / record_size;
  return static_cast<DWORD>(room < ULONGLONG(count) ? room : ULONGLONG(count));
}

DWORD VpdWalkFixedRecords(VpdFile* file, DWORD first, LONGLONG count, DWORD record_size,
                          const VpdFixedRecordVisitor& visit) {
  if (record_size > kVpdMaxFixedRecord) return 0;
  const DWORD fitting = VpdFittingCount(file, first, count, record_size);
  std::array<BYTE, kVpdMaxFixedRecord> record;
  DWORD visited = 0;
  for (; visited < fitting; ++visited) {
    // Inside the file, so below 4 GiB; computed in 64 bits all the same.
    const ULONGLONG at = ULONGLONG(first) + ULONGLONG(visited) * record_size;
    const DWORD offset = static_cast<DWORD>(at);
    if (VpdRead(file, record.data(), record_size, offset) != record_size) break;  // the file shrank or failed
    ++file->nRecordsVisited;
    visit(offset, std::span<const BYTE>(record.data(), record_size));
  }
  return visited;
}
