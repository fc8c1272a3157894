// The display text of a printer-resident colour profile: its names and the
// model's name of the place the printer keeps it, and names that fill their
// whole field as a stored list may hand them over.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <vx/device_model.h>

#include <vx/profile_display.h>

namespace {

OptionWideTextEntry Location(const char* keyword, LONG value, const char16_t* name) {
  OptionWideTextEntry row{};
  row.head.nSize = sizeof(OptionWideTextEntry);
  std::strncpy(row.head.szKeyword, keyword, sizeof(row.head.szKeyword) - 1);
  row.head.nValue = value;
  std::u16string(name).copy(row.szDisplay, 47);
  return row;
}

ColorProfileRef Profile(const std::u16string& download, const std::u16string& name, LONG location) {
  ColorProfileRef p{};
  download.copy(p.szDownloadName, 41);
  name.copy(p.szProfileName, 41);
  p.dwSrcType = location;
  return p;
}

std::u16string Format(const ColorProfileRef& profile, DWORD capacity = vx::kProfileDisplayCapacity) {
  WCHAR out[vx::kProfileDisplayCapacity];
  std::memset(out, 0xAB, sizeof(out));
  EXPECT_TRUE(vx::FormatProfileDisplayName(profile, out, capacity));
  return out;
}

TEST(ProfileDisplayName, NamesThePlaceTheModelGivesTheLocation) {
  OptionWideTextEntry locations[] = {Location("Prof_RAM", 1, u"Memory"), Location("Prof_HDD", 2, u"Hard disk"),
                                     OptionWideTextEntry{}};
  auto model = std::make_unique<DeviceModel>();
  std::memset(model.get(), 0, sizeof(DeviceModel));
  model->pProfLocation = locations;
  DeviceModel* saved = ModuleDeviceModel();
  ModuleDeviceModel() = model.get();

  EXPECT_EQ(Format(Profile(u"press.icc", u"Press", 2)), u"press.icc (Press) Hard disk");
  EXPECT_EQ(Format(Profile(u"press.icc", u"", 1)), u"press.icc Memory");
  EXPECT_EQ(Format(Profile(u"press.icc", u"", 9)), u"press.icc ");  // a place the model does not know
  // Names filling all 41 units, without a terminator, end at their field.
  const std::u16string full(41, u'n');
  EXPECT_EQ(Format(Profile(full, full, 1)), full + u" (" + full + u") Memory");
  EXPECT_EQ(Format(Profile(u"press.icc", u"Press", 2), 6), u"press");

  ModuleDeviceModel() = saved;
  WCHAR out[4];
  EXPECT_FALSE(vx::FormatProfileDisplayName(Profile(u"a", u"", 0), nullptr, 4));
  EXPECT_FALSE(vx::FormatProfileDisplayName(Profile(u"a", u"", 0), out, 0));
}

}  // namespace
