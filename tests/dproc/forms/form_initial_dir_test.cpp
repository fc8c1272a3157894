// The folder the form file dialog starts in.
#include "form_fixture.h"

using namespace formtest;
using namespace vx::dproc;

namespace {

class FormInitialDirTest : public FormRoot {};

TEST_F(FormInitialDirTest, TheDriveRootUntilAFolderIsStoredThenThatFolderInAnyProcess) {
  WCHAR folder[MAX_PATH];
  GetFormInitialDir(u"ORVANTA", kPrinter, kDriver, folder);
  EXPECT_EQ(std::u16string(folder), u"C:\\");
  SetFormInitialDir(u"ORVANTA", kPrinter, kDriver, u"C:\\forms\\letters");
  const pid_t child = Spawn([] {
    WCHAR read[MAX_PATH];
    GetFormInitialDir(u"ORVANTA", kPrinter, kDriver, read);
    return std::u16string(read) == u"C:\\forms\\letters" ? 0 : 1;
  });
  EXPECT_EQ(WaitExit(child), 0);
  // Another printer's key, and a folder too long for the buffer, fall back.
  GetFormInitialDir(u"ORVANTA", u"Other", kDriver, folder);
  EXPECT_EQ(std::u16string(folder), u"C:\\");
  SetFormInitialDir(u"ORVANTA", kPrinter, kDriver, std::u16string(300, u'd').c_str());
  GetFormInitialDir(u"ORVANTA", kPrinter, kDriver, folder);
  EXPECT_EQ(std::u16string(folder), u"C:\\");
}

}  // namespace
