// The device's colour profile lists: the device-access library's file block
// split into the three lists, the model's "Prof_Location" look-ups, and the
// profile manager's query of a printer sheet beside build/dist's modules,
// over a real snmpd and through vxdevice; and the colour setting dialog's
// profile manager on the agent's profiles under an option-item host.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <plat/device_access.h>
#include <plat/memory.h>
#include <plat/snmp_setup.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <vx/default_settings.h>
#include <vx/device_model.h>
#include <vx/profile_display.h>
#include <vx/profile_locations.h>

#include <dproc/device_access.h>
#include <dproc/device_profile_lists.h>
#include <dproc/download_manager.h>
#include <dproc/module_state.h>
#include <dproc/quality_pages.h>

#include "device_service.h"
#include "option_item_host_fixture.h"
#include "printer_sheet_fixture.h"
#include "printer_variant.h"
#include "snmp_agent.h"

namespace {

using namespace vx::dproc;

// ---- The file block ---------------------------------------------------------

struct BlockEntry {
  // The texts of one entry, in the order in which Block copies them into the wire fields. They are
  // borrowed pointers, so a text built in a std::string has to outlive the call to Block.
  const char *enable, *name, *file, *storage, *profile_class, *space;
};

// Fills a fixed-size field the way the device does: the text, then zeros up to the field's end.
// The size comes from the array type, so this takes real arrays and not pointers.
template <size_t N>
void Put(CHAR (&field)[N], const char* text) {
  // Clears leftovers of an earlier text. Writing "RGB" over a field full of R would otherwise
  // leave the old letters behind it, and the field would read as another word.
  std::memset(field, 0, N);
  std::memcpy(field, text, std::min(std::strlen(text), N));  // a text of N bytes fills the field
}

// Builds a file block whose declared count is independent of the entries supplied. The tests use
// this to claim more entries than exist (25 over 6) or fewer (1 over 2).
std::unique_ptr<DeviceProfileFileBlock> Block(WORD count, const std::vector<BlockEntry>& entries) {
  auto block = std::make_unique<DeviceProfileFileBlock>();
  // Entries that are not supplied keep an empty enable text. That is not "On", so a count larger
  // than the supplied entries adds no rows of its own.
  std::memset(block.get(), 0, sizeof *block);
  block->wCount = count;
  for (size_t i = 0; i < entries.size() && i < kDeviceProfileFileEntries; ++i) {
    DeviceProfileFileEntry& entry = block->Entries[i];
    Put(entry.szEnable, entries[i].enable);
    Put(entry.szProfileName, entries[i].name);
    Put(entry.szFileName, entries[i].file);
    Put(entry.szStorage, entries[i].storage);
    Put(entry.szClass, entries[i].profile_class);
    Put(entry.szColorSpace, entries[i].space);
  }
  return block;
}

// The rows of the three lists as "name|file|location|code", checking that
// the header points at rows laid one list after the other behind it.
std::vector<std::string> Rows(const ProfileInfoList* list, int which) {
  // The rows start directly behind the header, in the same allocation.
  const auto* first = reinterpret_cast<const ProfileRecord*>(list + 1);
  // Skips the rows of the lists before this one. With counts 2, 1 and 1, list 2 starts at row 3.
  for (int i = 0; i < which; ++i) first += list->lists[i].dwCount;
  EXPECT_EQ(list->lists[which].pRecords, first) << "list " << which;
  std::vector<std::string> rows;
  for (DWORD i = 0; i < list->lists[which].dwCount; ++i) {
    const ProfileRecord& row = list->lists[which].pRecords[i];
    // The last byte of each text must be NUL even when the source field had none, since the
    // std::string constructions below read up to a NUL.
    EXPECT_EQ(row.szText[127], 0);
    EXPECT_EQ(row.szProfileName[127], 0);
    EXPECT_EQ(row.szLocation[31], 0);
    // The colour space is appended as its decimal code: 6 for RGB and 10 for CMYK.
    rows.push_back(std::string(row.szText) + "|" + row.szProfileName + "|" + row.szLocation + "|" +
                   std::to_string(row.nColorSpace));
  }
  return rows;
}

using Lists = std::vector<std::vector<std::string>>;

// Runs the splitter and copies its result into strings before freeing it. The list belongs to the
// caller and is one LocalFree block, header and rows together. A null result gives no lists at
// all, which differs from three empty ones.
Lists Split(const DeviceProfileFileBlock& block) {
  ProfileInfoList* list = SplitDeviceProfileBlock(&block);
  if (list == nullptr) return {};
  Lists lists{Rows(list, 0), Rows(list, 1), Rows(list, 2)};
  LocalFree(list);
  return lists;
}

// The rule under test: scanner and monitor profiles in RGB go to list 0, printer profiles in CMYK
// go to both list 1 and list 2, and other combinations go nowhere.
TEST(DeviceProfileBlock, EntriesGoToTheirListsByClassAndColourSpace) {
  // Each text has exactly the length of the field it is put in, so no NUL is left at its end.
  const std::string name64(64, 'N'), file64(64, 'F'), enable32(32, 'O'), word32(32, 'D'), class32(32, 'S'),
      space40(40, 'R');
  // An unknown storage word does not drop a row, it only leaves the location empty: "DownloadUsb"
  // gives "f|f||6". An enable text, class or colour space that differs in case or by a trailing
  // blank does drop it.
  const struct {
    const char* what;
    WORD count;
    std::vector<BlockEntry> entries;
    Lists want;
  } cases[] = {
      {"classes and spaces", 6,
       {{"On", "Scan", "scan.icc", "DownloadHdd", "Scnr", "RGB"},
        {"On", "Screen", "mon.icc", "DownloadRam", "Mntr", "RGB"},
        {"On", "Press", "press.icc", "DownloadFlashRom", "Prtr", "CMYK"},
        {"On", "PrtRgb", "p.icc", "DownloadHdd", "Prtr", "RGB"},
        {"On", "ScanCmyk", "s.icc", "DownloadHdd", "Scnr", "CMYK"},
        {"On", "Link", "l.icc", "DownloadHdd", "Link", "RGB"}},
       {{"Scan|scan.icc|Prof_HDD|6", "Screen|mon.icc|Prof_Memory|6"},
        {"Press|press.icc|Prof_Flash|10"},
        {"Press|press.icc|Prof_Flash|10"}}},
      {"enable text and words compared whole, case counting", 6,
       {{"on", "a", "a", "DownloadHdd", "Scnr", "RGB"},
        {"ON", "b", "b", "DownloadHdd", "Scnr", "RGB"},
        {"On ", "c", "c", "DownloadHdd", "Scnr", "RGB"},
        {"On", "d", "d", "DownloadHdd", "scnr", "RGB"},
        {"On", "e", "e", "DownloadHdd", "Prtr", "cmyk"},
        {"On", "f", "f", "DownloadUsb", "Scnr", "RGB"}},
       {{"f|f||6"}, {}, {}}},
      {"entries beyond the count are not read", 1,
       {{"On", "first", "1", "DownloadRam", "Mntr", "RGB"}, {"On", "second", "2", "DownloadRam", "Mntr", "RGB"}},
       {{"first|1|Prof_Memory|6"}, {}, {}}},
      // Texts that fill their fields: names are taken whole, a word or an
      // enable text without its NUL is another word.
      {"fields without NUL", 3,
       {{"On", name64.c_str(), file64.c_str(), "DownloadHdd", "Prtr", "CMYK"},
        {enable32.c_str(), "x", "x", "DownloadHdd", "Scnr", "RGB"},
        {"On", "y", "y", word32.c_str(), class32.c_str(), space40.c_str()}},
       {{}, {name64 + "|" + file64 + "|Prof_HDD|10"}, {name64 + "|" + file64 + "|Prof_HDD|10"}}},
      {"an empty block", 0, {}, {{}, {}, {}}},
  };
  for (const auto& c : cases) {
    const auto block = Block(c.count, c.entries);
    EXPECT_EQ(Split(*block), c.want) << c.what;
  }
}

// The count comes from the device and may exceed the array. With 25 declared, reading stops after
// the 20 entries that the block holds.
TEST(DeviceProfileBlock, ACountAbove20ReadsTheTwentyEntries) {
  std::vector<BlockEntry> entries(20, BlockEntry{"On", "p", "p.icc", "DownloadHdd", "Scnr", "RGB"});
  // The last entry's last field reaches the end of the block without a NUL.
  auto block = Block(25, entries);
  // Without a NUL, a comparison not bounded by the field would run past the end of the block. The
  // field full of R is also not the word "RGB", so this entry falls out and 19 remain.
  std::memset(block->Entries[19].szColorSpace, 'R', sizeof block->Entries[19].szColorSpace);
  const Lists lists = Split(*block);
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].size(), 19u);
  Put(block->Entries[19].szColorSpace, "RGB");
  // With the last field put right the twentieth entry appears, so the 19 above came from its
  // colour space and not from an early end of the loop.
  EXPECT_EQ(Split(*block)[0].size(), 20u);
  EXPECT_EQ(SplitDeviceProfileBlock(nullptr), nullptr);
}

// Words are compared whole and with case. An unknown, empty or null word gives an empty text and
// not a null pointer, so callers can use the result as a string.
TEST(DeviceProfileBlock, StorageWordsMapToLocationKeys) {
  const struct {
    const char *word, *key;
  } cases[] = {{"DownloadHdd", "Prof_HDD"}, {"DownloadFlashRom", "Prof_Flash"}, {"DownloadRam", "Prof_Memory"},
               {"downloadhdd", ""},         {"DownloadHddX", ""},             {"", ""}};
  for (const auto& c : cases) EXPECT_STREQ(MapDeviceLocationWord(c.word), c.key) << c.word;
  EXPECT_STREQ(MapDeviceLocationWord(nullptr), "");
}

// ---- The sheet ---------------------------------------------------------------

constexpr char kProfileColumn[] = ".1.3.6.1.4.1.51862.1.1.1.1.6.13.1.1.";
// Location codes of the printer model, as found in dwSrcType. They differ from the codes in the
// agent's table below: there the hard disk is 4 and the memory 3.
constexpr LONG kMemory = 1, kHdd = 2, kFlash = 3;

// The sample printer's profile table {location code, text, name, class,
// colour space}: a printer CMYK profile on the hard disk (lists 2 and 3), a
// scanner RGB profile in memory (list 1), and RGB profiles in the device's
// ROM and on its memory card, which the model does not list.
std::vector<vx_test::SampleValue> ProfileTable() {
  // The byte 0x80 is the euro sign in the Windows Latin code page. The query tests expect it as
  // U+20AC, so it shows that device texts are converted and not just widened.
  const char* rows[][5] = {{"4", "Press \x80 CMYK", "PRESS.ICC", "3", "10"},
                           {"3", "Scanner RGB", "SCAN.ICC", "1", "6"},
                           {"1", "Built-in", "ROM.ICC", "1", "6"},
                           {"5", "On the card", "CARD.ICC", "1", "6"}};
  std::vector<vx_test::SampleValue> values;
  // Table columns 2 to 6 map to row indexes 0 to 4, and columns 3 and 4 hold the texts. The object
  // identifiers stay null here and are set in StartAgent, which relies on this row-by-row order.
  for (int row = 0; row < 4; ++row)
    for (int column = 2; column <= 6; ++column)
      values.push_back({nullptr, column == 3 || column == 4 ? "string" : "integer", rows[row][column - 2]});
  return values;
}

// Takes the text up to its NUL, so a 41-unit field yields at most 40 characters when it is
// terminated.
std::u16string Name(const WCHAR (&text)[41]) { return std::u16string(text, std::char_traits<char16_t>::length(text)); }

// An entry as "profile|download|location|space".
std::vector<std::u16string> Entries(const ColorProfileRef* entries, DWORD count) {
  std::vector<std::u16string> out;
  for (DWORD i = 0; i < count; ++i) {
    const ColorProfileRef& e = entries[i];
    // The location becomes a single digit, which works for codes 0 to 9. A colour space other than
    // 6 or 10 shows as "?", so an unexpected value fails a comparison visibly.
    out.push_back(Name(e.szProfileName) + u"|" + Name(e.szDownloadName) + u"|" +
                  std::u16string(1, char16_t(u'0' + e.dwSrcType)) + u"|" +
                  (e.dwColorSpace == 6 ? u"RGB" : e.dwColorSpace == 10 ? u"CMYK" : u"?"));
  }
  return out;
}

// A printer sheet with an optional SNMP agent or device behind it. Open comes first; the servers
// are started from its `before` step, when the sheet's root folder exists but the sheet is not yet
// attached. The query then gets its state through context_ and leaves the lists in State()->Work,
// where Device reads them.
class ProfileSheet : public printertest::PrinterSheetTest {
 protected:
  void TearDown() override {
    // The device lists hang off the page state, so they are freed while that state still exists.
    // The checks cover a test whose Open did not get that far.
    if (sheet_ != nullptr && State() != nullptr) FreeDeviceProfileLists(&State()->Work);
    // The servers keep their files under the sheet's root, so they are stopped before the base
    // class tears the sheet down.
    agent_.reset();
    device_.reset();
    PrinterSheetTest::TearDown();
  }
  // The sheet of a printer on a Standard TCP/IP port at 127.0.0.1, the
  // sample description with `records` added to its FeatureSetting section.
  bool Open(const std::string& records, const std::function<void()>& before) {
    Setup setup;
    setup.sheet.port = u"IP_127.0.0.1";
    // Runs before the sheet is attached, so the port, the SNMP manager, the module and the server
    // settings are in place by the time the printer is opened.
    setup.before_attach = [&] {
      ASSERT_EQ(plat::spool::InstallPort({u"IP_127.0.0.1", u"Standard TCP/IP Port", u"127.0.0.1"}),
                DWORD(ERROR_SUCCESS));
      ASSERT_TRUE(plat::net::InstallSnmpManager());
      dir_.Add(dproctest::Dist("VORMEX_O.DLL"));
      if (before) before();
    };
    // An empty `records` leaves the sample's features alone. The record "ColorProfileSource"
    // "DevLinkAPI" makes the model's nColorProfileDevLink nonzero, and the query then asks the
    // device access service instead of SNMP.
    setup.edit_description = [&](std::string& source) { vxtest::AddFeatureSettings(source, records); };
    if (!Start(setup)) return false;
    // The query finds its page state through lParam, as a property page procedure does. It is set
    // after Start, which creates that state.
    context_.dwSize = sizeof context_;
    context_.lParam = reinterpret_cast<LPARAM>(State());
    return true;
  }
  void StartAgent() {
    std::vector<vx_test::SampleValue> values = ProfileTable();
    for (size_t i = 0; i < values.size(); ++i) {
      // Twenty values make four rows of five columns. For i = 7 this gives column 7 % 5 + 2 = 4
      // and row 7 / 5 + 1 = 2, the suffix ".4.1.2", which is the name SCAN.ICC.
      oids_.push_back(kProfileColumn + std::to_string(i % 5 + 2) + ".1." + std::to_string(i / 5 + 1));
      // The sample value holds just a pointer, so the text itself is kept in a member beyond this
      // function.
      values[i].oid = oids_.back().c_str();
    }
    vx_test::Snmpd::Options options;
    options.system_config = "sysDescr TARVEL QUIMBRA Vistrel 9Q58\nsysObjectID .1.3.6.1.4.1.51862.1.1\n";
    options.values = values;
    options.value_roots = {".1.3.6.1.4.1.51862.1"};
    agent_ = std::make_unique<vx_test::Snmpd>(sheet_->root() / "agent", options);
    ASSERT_TRUE(agent_->running()) << agent_->Log();
    // The agent listens on a port of its own, and this setting leads the SNMP requests there.
    ASSERT_TRUE(plat::store::SetRootSetting(plat::net::kSnmpAgentPortSetting, std::to_string(agent_->port())));
  }
  // vxdevice at 127.0.0.1 with the profile block `block` (none: no
  // "FileInfo8") and further [DeviceAccess] lines.
  void StartDevice(const DeviceProfileFileBlock* block, const std::string& lines = "") {
    const auto folder = sheet_->root() / "device";
    std::filesystem::create_directories(folder / "pki");
    const auto ca = vx_test::MakeTestCa(folder / "pki", "ca");
    const auto pair = vx_test::MakeDeviceCertificate(folder / "pki", "device", ca, "DNS:localhost,IP:127.0.0.1");
    std::string text = "[DeviceAccess]\nConfigCode=1\n" + lines;
    if (block != nullptr) {
      // The block is served as the raw bytes of the structure. The temporary stream closes at the
      // end of the statement, so the file is complete before the device starts; the same holds for
      // device.ini below.
      std::ofstream(folder / "profiles.bin", std::ios::binary)
          .write(reinterpret_cast<const char*>(block), sizeof *block);
      text += "FileInfo8=profiles.bin\n";
    }
    std::ofstream(folder / "device.ini") << text;
    device_ = std::make_unique<vx_test::DeviceService>(std::filesystem::path(VX_BINARY_DIR) / "bin" / "vxdevice",
                                                        folder / "device.ini", pair, folder / "vxdevice.log");
    ASSERT_TRUE(device_->running()) << device_->Log();
    // The client takes the port and the certificate authority from these settings. Without the
    // second it would have no reason to accept a certificate from the test's own authority.
    ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessPortSetting, std::to_string(device_->port())));
    ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessTrustSetting, ca.cert.string()));
  }
  // The device address the pages use: typed, 127.0.0.1.
  void TypedAddress() {
    DevOption& options = Options();
    options.CustomAcquisition = 2;
    std::memset(options.IPAddress, 0, sizeof options.IPAddress);
    // Nine characters and the NUL are ten UTF-16 units, hence 20 bytes.
    std::memcpy(options.IPAddress, u"127.0.0.1", 20);
  }
  // The lists in the order of the splitter: 0 RGB source, 1 simulation, 2 destination.
  std::vector<std::u16string> Device(int which) const {
    const PageWork& w = State()->Work;
    return which == 0   ? Entries(w.pRgbSourceDevice, w.nRgbSourceDevice)
           : which == 1 ? Entries(w.pSimulationDevice, w.nSimulationDevice)
                        : Entries(w.pDestinationDevice, w.nDestinationDevice);
  }
  bool NoDeviceEntries() const {
    const PageWork& w = State()->Work;
    return w.nRgbSourceDevice == 0 && w.nSimulationDevice == 0 && w.nDestinationDevice == 0;
  }

  PROPSHEETPAGEW context_{};
  std::vector<std::string> oids_;
  std::unique_ptr<vx_test::Snmpd> agent_;
  std::unique_ptr<vx_test::DeviceService> device_;
};

// Covers the look-up from a location key to its code and from the code to its display name. Keys
// are compared with case, and a key that the model does not list is not found.
TEST_F(ProfileSheet, TheSampleModelsLocationsAndTheirNames) {
  ASSERT_TRUE(Open("", nullptr));
  const struct {
    const char* key;
    BOOL found;
    LONG value;
    const char16_t* name;
  } cases[] = {{"Prof_HDD", TRUE, kHdd, u"Hard Disk"},     {"Prof_Flash", TRUE, kFlash, u"Flash ROM"},
               {"Prof_Memory", TRUE, kMemory, u"Memory"}, {"prof_hdd", FALSE, 0, nullptr},
               {"Prof_MemoryCard1", FALSE, 0, nullptr},   {"", FALSE, 0, nullptr}};
  for (const auto& c : cases) {
    LONG value = -1;
    EXPECT_EQ(vx::FindLocationValue(c.key, &value), c.found) << c.key;
    if (!c.found) continue;
    EXPECT_EQ(value, c.value) << c.key;
    WCHAR name[48];
    EXPECT_TRUE(vx::GetLocationDisplayName(value, name, 48));
    EXPECT_EQ(std::u16string(name), c.name);
  }
  // Five units leave room for four characters and the NUL, so "Hard Disk" is cut to "Hard" and the
  // call still succeeds.
  WCHAR cut[5] = u"xxxx";
  EXPECT_TRUE(vx::GetLocationDisplayName(kHdd, cut, 5));
  EXPECT_EQ(std::u16string(cut), u"Hard");
  // An unknown code fails and also empties the buffer, which still held "Hard" from the call
  // before.
  EXPECT_FALSE(vx::GetLocationDisplayName(99, cut, 5));
  EXPECT_EQ(cut[0], 0);
  // The default profiles sit on the default location, and the display text
  // of the profile lists names it through the same look-up.
  EXPECT_EQ(vx::ModuleDefaults().oemdev.SimProfile.dwSrcType, kHdd);
  ColorProfileRef profile{};
  // These 18 bytes are the nine characters without a NUL; the zero-initialised structure supplies
  // it. The profile name stays empty, so the display text is built from the file name and the
  // location.
  std::memcpy(profile.szDownloadName, u"PRESS.ICC", 18);
  profile.dwSrcType = kFlash;
  WCHAR text[vx::kProfileDisplayCapacity];
  ASSERT_TRUE(vx::FormatProfileDisplayName(profile, text, vx::kProfileDisplayCapacity));
  EXPECT_EQ(std::u16string(text), u"PRESS.ICC Flash ROM");
}

// Of the four table rows two survive. Device code 4 becomes model code 2 (hard disk) and 3 becomes
// 1 (memory), while the rows in ROM and on the card are dropped.
TEST_F(ProfileSheet, SnmpRowsOfListedLocationsBecomeTheDeviceLists) {
  ASSERT_TRUE(Open("", [this] { StartAgent(); }));
  QueryDeviceProfileLists(nullptr, &context_);
  const std::u16string press = u"Press \u20ac CMYK|PRESS.ICC|2|CMYK";
  EXPECT_EQ(Device(0), std::vector<std::u16string>{u"Scanner RGB|SCAN.ICC|1|RGB"});
  EXPECT_EQ(Device(1), std::vector<std::u16string>{press});
  EXPECT_EQ(Device(2), std::vector<std::u16string>{press});
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
}

TEST_F(ProfileSheet, AnAgentThatDoesNotAnswerLeavesTheListsEmpty) {
  ASSERT_TRUE(Open("", [] {
    // A UDP port that was just found free has no listener, so the request gets no answer. The
    // query then has to end with empty lists and without a message box.
    const std::uint16_t silent = vx_test::FreeLoopbackPort(SOCK_DGRAM);
    ASSERT_TRUE(plat::store::SetRootSetting(plat::net::kSnmpAgentPortSetting, std::to_string(silent)));
  }));
  QueryDeviceProfileLists(nullptr, &context_);
  EXPECT_TRUE(NoDeviceEntries());
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
}

TEST_F(ProfileSheet, TheDeviceAccessBlockBecomesTheDeviceLists) {
  // The name fills its 64-byte field without a NUL. In the result it is cut to the 40 characters
  // that an entry can hold.
  const std::string name64(64, 'N');
  // Here the unknown storage word does cost the row: the splitter keeps it with an empty location
  // key, and the query drops it because the model knows no such location.
  const auto block = Block(25, {{"On", "Scanner RGB", "SCAN.ICC", "DownloadRam", "Scnr", "RGB"},
                                {"ON", "Shouted", "S.ICC", "DownloadRam", "Scnr", "RGB"},
                                {"On", "Press \x80", "PRESS.ICC", "DownloadFlashRom", "Prtr", "CMYK"},
                                {"On", "Printer RGB", "P.ICC", "DownloadHdd", "Prtr", "RGB"},
                                {"On", "Elsewhere", "E.ICC", "DownloadUsb", "Mntr", "RGB"},
                                {"On", name64.c_str(), "LONG.ICC", "DownloadHdd", "Mntr", "RGB"}});
  ASSERT_TRUE(Open("  record \"ColorProfileSource\" \"DevLinkAPI\"\n", [&] { StartDevice(block.get()); }));
  // Makes sure that the record switched the model to device access. Otherwise the query would take
  // the SNMP path and the device would go unused.
  ASSERT_NE(::ModuleDeviceModel()->nColorProfileDevLink, 0);
  TypedAddress();
  QueryDeviceProfileLists(nullptr, &context_);
  const std::u16string press = u"Press \u20ac|PRESS.ICC|3|CMYK";
  EXPECT_EQ(Device(0), (std::vector<std::u16string>{u"Scanner RGB|SCAN.ICC|1|RGB",
                                                    std::u16string(40, u'N') + u"|LONG.ICC|2|RGB"}));
  EXPECT_EQ(Device(1), std::vector<std::u16string>{press});
  EXPECT_EQ(Device(2), std::vector<std::u16string>{press});
  // All three lists come out of one request.
  EXPECT_EQ(device_->Requests("GET /dlapi/fileinfo/8"), 1);

  // Asked again, the lists are replaced, not added to.
  QueryDeviceProfileLists(nullptr, &context_);
  EXPECT_EQ(Device(0).size(), 2u);
}

// A refusal by the device is not a null result. The reader returns a list with three zero counts,
// and the reason stays in the session.
TEST_F(ProfileSheet, ARefusedFileListLeavesItsResultInTheSession) {
  ASSERT_TRUE(Open("  record \"ColorProfileSource\" \"DevLinkAPI\"\n",
                   [&] { StartDevice(nullptr, "FileInfoRefused=FileNotReady\n"); }));
  DeviceAccessSession* session = StartupAndConnect(nullptr, Printer(), &sheet_->working()->devmode.oem,
                                                   "127.0.0.1", FALSE);
  ASSERT_NE(session, nullptr);
  ProfileInfoList* list = ReadDeviceProfileFiles(session);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->lists[0].dwCount + list->lists[1].dwCount + list->lists[2].dwCount, 0u);
  LocalFree(list);
  // The EXPECT macros bind references to their arguments, and a member of a packed record cannot
  // be bound, so the values are copied first.
  const DWORD result = session->dwLastResult;  // the record is packed
  const LPCSTR text = session->pszErrorText;
  EXPECT_EQ(result, 4u);
  EXPECT_STREQ(text, "FileNotReady");
  // The error text belongs to the session, so it is compared before the session goes.
  Cleanup(session);

  // Through the query: no entries, no message.
  TypedAddress();
  QueryDeviceProfileLists(nullptr, &context_);
  EXPECT_TRUE(NoDeviceEntries());
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
}

TEST_F(ProfileSheet, NoSessionGivesEmptyLists) {
  ASSERT_TRUE(Open("  record \"ColorProfileSource\" \"DevLinkAPI\"\n", [] {
    // No service listens on this port, so the connection fails and there is no session to read
    // from.
    ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessPortSetting,
                                            std::to_string(vx_test::FreeTcpPort())));
  }));
  TypedAddress();
  QueryDeviceProfileLists(nullptr, &context_);
  EXPECT_TRUE(NoDeviceEntries());
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
}

}  // namespace

namespace {

// The Download Manager buttons' step: the sample's program is not
// registered, so the click warns with the data file's text.
TEST_F(ProfileSheet, ADownloadManagerThatDoesNotStartIsWarnedAbout) {
  ASSERT_TRUE(Open("", nullptr));
  // The answer has to be queued before the call that raises the message box.
  plat::ui::AnswerMessageBox(IDOK);
  EXPECT_FALSE(LaunchDLManagerOrWarn(nullptr));
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  const auto& box = plat::ui::MessageBoxes()[0];
  EXPECT_EQ(box.text, u"The Download Manager could not be started. \nCheck that it is installed.");
  EXPECT_EQ(box.caption, u"Device Login");  // MessageStr 8 of the sample
  EXPECT_NE(box.style & MB_ICONWARNING, 0u);
}

}  // namespace

namespace {

// ---- The colour setting dialog's profile manager --------------------------------

// The stored values of the user's RGB source profile list, read with SQLite:
// name and data bytes.
std::map<std::string, std::string> StoredRgbSourceValues(const std::filesystem::path& root) {
  std::map<std::string, std::string> values;
  sqlite3* db = nullptr;
  // Opened read-only, so looking at the store cannot change what the test checks.
  EXPECT_EQ(sqlite3_open_v2((root / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  // The wildcard stands for the part of the key path between the user root and the printer's own
  // keys. LIKE has no escape character in SQLite unless one is declared, so the backslashes match
  // as they are.
  EXPECT_EQ(sqlite3_prepare_v2(db,
                               "SELECT v.name, v.data FROM reg_values v JOIN reg_keys k USING (path_key) "
                               "WHERE k.path LIKE 'USER\\%\\Printer Resident\\RGB Source Profiles'",
                               -1, &query, nullptr),
            SQLITE_OK);
  // The data is copied with its explicit length because it contains zero bytes. The column
  // pointers are valid just until the next step.
  while (sqlite3_step(query) == SQLITE_ROW)
    values[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
        std::string(static_cast<const char*>(sqlite3_column_blob(query, 1)), size_t(sqlite3_column_bytes(query, 1)));
  // The statement goes first, since sqlite3_close refuses a connection that still has one open.
  sqlite3_finalize(query);
  sqlite3_close(db);
  return values;
}

// The colour Quality page under an option-item host on the printer of the
// agent: "Custom" colour matching, "Setting..." opens template 122, whose
// "Manage Profiles..." opens 126 with the agent's profiles; one is added,
// one made by hand, and the manager ends with OK or Cancel. The texts of
// 122's image RGB source list after the manager ended.
class ProfileJourney : public ProfileSheet {
 protected:
  // Each dialog's steps are registered before the click that opens it, because that click does not
  // return until the dialog has ended. The steps for 126 are therefore set up inside those for
  // 122.
  std::vector<std::u16string> Journey(bool press_ok) {
    host_ = std::make_unique<vxtest::OptionItemHostFixture>(Printer());
    host_->settings().dwProfSrcType = kFlash;
    EXPECT_TRUE(host_->OpenPages(Module().hDialogResources, {kQualityPageId}, QualityPageProc));
    HWND page = plat::ui::PageWindow(host_->sheet(), 0);
    std::vector<std::u16string> sources;
    plat::ui::OnDialog(122, {[&](HWND d) {
                               EXPECT_FALSE(plat::ui::Items(GetDlgItem(d, 1524)).empty());
                               plat::ui::OnDialog(126, {[&](HWND m) {
                                                          // Read before anything is moved or typed, so this is
                                                          // what the agent's answer put into the list.
                                                          available_ = plat::ui::Items(GetDlgItem(m, 1533));
                                                          ASSERT_TRUE(plat::ui::SelectRow(GetDlgItem(m, 1533), 0));
                                                          ASSERT_TRUE(plat::ui::Click(GetDlgItem(m, 1534)));
                                                          ASSERT_TRUE(plat::ui::Click(GetDlgItem(m, 1540)));
                                                          ASSERT_TRUE(plat::ui::Type(GetDlgItem(m, 1543), u"LOCAL.ICC"));
                                                          ASSERT_TRUE(plat::ui::Type(GetDlgItem(m, 1545), u"Local"));
                                                          ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(m, 1624),
                                                                                                u"Hard Disk"));
                                                        },
                                                        plat::ui::ClickStep(press_ok ? IDOK : IDCANCEL)});
                               EXPECT_TRUE(plat::ui::Click(GetDlgItem(d, 1528)));
                               // By now 126 has closed, so this is the list as the manager left
                               // it.
                               sources = plat::ui::Items(GetDlgItem(d, 1504));
                             },
                             plat::ui::ClickStep(IDOK)});
    EXPECT_TRUE(plat::ui::SelectListText(GetDlgItem(page, 1028), u"Custom"));
    EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 1007)));
    return sources;
  }
  // The host is destroyed before the sheet whose printer it works on.
  void TearDown() override {
    host_.reset();
    ProfileSheet::TearDown();
  }
  std::unique_ptr<vxtest::OptionItemHostFixture> host_;
  std::vector<std::u16string> available_;
};

TEST_F(ProfileJourney, TheManagersOkStoresTheListsAndRefillsTheColourDialog) {
  ASSERT_TRUE(Open("", [this] { StartAgent(); }));
  const std::vector<std::u16string> sources = Journey(true);
  // The manager offers one entry for RGB sources, the scanner profile in memory. The rows at
  // unlisted locations do not appear.
  EXPECT_EQ(available_, std::vector<std::u16string>{u"SCAN.ICC"});
  const auto values = StoredRgbSourceValues(sheet_->root());
  ASSERT_EQ(values.count("RGBScNum"), 1u);
  // The count 2 as a little-endian DWORD. The length is passed because the literal contains zero
  // bytes.
  EXPECT_EQ(values.at("RGBScNum"), std::string("\x02\x00\x00\x00", 4));
  ASSERT_EQ(values.count("RGBSc0") + values.count("RGBSc1"), 2u);
  // One record is two names of 41 UTF-16 units and two DWORDs: 2 * 82 + 2 * 4 = 172 bytes.
  EXPECT_EQ(values.at("RGBSc0").size(), 172u);
  EXPECT_EQ(values.at("RGBSc1").size(), 172u);
  ColorProfileRef stored[2];
  std::memcpy(&stored[0], values.at("RGBSc0").data(), 172);
  std::memcpy(&stored[1], values.at("RGBSc1").data(), 172);
  // The prefix covers name, file and location and leaves out the colour space: 11 + 1 + 8 + 1 + 1
  // + 1 = 23 characters. For the entry made by hand the same sum is 18.
  EXPECT_EQ(Entries(stored, 2)[0].substr(0, 23), u"Scanner RGB|SCAN.ICC|1|");
  EXPECT_EQ(Entries(stored, 2)[1].substr(0, 18), u"Local|LOCAL.ICC|2|");
  for (const ColorProfileRef& entry : stored) {
    WCHAR text[vx::kProfileDisplayCapacity];
    ASSERT_TRUE(vx::FormatProfileDisplayName(entry, text, vx::kProfileDisplayCapacity));
    // Exactly one match shows that the dialog's list was refilled with the stored entries and that
    // none was added twice.
    EXPECT_EQ(std::count(sources.begin(), sources.end(), std::u16string(text)), 1) << dproctest::Narrow(text);
  }
}

TEST_F(ProfileJourney, TheManagersCancelLeavesStoreAndListsAsTheyWere) {
  ASSERT_TRUE(Open("", [this] { StartAgent(); }));
  Journey(false);
  // The same additions were made as in the test before, but Cancel writes no value at all.
  EXPECT_TRUE(StoredRgbSourceValues(sheet_->root()).empty());
  const DWORD shared = host_->work().nRgbSourceProfiles;
  EXPECT_EQ(shared, 0u);
  // Journey set this field to the flash code at its start; after the dialogs it holds the module's
  // default.
  EXPECT_EQ(host_->settings().dwProfSrcType, vx::ModuleDefaults().oemdev.dwProfSrcType);
}

}  // namespace
