// The registry: keys, values, the size protocol, error codes and names that
// compare without regard to case.
#include <plat/registry.h>
#include <plat/security.h>
#include <plat/store.h>

#include <cstring>
#include <string>
#include <vector>

#include "temp_root.h"

namespace {

// Drives the registry calls on a temporary root: keys are created, opened, listed and deleted,
// values are written and read back, and the returned codes are compared. These calls report
// through their return value, not through GetLastError. Size arguments go in as a capacity and
// come back as a length or a need, so they are set again before they are reused. Create hands out
// an open key that the test must close, and it opens a key that is already there; parents missing
// from the path are made on the way.
class RegistryTest : public TempRootTest {
 protected:
  HKEY Create(HKEY parent, const char16_t* path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, 0, access, nullptr, &key, nullptr), ERROR_SUCCESS);
    return key;
  }
  // Returns the code without judging it, so a test can expect a refusal as well as a success.
  static LONG SetDword(HKEY key, const char16_t* name, DWORD value) {
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
  }
  static DWORD CountValues(HKEY key) {
    DWORD count = 0;
    // Room for the longest name allowed and its NUL, so a long name cannot end the count early.
    std::vector<WCHAR> name(VX_REG_MAX_VALUE_NAME + 1);
    DWORD capacity = static_cast<DWORD>(name.size());
    // The call replaces the capacity in chars with the length of the name, so chars is reset each
    // round; otherwise a longer name after a short one would fail and stop the loop. Any code but
    // success ends the count, not only the end of the list.
    for (DWORD chars = capacity;
         RegEnumValueW(key, count, name.data(), &chars, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         chars = capacity)
      ++count;
    return count;
  }
};

TEST_F(RegistryTest, KeysAndValuesCompareWithoutCase) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"Software\\Vormex\\Test");
  ASSERT_EQ(SetDword(key, u"Counter", 7), ERROR_SUCCESS);
  RegCloseKey(key);

  HKEY again = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\vormex\\TEST", 0, KEY_READ, &again), ERROR_SUCCESS);
  DWORD value = 0, size = 4, type = 0;
  EXPECT_EQ(RegQueryValueExW(again, u"cOUNTER", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_EQ(value, 7u);

  // The key keeps the case it was created with.
  WCHAR name[32];
  DWORD chars = 32;
  HKEY parent = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"software\\VORMEX", 0, KEY_READ, &parent), ERROR_SUCCESS);
  ASSERT_EQ(RegEnumKeyExW(parent, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name), u"Test");
  // The length leaves out the NUL: "Test" gives 4, although the capacity passed in had to include
  // it.
  EXPECT_EQ(chars, 4u);
  RegCloseKey(parent);
  RegCloseKey(again);
}

struct SizeCase {
  const char* label;
  DWORD type;
  std::vector<BYTE> data;
};

TEST_F(RegistryTest, QueryFollowsTheSizeProtocolForEveryType) {
  const char16_t with_nul[] = u"Text";
  // Four letters and the NUL at two bytes each make 10 bytes; without the last two, sz_bare holds
  // the 8 bytes of the letters alone.
  std::vector<BYTE> sz(reinterpret_cast<const BYTE*>(with_nul), reinterpret_cast<const BYTE*>(with_nul) + 10);
  std::vector<BYTE> sz_bare(sz.begin(), sz.end() - 2);
  std::vector<BYTE> big(5000);
  // Neighbouring bytes differ (0, 7, 14 ...), so a copy shifted by one would not compare equal.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<BYTE>(i * 7);
  const SizeCase cases[] = {
      {"REG_SZ with NUL", REG_SZ, sz},  {"REG_SZ without NUL", REG_SZ, sz_bare},
      {"REG_DWORD", REG_DWORD, {1, 2, 3, 4}}, {"empty REG_BINARY", REG_BINARY, {}},
      {"large REG_BINARY", REG_BINARY, big},
  };
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Sizes");
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(RegSetValueExW(key, u"v", 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // With no buffer, the call succeeds and just reports type and size; a buffer that is too small
    // gets ERROR_MORE_DATA instead.
    ASSERT_EQ(RegQueryValueExW(key, u"v", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, c.data.size());
    EXPECT_EQ(type, c.type);
    // Four bytes more than the data, so the last query shows that size comes back as the length of
    // the data and not as the capacity. The 0xEE fill reveals a write by the query that must fail.
    std::vector<BYTE> buffer(c.data.size() + 4, 0xEE);
    // An empty value has no size that is one byte short: size() - 1 would wrap round to a huge
    // number.
    if (!c.data.empty()) {
      size = static_cast<DWORD>(c.data.size() - 1);
      EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, buffer.data(), &size), ERROR_MORE_DATA);
      EXPECT_EQ(size, c.data.size());
      EXPECT_EQ(buffer[0], 0xEE) << "a buffer too small stays untouched";
    }
    size = static_cast<DWORD>(buffer.size());
    ASSERT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, buffer.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, c.data.size());
    EXPECT_TRUE(std::equal(c.data.begin(), c.data.end(), buffer.begin()));
  }
  RegCloseKey(key);
}

TEST_F(RegistryTest, BadInputGetsTheRealCodesAndWritesNothing) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"Software\\Bad");
  std::u16string long_value(VX_REG_MAX_VALUE_NAME + 1, u'v');
  EXPECT_EQ(SetDword(key, long_value.c_str(), 1), ERROR_INVALID_PARAMETER);
  // A name of exactly the limit is accepted, which puts the boundary between this length and the
  // one above.
  EXPECT_EQ(SetDword(key, std::u16string(VX_REG_MAX_VALUE_NAME, u'v').c_str(), 1), ERROR_SUCCESS);
  EXPECT_EQ(CountValues(key), 1u) << "only the name that fits was written";

  std::u16string long_key = u"Software\\" + std::u16string(VX_REG_MAX_KEY_NAME + 1, u'k');
  HKEY out = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, long_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &out,
                            nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"\\Software\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &out,
                            nullptr),
            ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &out,
                            nullptr),
            ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Missing", 0, KEY_READ, &out), ERROR_FILE_NOT_FOUND);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueW(key, u"missing"), ERROR_FILE_NOT_FOUND);
  // The null pointer is refused here with a size of 4; the empty REG_BINARY value of the size test
  // is stored with a size of 0.
  EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_BINARY, nullptr, 4), ERROR_NOACCESS);
  // The address of a local is not null but was never handed out as a key, so the call has to
  // recognise its own handles.
  EXPECT_EQ(RegQueryValueExW(reinterpret_cast<HKEY>(&size), u"x", nullptr, nullptr, nullptr, &size),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(&size)), ERROR_INVALID_HANDLE);
  RegCloseKey(key);
}

TEST_F(RegistryTest, HandlesKeepTheirAccessAndSeeDeletion) {
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, u"Software\\Parent\\Child"));
  HKEY read = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Parent", 0, KEY_READ, &read), ERROR_SUCCESS);
  // The right to write was settled when the handle was opened with KEY_READ.
  EXPECT_EQ(SetDword(read, u"v", 1), ERROR_ACCESS_DENIED);
  EXPECT_EQ(CountValues(read), 0u);

  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Software\\Parent"), ERROR_ACCESS_DENIED) << "it has a subkey";
  HKEY child = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Parent\\Child", 0, KEY_ALL_ACCESS, &child), ERROR_SUCCESS);
  EXPECT_EQ(SetDword(child, u"v", 1), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"software\\parent\\CHILD"), ERROR_SUCCESS);
  // The handle outlives its key: it is still known, so the code is ERROR_KEY_DELETED and not
  // ERROR_INVALID_HANDLE, and it must still be closed.
  EXPECT_EQ(SetDword(child, u"v", 2), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Software\\Parent\\Child"), ERROR_FILE_NOT_FOUND);
  // With its only subkey gone the parent can be deleted, even while the handle in read is open on
  // it.
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Software\\Parent"), ERROR_SUCCESS);
  RegCloseKey(child);
  RegCloseKey(read);
}

TEST_F(RegistryTest, EnumerationListsChildrenByNameAndValuesInWriteOrder) {
  // "Eel" begins with the same letter but is no child of E, so it catches a listing that matches
  // by prefix; the path to Deep must add just Gamma to the list.
  for (const char16_t* path : {u"E\\Beta", u"E\\alpha", u"E\\Gamma\\Deep", u"Eel"})
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, path));
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"E");
  std::vector<std::u16string> names;
  WCHAR name[16];
  DWORD chars = 16;
  for (DWORD i = 0; RegEnumKeyExW(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i, chars = 16)
    names.push_back(name);
  // Sorted without regard to case: by character code the capitals of Beta and Gamma would come
  // before alpha.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"alpha", u"Beta", u"Gamma"}));
  chars = 5;  // "alpha" needs 6 with its NUL
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  chars = 16;
  EXPECT_EQ(RegEnumKeyExW(key, 3, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  SetDword(key, u"second", 2);
  SetDword(key, u"first", 1);
  SetDword(key, u"SECOND", 3);  // rewriting keeps the value's place
  DWORD type = 0, value = 0, size = 4;
  chars = 16;
  ASSERT_EQ(RegEnumValueW(key, 0, name, &chars, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_SUCCESS);
  // The rewrite kept index 0 but took over the new spelling along with the new number.
  EXPECT_EQ(std::u16string(name), u"SECOND");
  EXPECT_EQ(value, 3u);
  size = 2;
  chars = 16;
  EXPECT_EQ(RegEnumValueW(key, 1, name, &chars, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  chars = 16;
  EXPECT_EQ(RegEnumValueW(key, 2, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegDeleteValueW(key, u"Second"), ERROR_SUCCESS);
  EXPECT_EQ(CountValues(key), 1u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, CurrentUserIsTheUsersKeyBelowHkeyUsers) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Mine");
  ASSERT_EQ(SetDword(key, u"v", 42), ERROR_SUCCESS);
  RegCloseKey(key);
  // Reaches the same key by its full path, with the user's SID as the first part.
  std::u16string path = plat::CurrentUserSidText() + u"\\Software\\Mine";
  ASSERT_EQ(RegOpenKeyExW(HKEY_USERS, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD value = 0, size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
  EXPECT_EQ(value, 42u);
  RegCloseKey(key);
  // Another user's hive exists only once something was written there.
  EXPECT_EQ(RegOpenKeyExW(HKEY_USERS, plat::SidTextOfUser(4242).c_str(), 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, AnotherUsersKeyIsWrittenOnlyAsThatUserOrByAnAdministrator) {
  std::u16string other = plat::SidTextOfUser(4242) + u"\\Software";
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_USERS, other.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);

  plat::ImpersonateUser(4242);  // acting as that user, HKCU is that user's key
  key = Create(HKEY_CURRENT_USER, u"Software");
  EXPECT_EQ(SetDword(key, u"v", 1), ERROR_SUCCESS);
  RegCloseKey(key);
  // Must come before the next open, so that the writes below are judged as the test's own user.
  RevertToSelf();

  ASSERT_EQ(RegOpenKeyExW(HKEY_USERS, other.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  // Opening with KEY_ALL_ACCESS succeeded; the refusal comes only at the write.
  EXPECT_EQ(SetDword(key, u"v", 2), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueW(key, u"v"), ERROR_ACCESS_DENIED);
  DWORD value = 0, size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);
  ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
  // The handle is the one refused above, so the user's rights are looked at on each write and not
  // fixed at the open.
  EXPECT_EQ(SetDword(key, u"v", 3), ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace
