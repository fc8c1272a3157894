// The middle-server form cache kept by the sessions (fetched once per stamp,
// deleted for a device of another type), its record read as outside input,
// its texts deciphered by the openssl command, and the value list a
// middle-server login sends, checked by vxdevice against its digests.
#include <cstdio>

#include <vx/colour_lists.h>
#include <vx/credential_cipher.h>

#include <dproc/device_access.h>
#include <dproc/middle_server_cache.h>

#include "access_fixture.h"

namespace {

using namespace access_test;
using namespace vx::dproc;

// The whole field is cleared first and at most N - 1 bytes are copied, so the last byte stays zero
// and a text that is too long is cut rather than left unterminated.
template <size_t N>
void Set(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// A form with one field of each type.
std::unique_ptr<MiddleServerForm> SampleForm(int fields = 9) {
  // Each field gets the values of all the types, whatever its own type is. The tests then look
  // only at the values that belong to the type at that index.
  auto form = std::make_unique<MiddleServerForm>();
  std::memset(form.get(), 0, sizeof *form);
  Set(form->szKey, "FORM-KEY-1");
  Set(form->szTag, "TAG-7");
  // There is no type 8: index 7 is type 9 and index 8 is type 10. Past nine fields the row starts
  // again, so field 9 of a twelve-field form is type 1.
  const BYTE types[9] = {1, 2, 3, 4, 5, 6, 7, 9, 10};
  // The count is written as asked, while the loop below stops at 100 fields. The form can thus
  // claim more fields than are filled.
  form->wCount = WORD(fields);
  for (int i = 0; i < fields && i < 100; ++i) {
    MiddleServerField& f = form->Fields[i];
    f.byType = types[i % 9];
    Set(f.szLabel, "Label " + std::to_string(i));
    Set(f.szKey, "key" + std::to_string(i));
    Set(f.szText355, "t355");
    f.byInput = 3;
    Set(f.szDefaultText, "default text");
    f.byTextCharClass = 2;
    f.lDefaultNumber = -42;
    f.lMinimum = 1, f.lMaximum = 99;
    f.byDefaultYes = 1;
    Set(f.szYesLabel, "Yes"), Set(f.szNoLabel, "No");
    f.wYear = 2024;
    // The zone hours are text because "-0" carries a sign that a number would lose.
    Set(f.szMonth, "05"), Set(f.szZoneHours, "-0"), Set(f.szZoneMinutes, "30");
    f.byDateKind = 4;
    Set(f.szFixedText, "fixed");
    Set(f.szDefaultItem, "item1");
    // Two items are counted but only the second is filled, so finding "Item one" at index 1 shows
    // that an item keeps its position behind an empty one.
    f.List.byCount = 2;
    Set(f.List.Items[1].szKey, "item1"), Set(f.List.Items[1].szLabel, "Item one");
    f.byChosenCount = 1;
    Set(f.szChosen[0], "chosen");
    f.MultiList.byCount = 1;
    Set(f.MultiList.Items[0].szLabel, "Multi");
    Set(f.Text9.szText289, "nine"), Set(f.Text10.szDefault, "ten");
  }
  return form;
}

// Gives the tests two ways to the cache: through a session with a device (ServeForm, then
// Startup), and straight to the registry value (StoredRecord and StoreRecord), which allows a
// record to be examined or damaged.
class MiddleServerTest : public AccessFixture {
 protected:
  void SetUp() override {
    AccessFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    // This program's settings core reads the cache as VORMEX_U does.
    ASSERT_NO_FATAL_FAILURE(ReadModelSettings());
  }
  // The form is sent as the raw bytes of the structure. The temporary stream closes at the end of
  // its statement, so the file is complete before the device that names it starts.
  void ServeForm(const MiddleServerForm& form, const std::string& auth, DWORD stamp) {
    std::ofstream(root_ / "form.bin", std::ios::binary).write(reinterpret_cast<const char*>(&form), sizeof form);
    StartDevice("[DeviceAccess]\nAuthType=" + auth + "\nFormStamp=" + std::to_string(stamp) +
                "\nMiddleServerForm=form.bin\n");
  }
  // Opens one session and closes it again; any change to the cache is a side effect of the
  // startup. The cleanup matters, since a process gets no second session while one is open. A
  // failed ASSERT leaves only this helper, and the calling test goes on.
  void Startup() {
    DeviceAccessSession* session = startup_(printer_, "127.0.0.1");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(DWORD{session->dwLastResult}, 0u);
    cleanup_(session);
  }
  // The buffer has 16 bytes more than the record, so a value that is slightly too long shows in
  // the returned size instead of failing the read. A failed read, a missing value included, gives
  // an empty vector.
  std::vector<BYTE> StoredRecord() {
    HKEY key = nullptr;
    EXPECT_TRUE(OpenMiddleServerKey(printer_, &key));
    std::vector<BYTE> bytes(sizeof(MiddleServerControlInfo) + 16);
    DWORD type = 0, size = DWORD(bytes.size());
    const LONG status = RegQueryValueExW(key, u"ControlInfo", nullptr, &type, bytes.data(), &size);
    RegCloseKey(key);
    bytes.resize(status == ERROR_SUCCESS ? size : 0);
    return bytes;
  }
  // The size is given apart from the bytes so that a test can store a record cut short.
  void StoreRecord(const BYTE* bytes, DWORD size) {
    HKEY key = nullptr;
    ASSERT_TRUE(OpenMiddleServerKey(printer_, &key));
    ASSERT_EQ(RegSetValueExW(key, u"ControlInfo", 0, REG_BINARY, bytes, size), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // The AES key text the wrappers use for this printer.
  std::string KeyText() {
    // Follows the encryption mode: AES takes the printer's own key text, if it has one, with the
    // configured key and model; DES takes row 1, model 0, without the printer key.
    const auto& settings = vx::GetCredentialSettings();
    const auto printer_key = vx::GetPrinterKeyString(printer_);
    std::optional<vx::CredentialKeyText> material;
    if (settings.mode == vx::kEncryptionAes)
      material = vx::ChooseAesKeyMaterial(printer_key ? &*printer_key : nullptr, settings.key_id, settings.model_id);
    else if (settings.mode == vx::kEncryptionDes)
      material = vx::ChooseAesKeyMaterial(nullptr, 1, 0);
    // Any other mode, or a choice that finds no row, ends at the default key text.
    if (!material) material = vx::CredentialKeys()->default_key_text;
    return std::string(material->begin(), material->end());
  }
};

// The device is served three times: with stamp 5, with stamp 6, and with stamp 6 under another
// authentication type. Between them a startup is repeated with nothing changed, which must not
// fetch the form again.
TEST_F(MiddleServerTest, TheCacheFollowsTheDevicesStamp) {
  const auto form = SampleForm();
  ServeForm(*form, "MiddleServer", 5);
  Startup();
  EXPECT_EQ(service_->Requests("GET /dlapi/middleserver"), 1);
  auto cached = std::make_unique<MiddleServerForm>();
  DWORD stamp = 0;
  ASSERT_TRUE(LoadMiddleServerControlInfo(printer_, &stamp, cached.get()));
  EXPECT_EQ(stamp, 5u);
  EXPECT_STREQ(cached->szKey, "FORM-KEY-1");
  EXPECT_STREQ(cached->szTag, "TAG-7");
  ASSERT_EQ(cached->wCount, 9);
  for (int i = 0; i < 9; ++i) {
    const MiddleServerField &got = cached->Fields[i], &sent = form->Fields[i];
    SCOPED_TRACE(i);
    EXPECT_STREQ(got.szLabel, sent.szLabel);
    EXPECT_STREQ(got.szKey, sent.szKey);
    EXPECT_STREQ(got.szText355, "t355");
    EXPECT_EQ(got.byType, sent.byType);
    EXPECT_EQ(got.byInput, 3);
  }
  // From here each index is read for its own type only: f[0] is type 1, f[3] type 4, f[7] type 9
  // and f[8] type 10, as the type row in SampleForm sets them.
  const MiddleServerField* f = cached->Fields;
  EXPECT_STREQ(f[0].szDefaultText, "default text");
  EXPECT_EQ(f[0].byTextCharClass, 2);
  EXPECT_EQ(f[1].lDefaultNumber, -42);
  EXPECT_EQ(f[1].lMaximum, 99);
  EXPECT_EQ(f[2].byDefaultYes, 1);
  EXPECT_STREQ(f[2].szNoLabel, "No");
  EXPECT_EQ(f[3].wYear, 2024);
  EXPECT_STREQ(f[3].szZoneHours, "-0");
  EXPECT_EQ(f[3].byDateKind, 4);
  EXPECT_STREQ(f[4].szFixedText, "fixed");
  EXPECT_STREQ(f[5].List.Items[1].szLabel, "Item one");
  EXPECT_STREQ(f[6].szChosen[0], "chosen");
  EXPECT_STREQ(f[6].MultiList.Items[0].szLabel, "Multi");
  EXPECT_STREQ(f[7].Text9.szText289, "nine");
  EXPECT_STREQ(f[8].Text10.szDefault, "ten");

  Startup();
  EXPECT_EQ(service_->Requests("GET /dlapi/middleserver"), 1) << "the same stamp is not fetched again";
  // Starting the device again also starts its request count again, so the 1 expected below is a
  // new fetch and not the earlier one.
  ServeForm(*form, "MiddleServer", 6);
  Startup();
  EXPECT_EQ(service_->Requests("GET /dlapi/middleserver"), 1) << "a new stamp is";
  // A null form asks for the stamp alone.
  ASSERT_TRUE(LoadMiddleServerControlInfo(printer_, &stamp, nullptr));
  EXPECT_EQ(stamp, 6u);
  // The stamp stays 6, so only the changed authentication type can be the reason for the deletion.
  ServeForm(*form, "Device", 6);
  Startup();
  EXPECT_FALSE(LoadMiddleServerControlInfo(printer_, &stamp, nullptr)) << "another type deletes the cache";
}

// Saves the form without a device and deciphers the stored bytes with a second implementation. A
// round trip through the driver's own load would not notice an error made the same way in both
// directions.
TEST_F(MiddleServerTest, EveryCachedTextDeciphersWithOpenssl) {
  const auto form = SampleForm();
  ASSERT_EQ(SaveMiddleServerControlInfo(printer_, 5, form.get()), ERROR_SUCCESS);
  const std::vector<BYTE> bytes = StoredRecord();
  ASSERT_EQ(bytes.size(), sizeof(MiddleServerControlInfo));
  const auto* record = reinterpret_cast<const MiddleServerControlInfo*>(bytes.data());
  const std::string key = KeyText();
  // The stored length, not a terminator, says how many bytes are cipher text, since cipher text
  // may contain zero bytes.
  auto decipher = [&](const void* data, SHORT length) {
    const auto* begin = static_cast<const std::uint8_t*>(data);
    const auto plain = vx_test::OpensslAesDecryptRaw(key, std::vector<std::uint8_t>(begin, begin + length));
    std::string text(plain.begin(), plain.end());
    // Raw decryption leaves the padding on. The text ends at the first byte below 0x10, which is a
    // zero or a padding count of 1 to 15; the sample texts hold only characters from 0x20 up.
    size_t cut = 0;
    while (cut < text.size() && static_cast<unsigned char>(text[cut]) >= 0x10) ++cut;
    return text.substr(0, cut);
  };
  EXPECT_EQ(decipher(record->FormTag, record->nFormTagLen), "TAG-7");
  for (int i = 0; i < 9; ++i) {
    const ControlInfoField& field = record->Fields[i];
    EXPECT_EQ(decipher(field.Label, field.nLabelLen), form->Fields[i].szLabel);
    EXPECT_EQ(decipher(field.Key, field.nKeyLen), form->Fields[i].szKey);
    EXPECT_EQ(decipher(field.Text355, field.nText355Len), "t355");
  }
  SHORT length = 0;
  // The values of a type are reached by their offsets in the field record. For type 1 the default
  // text starts at 436, where the type area begins, and its length is the two bytes at 838.
  std::memcpy(&length, reinterpret_cast<const BYTE*>(&record->Fields[0]) + 838, 2);
  EXPECT_EQ(decipher(reinterpret_cast<const BYTE*>(&record->Fields[0]) + 436, length), "default text");
  // Deciphering correctly does not prove that no clear copy was left beside the cipher text, so
  // the whole record is searched for a text of each sort: a default, an item label, the tag and a
  // field label.
  for (const char* plain : {"default text", "Item one", "TAG-7", "Label 0"})
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find(plain), std::string::npos) << plain;
}

TEST_F(MiddleServerTest, TheStoredRecordIsOutsideInput) {
  // Twelve fields: the count as given, ten records.
  const auto form = SampleForm(12);
  ASSERT_EQ(SaveMiddleServerControlInfo(printer_, 5, form.get()), ERROR_SUCCESS);
  std::vector<BYTE> bytes = StoredRecord();
  // The record is a view into the vector, so each change made through it below is in the bytes
  // that StoreRecord writes.
  auto* record = reinterpret_cast<MiddleServerControlInfo*>(bytes.data());
  EXPECT_EQ(record->wCount, 12);
  EXPECT_EQ(record->Fields[9].byType, form->Fields[9].byType);
  auto cached = std::make_unique<MiddleServerForm>();
  ASSERT_TRUE(LoadMiddleServerControlInfo(printer_, nullptr, cached.get()));
  EXPECT_EQ(cached->wCount, 12);
  // The count of 12 survives the load although only ten records exist, so code that walks a loaded
  // form cannot take the count as the number of filled fields.
  EXPECT_EQ(cached->Fields[10].byType, 0) << "no eleventh field";

  // A key of 40 characters loads as 31; a length past its buffer gives an
  // empty text; an item count past 20 reads as 20.
  char long_key[49] = {};
  // The text is enciphered in place. In AES blocks of 16 bytes, 40 characters take 48, which fits
  // the 49 bytes here, so the record itself is valid and only the loaded text is too long.
  std::memset(long_key, 'k', 40);
  record->Fields[0].nKeyLen = SHORT(vx::EncryptUserStringAes(printer_, long_key, sizeof long_key));
  ASSERT_GT(record->Fields[0].nKeyLen, 0);
  std::memcpy(record->Fields[0].Key, long_key, sizeof long_key);
  // The enciphered label is left as it was, so the length alone makes the text come out empty.
  record->Fields[1].nLabelLen = 82;
  // The type area begins at offset 436 of the field, so index 490 - 436 = 54 is the item count of
  // the list. Field 5 is of type 6, which reads it.
  record->Fields[5].TypeArea[490 - 436] = 200;
  StoreRecord(bytes.data(), DWORD(bytes.size()));
  ASSERT_TRUE(LoadMiddleServerControlInfo(printer_, nullptr, cached.get()));
  EXPECT_EQ(std::string(cached->Fields[0].szKey), std::string(31, 'k'));
  EXPECT_STREQ(cached->Fields[1].szLabel, "");
  EXPECT_EQ(cached->Fields[5].List.byCount, 20);

  // One byte short, another magic or version: no cache.
  StoreRecord(bytes.data(), DWORD(bytes.size() - 1));
  EXPECT_FALSE(LoadMiddleServerControlInfo(printer_, nullptr, cached.get()));
  // The record is stored at its full size again, so this time the version alone makes the load
  // fail.
  record->dVersion = 31.1;
  StoreRecord(bytes.data(), DWORD(bytes.size()));
  EXPECT_FALSE(LoadMiddleServerControlInfo(printer_, nullptr, cached.get()));
  // Setting the flag succeeds even while the stored record is one that the load refuses.
  EXPECT_EQ(SetMiddleServerResetFlag(printer_, 1), ERROR_SUCCESS);
}

// An answer of the OEMDEV, enciphered as the form dialog stores it.
void PutAnswer(HANDLE printer, MiddleServerValueRec* answer, int offset, int capacity, int length_offset,
               const std::string& text) {
  // The text is enciphered in place in a zeroed buffer larger than the capacity, then the cipher
  // text and its two-byte length go to their own offsets in the answer. An empty text must give a
  // length above zero too: the time-only date case stores three of them. On failure the answer is
  // left untouched.
  std::vector<char> buffer(size_t(capacity) + 16, 0);
  std::memcpy(buffer.data(), text.data(), text.size());
  const SHORT length = SHORT(vx::EncryptUserStringAes(printer, buffer.data(), capacity));
  ASSERT_GT(length, 0) << text;
  auto* bytes = reinterpret_cast<BYTE*>(answer);
  std::memcpy(bytes + offset, buffer.data(), size_t(length));
  std::memcpy(bytes + length_offset, &length, 2);
}

// The parts come in the order year, month, day, hour, minute, zone hours, zone minutes. Parts not
// given keep the length the answer already had, which is zero in a cleared record.
void DateAnswer(HANDLE printer, MiddleServerValueRec* answer, BYTE kind, const std::vector<std::string>& parts) {
  answer->byFieldKind = 4;
  reinterpret_cast<BYTE*>(answer)[MSV_DATE_SUBKIND] = kind;
  for (size_t i = 0; i < parts.size(); ++i)
    PutAnswer(printer, answer, MSV_DATE_PART[i], MSV_SHORT_VALUE_MAX, MSV_DATE_PART_LEN[i], parts[i]);
}

// The answers hold ten values and the table has fourteen rows, so the loop converts and checks the
// first ten as one batch and the code after it checks the last four.
TEST_F(MiddleServerTest, ValueListTexts) {
  auto oemdev = Credentials(1, u"alice", "x");
  MiddleServerValues* values = MiddleServerValuesOf(oemdev.get());
  const std::vector<std::string> date = {"2024", "5", "6", "7", "8"};
  const struct {
    BYTE type;
    std::vector<std::string> parts;  // type 4: the parts; else the stored text
    // Kind 1 sends date and time, 2 the date, 3 the time and 4 all of it with the zone, single
    // digits padded to two. The sign of the zone hours passes to the minutes: "-5","30" gives
    // -05,-30, and "-0","30" gives 00,-30. Zero minutes stay 00.
    BYTE date_kind;
    // Null and "" differ: type 7 is listed with no value at all, while a date of the unknown kind
    // 9 is listed with one empty value.
    const char* sent;  // null: no value
  } cases[] = {
      {1, {"free text"}, 0, "free text"},
      {2, {"0042"}, 0, "42"},
      {3, {"7"}, 0, "true"},
      {3, {"0"}, 0, "false"},
      {6, {"item-key"}, 0, "item-key"},
      {7, {}, 0, nullptr},
      {4, {"2024", "5", "6", "7", "8"}, 1, "2024,05,06,07,08"},
      {4, {"2024", "5", "6"}, 2, "2024,05,06"},
      {4, {"", "", "", "7", "8"}, 3, "07,08"},
      {4, {"2024", "5", "6", "7", "8", "-5", "30"}, 4, "2024,05,06,07,08,-05,-30"},
      {4, {"2024", "5", "6", "7", "8", "-5", "0"}, 4, "2024,05,06,07,08,-05,00"},
      {4, {"2024", "5", "6", "7", "8", "-0", "30"}, 4, "2024,05,06,07,08,00,-30"},
      {4, {"2024", "5", "6", "7", "8", "9", "0"}, 4, "2024,05,06,07,08,09,00"},
      {4, {"2024"}, 9, ""},
  };
  values->nCount = 0;
  for (const auto& c : cases) {
    ASSERT_LT(values->nCount, 10);
    // The count is raised before the name is made, so slot 0 is "field1". The names start again
    // with each batch.
    MiddleServerValueRec& answer = values->Values[values->nCount++];
    std::snprintf(answer.szFieldName, sizeof answer.szFieldName, "field%d", values->nCount);
    answer.byFieldKind = c.type;
    if (c.type == 4) DateAnswer(printer_, &answer, c.date_kind, c.parts);
    if (c.type == 1) PutAnswer(printer_, &answer, MSV_VALUE, MSV_LONG_VALUE_MAX, 436, c.parts[0]);
    if (c.type == 2 || c.type == 3)
      PutAnswer(printer_, &answer, MSV_VALUE, MSV_SHORT_VALUE_MAX, MSV_SHORT_VALUE_LEN, c.parts[0]);
    if (c.type == 6) PutAnswer(printer_, &answer, MSV_VALUE, MSV_TEXT_VALUE_MAX, MSV_TEXT_VALUE_LEN, c.parts[0]);
    if (values->nCount < 10) continue;
    MiddleServerValueList* list = ConvertMiddleServerValues(printer_, values);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->wCount, 10);
    for (int i = 0; i < 10; ++i) {
      // The row number comes from the address of c, so c has to stay a reference into the table.
      // At the tenth row it is 9, and 9 - 9 + i gives rows 0 to 9.
      const auto& expected = cases[size_t(&c - cases) - 9 + size_t(i)];
      const MiddleServerValueEntry& entry = list->Entries[i];
      EXPECT_STREQ(entry.pszKey, values->Values[i].szFieldName);
      if (expected.sent == nullptr) {
        EXPECT_EQ(entry.wValueCount, 0) << i;
      } else {
        ASSERT_EQ(entry.wValueCount, 1) << i;
        EXPECT_STREQ(entry.pszValues[0], expected.sent) << i;
      }
    }
    FreeMiddleServerValueList(list);
    values->nCount = 0;
    // Clearing the records keeps cipher texts and lengths of this batch from being read as parts
    // of the next one, whose dates may store fewer parts.
    std::memset(values->Values, 0, sizeof values->Values);
  }
  // The rest of the table (the last four cases).
  MiddleServerValueList* list = ConvertMiddleServerValues(printer_, values);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->wCount, WORD(values->nCount));
  for (int i = 0; i < values->nCount; ++i) {
    // With four answers left of fourteen rows, the first one is row 14 - 4 = 10.
    const auto& expected = cases[std::size(cases) - size_t(values->nCount) + size_t(i)];
    // This expects one value for each remaining row, so a row with a null text has to stay within
    // a full batch.
    ASSERT_EQ(list->Entries[i].wValueCount, 1) << i;
    EXPECT_STREQ(list->Entries[i].pszValues[0], expected.sent) << i;
  }
  FreeMiddleServerValueList(list);
}

TEST_F(MiddleServerTest, AMiddleServerLoginSendsTheAnswersTexts) {
  auto oemdev = Credentials(1, u"alice", "x");
  // The values lie inside the OEMDEV, so what is written through this pointer goes along with the
  // login below.
  MiddleServerValues* values = MiddleServerValuesOf(oemdev.get());
  Set(values->szFormKey, "FORM-KEY-1");
  values->nCount = 1;
  Set(values->Values[0].szFieldName, "when");
  DateAnswer(printer_, &values->Values[0], 4, {"2024", "5", "6", "7", "8", "-0", "30"});
  // The answer stays the same in both rounds and only the digest the device expects changes. The
  // second text keeps the sign on the hours, and its refusal with result 4 shows that the device
  // really compares the text.
  for (const auto& [expected, result] : {std::pair<std::string, DWORD>{"2024,05,06,07,08,00,-30", 0},
                                         std::pair<std::string, DWORD>{"2024,05,06,07,08,-00,30", 4}}) {
    StartDevice("[DeviceAccess]\nAuthType=MiddleServer\n[MiddleServerAnswers]\nwhen=" +
                vx_test::OpensslSha256Hex(expected) + "\n");
    DeviceAccessSession* session = hidden_(printer_, oemdev.get(), "127.0.0.1", TRUE);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(DWORD{session->dwLastResult}, result) << expected;
    cleanup_(session);
    // The year stands for the whole answer here: it must not be in the device's log after an
    // accepted login or a refused one.
    EXPECT_EQ(service_->Log().find("2024"), std::string::npos);
  }
}

}  // namespace
