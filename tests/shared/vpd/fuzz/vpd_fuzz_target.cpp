// Fuzz target of the data-file reader: the bytes are a data file; every
// section found by the directory walk is read with the chain walk, the index
// walk and every typed reader, and the version readers run over the file as
// a description, a command file and a driver version file.
#include <cstddef>
#include <cstdint>

#include <vx/vpd_reader.h>
#include <vx/vpd_version.h>

namespace {

void ReadTexts(VpdFile* file, DWORD offset) {
  CHAR text[kVpdTextCapacity];
  WCHAR wide[kVpdTextCapacity];
  CHAR key[kVpdKeyTextCapacity];
  WCHAR shorter[kVpdShortTextCapacity];
  if (VpdReadString(file, offset, text)) {
    VpdParseInt(text);
    VpdKeyIndex(text);
  }
  VpdReadWideString(file, offset, wide);
  VpdReadKeyText(file, offset, key);
  VpdReadShortWideText(file, offset, shorter);
}

void ReadItemForms(VpdFile* file, DWORD offset) {
  VpdOptionItem option;
  VpdOutPaperItem paper;
  VpdInTrayItem tray;
  VpdResolutionItem resolution;
  VpdRecordTable table;
  VpdStringItem item;
  if (VpdReadOptionItem(file, offset, &option)) ReadTexts(file, option.dwKey);
  if (VpdReadOutPaperItem(file, offset, &paper)) ReadTexts(file, paper.dwDisplay2);
  if (VpdReadInTrayItem(file, offset, &tray)) ReadTexts(file, tray.dwDisplay);
  VpdReadResolutionItem(file, offset, &resolution);
  if (VpdReadRecordTable(file, offset, &table)) ReadTexts(file, table.dwFirstRecord);
  if (VpdReadStringItem(file, offset, &item)) ReadTexts(file, item.dwValue);
}

void ReadSection(VpdFile* file, DWORD offset, const VpdDirectoryEntry& entry) {
  VpdDirectoryEntry header{};
  VpdReadSectionHeader(file, offset, &header);
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, offset + kVpdDescriptorOffset, &descriptor);
  VpdRange range{};
  VpdReadRange(file, offset + kVpdRangeOffset, &range);
  VpdWalkChain(file, entry.dwFirstItem, descriptor.nCount, [&](DWORD, const VpdStringItem& item) {
    ReadTexts(file, item.dwKey);
    ReadTexts(file, item.dwDisplay);
  });
  VpdWalkIndex(file, descriptor, [&](DWORD item) { ReadItemForms(file, item); });
  CHAR first[128];
  VpdGetFirstString(file, entry.szName, first, sizeof first);
  VpdFindSection(file, entry.szName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kVpdMaxMemoryCopy) return 0;
  VpdFile* file = VpdOpenMemoryCopyForTest(data, static_cast<DWORD>(size));
  if (file == nullptr) return 0;
  VpdWalkSections(file, [&](DWORD offset, const VpdDirectoryEntry& entry) { ReadSection(file, offset, entry); });
  ReadDataFileVersions(file);
  ReadDriverVersionStringFrom(file);
  ReadCommandFileVersionFrom(file);
  WCHAR version[64];
  DataFileVersion(version, 64);
  ResetVersionTexts();
  VpdClose(file);
  return 0;
}
