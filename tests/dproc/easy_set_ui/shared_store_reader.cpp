// A second process for the tests: prints the names of the shared presets
// stored in a printer's data, one a line.
//   easy_set_store_reader ROOT PRINTER
#include <cstdio>

#include <plat/config.h>
#include <plat/text.h>
#include <plat/winspool.h>

#include <dproc/easy_set.h>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  plat::SetPlatformRoot(argv[1]);
  std::u16string name = plat::FromUtf8(argv[2]);
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.data(), &printer, nullptr)) return 1;
  vx::dproc::EasySetList* list = vx::dproc::EasySet_NewList();
  vx::dproc::EasySet_ReadSharedStore(printer, list);
  for (const vx::dproc::EasySetNode* node = list->pFirst; node != nullptr; node = node->pNext)
    std::printf("%s\n", plat::ToUtf8(node->Header.szName).c_str());
  vx::dproc::EasySet_FreeList(list);
  ClosePrinter(printer);
  return 0;
}
