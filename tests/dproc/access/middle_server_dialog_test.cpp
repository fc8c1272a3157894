// The middle-server form dialog of build/dist's VORMEX_U, opened through its
// popup export as the printer interface opens it, and at print time by the
// printer interface itself: built from the form the session cached from
// vxdevice, laid out in pixels, checked field by field, and answered into
// the settings' record, which vxdevice's digests accept at a middle-server
// login and the job's header carries.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <plat/printdc.h>
#include <plat/spool_setup.h>
#include <plat/text.h>
#include <plat/ui_driver.h>
#include <vx/auth_popup_record.h>
#include <vx/colour_lists.h>
#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/private_devmode.h>

#include <dproc/device_access.h>
#include <dproc/middle_server_cache.h>

#include "access_fixture.h"
#include "dialog_steps.h"
#include "keep_picture.h"
#include "dump.h"

namespace {

using namespace access_test;
using namespace vx::dproc;
using vxtest::ClickItem;
using vxtest::TypeStep;

// The stamp vxdevice serves with the form. A record whose dwStamp equals it counts as answers to
// this very form, and kStamp + 1 stands for another form.
constexpr DWORD kStamp = 41;
// Also searched for in the files under root_ after the login. The test types the same characters
// as a UTF-16 literal, so both have to change together.
constexpr char kTypedNote[] = "Note-Secret 77";

// Ids of the form below, in field order.
enum : int {
  // Input ids start at a base for each field type, not for each position. A date takes seven ids,
  // one per part, so the second date starts at 3000 + 7 = 3007. Static ids run on in field order:
  // a plain label takes one, the yes/no field two (label, group) and a date five with its group
  // last, as in 1004 to 1008.
  kNote = 1500, kNoteLabel = 1000,
  kCode = 2000, kCodeLabel = 1001,
  kYes = 2500, kNo = 2501, kColorLabel = 1002, kColorGroup = 1003,
  kStart = 3000, kStartLabel = 1004, kStartGroup = 1008,
  kReadMe = 1009,
  kProject = 3500, kProjectLabel = 1010,
  kNine = 4500, kTen = 5000,
  kZone = 3007, kZoneLabel = 1013,
};

// Zeroes the whole array, then copies at most N - 1 bytes, so the field ends in a null even when
// the text is cut and keeps nothing of an older text.
template <size_t N>
void Set(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Appends at wCount, so the form has to be zeroed before the first call. The returned reference
// points into the form, and the caller sets the members that belong to the type through it. An
// input of 3 makes the field mandatory: its label gets " *" and an empty answer is refused. The
// optional fields here use 1.
MiddleServerField& AddField(MiddleServerForm* form, BYTE type, const char* label, const char* key, BYTE input) {
  MiddleServerField& f = form->Fields[form->wCount++];
  f.byType = type;
  f.byInput = input;
  f.byDisplay = 1;
  Set(f.szLabel, label);
  Set(f.szKey, key);
  return f;
}

// One field of each type, and a date with its zone offset.
std::unique_ptr<MiddleServerForm> SampleForm() {
  auto form = std::make_unique<MiddleServerForm>();
  // The form goes to the device as raw bytes, so the padding is cleared as well, and AddField
  // relies on the count starting at 0.
  std::memset(form.get(), 0, sizeof *form);
  Set(form->szKey, "FORM-KEY-9");
  Set(form->szTag, "TAG-9");
  MiddleServerField& note = AddField(form.get(), 1, "Note", "note", 3);
  note.byTextInputMode = 1, note.byTextCharClass = 2, note.byTextMinLength = 2;
  Set(note.szDefaultText, "hello");
  MiddleServerField& code = AddField(form.get(), 2, "Code", "code", 1);
  code.byNumberInputMode = 1, code.lDefaultNumber = 7, code.lMinimum = 1, code.lMaximum = 99;
  MiddleServerField& color = AddField(form.get(), 3, "Color", "color", 1);
  color.byDefaultYes = 1;
  Set(color.szYesLabel, "Yes"), Set(color.szNoLabel, "No");
  // Date kind 3 shows only hour and minute, while kind 4, used for "Zone" below, shows all seven
  // parts.
  MiddleServerField& start = AddField(form.get(), 4, "Start", "start", 1);
  start.byDateKind = 3;
  Set(start.szHour, "09"), Set(start.szMinute, "30");
  Set(AddField(form.get(), 5, "Read me", "readme", 1).szFixedText, "fixed text");
  MiddleServerField& project = AddField(form.get(), 6, "Project", "project", 3);
  project.List.byCount = 2;
  Set(project.List.Items[0].szKey, "p1"), Set(project.List.Items[0].szLabel, "Alpha");
  Set(project.List.Items[1].szKey, "p2"), Set(project.List.Items[1].szLabel, "Beta");
  // Differs in case from the item's key "p2" on purpose: the dialog still has to preselect "Beta".
  Set(project.szDefaultItem, "P2");
  AddField(form.get(), 7, "Multi", "multi", 1);
  Set(AddField(form.get(), 9, "Nine", "nine", 1).Text9.szDefault, "nine");
  Set(AddField(form.get(), 10, "Ten", "ten", 1).Text10.szDefault, "ten");
  MiddleServerField& zone = AddField(form.get(), 4, "Zone", "zone", 1);
  zone.byDateKind = 4, zone.wYear = 2026;
  // Single digits here check the padding: a login sends this day, hour and minute as "04", "09"
  // and "07".
  Set(zone.szMonth, "12"), Set(zone.szDay, "4"), Set(zone.szHour, "9"), Set(zone.szMinute, "7");
  Set(zone.szZoneHours, "-5"), Set(zone.szZoneMinutes, "0");
  return form;
}

// Gives the control's rectangle in the dialog's client coordinates, mapping both corners in one
// call. A missing id is reported as a failure, but the test goes on.
RECT ClientRect(HWND dialog, int id) {
  RECT r{};
  HWND control = GetDlgItem(dialog, id);
  EXPECT_NE(control, nullptr) << id;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A negative cy skips the height check, which the combo box needs.
void ExpectAt(HWND dialog, int id, int x, int y, int cx, int cy) {
  const RECT r = ClientRect(dialog, id);
  EXPECT_EQ(r.left, x) << id;
  EXPECT_EQ(r.top, y) << id;
  EXPECT_EQ(r.right - r.left, cx) << id;
  if (cy >= 0) {
    EXPECT_EQ(r.bottom - r.top, cy) << id;
  }
}

// IsWindowVisible also looks at the parents, so this only tells something about a control while
// the dialog itself is shown.
bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }

std::u16string Text(HWND dialog, int id) {
  WCHAR text[300] = {};
  GetDlgItemTextW(dialog, id, text, 300);
  return text;
}

// Each test first serves a form, so that a session caches it, and then opens the export on
// oemdev_. That record lives for the whole test, so answers confirmed in one Popup are what the
// next Popup, SentTexts and a hidden login work from.
class MiddleServerDialogTest : public AccessFixture {
 protected:
  void SetUp() override {
    AccessFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // set-up would go on with a half-made fixture.
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(ReadModelSettings());
    popup_ = vx::BoundExport<vx::PopupAuthDlgFn>(ui_, "Popup_MiddleServerAuthenticDlg");
    ASSERT_NE(popup_, nullptr);
    oemdev_ = Credentials(1, u"alice", "x");
  }
  // vxdevice serving `form` under the stamp, with these answers' digests;
  // a session caches the form.
  void ServeAndCache(const MiddleServerForm& form, const std::string& answers = "") {
    // The temporary stream is closed at the end of this statement, so the form is complete on disk
    // before the device that serves it starts.
    std::ofstream(root_ / "form.bin", std::ios::binary).write(reinterpret_cast<const char*>(&form), sizeof form);
    // The answers come last because each "key=digest" line has to fall into the
    // [MiddleServerAnswers] section.
    StartDevice("[DeviceAccess]\nAuthType=MiddleServer\nFormStamp=" + std::to_string(kStamp) +
                "\nMiddleServerForm=form.bin\n[MiddleServerAnswers]\n" + answers);
    DeviceAccessSession* session = startup_(printer_, "127.0.0.1");
    ASSERT_NE(session, nullptr);
    cleanup_(session);
    // The session is already released here, so this shows that the form now comes from the
    // printer's cache. The null outputs ask only whether it can be loaded.
    ASSERT_TRUE(LoadMiddleServerControlInfo(printer_, nullptr, nullptr));
  }
  // The steps are queued before the call because the export runs a modal dialog and returns only
  // once it is closed; the last step therefore has to close it. The result is 1 after OK and 2
  // after Cancel.
  LONG Popup(std::vector<plat::ui::Step> steps) {
    plat::ui::OnDialog(0, std::move(steps));
    vx::AuthPopupRecord record{oemdev_.get(), &options_, &printer_};
    return popup_(&record);
  }
  // The export when no dialog is to open.
  LONG PopupUnseen() {
    vx::AuthPopupRecord record{oemdev_.get(), &options_, &printer_};
    return popup_(&record);
  }
  // Reads 0 both for a stored 0 and for a value that is not there, because a failed query leaves
  // the initial value alone.
  DWORD ResetFlag() {
    HKEY key = nullptr;
    EXPECT_TRUE(OpenMiddleServerKey(printer_, &key));
    DWORD value = 0, size = sizeof value;
    RegQueryValueExW(key, u"ResetFlag", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return value;
  }
  // The texts a middle-server login sends for the stored answers, by key.
  std::map<std::string, std::string> SentTexts() {
    std::map<std::string, std::string> texts;
    // Turns the stored record into the list a login sends. Only the first value of an entry is
    // taken, and an entry without values becomes "(none)", so that it differs from an empty text.
    MiddleServerValueList* list = ConvertMiddleServerValues(printer_, MiddleServerValuesOf(oemdev_.get()));
    EXPECT_NE(list, nullptr);
    if (list == nullptr) return texts;
    for (int i = 0; i < list->wCount; ++i)
      texts[list->Entries[i].pszKey] = list->Entries[i].wValueCount ? list->Entries[i].pszValues[0] : "(none)";
    // The map holds its own copies of the strings, so the list can be released before the map is
    // returned.
    FreeMiddleServerValueList(list);
    return texts;
  }

  vx::PopupAuthDlgFn popup_ = nullptr;
  std::unique_ptr<OEMDEV> oemdev_;
  DevOption options_{};
};

// Fields stack from the top with 5 pixels between them. A label is 15 high and its input starts 16
// below the label's top: Note has its label at 37 and its edit at 53, which ends at 53 + 19 = 72,
// so Code starts at 77. Label widths are 13 per character plus a margin that depends on the type.
TEST_F(MiddleServerDialogTest, TheFormIsLaidOutInPixelsAndFilledFromItsDefaults) {
  ServeAndCache(*SampleForm());
  EXPECT_EQ(Popup({[](HWND dialog) {
                     WCHAR caption[80] = {};
                     GetWindowTextW(dialog, caption, 80);
                     EXPECT_EQ(std::u16string(caption), u"Authentication Information");
                     ExpectAt(dialog, 999, 10, 17, 260, 15);
                     ExpectAt(dialog, kNoteLabel, 10, 37, 6 * 13 + 10, 15);  // "Note *"
                     ExpectAt(dialog, kNote, 10, 53, 118, 19);
                     ExpectAt(dialog, kCodeLabel, 10, 77, 4 * 13 + 10, 15);
                     ExpectAt(dialog, kCode, 10, 93, 118, 19);
                     // The frame ends at 117 + 83 = 200, which puts the next field at 205. The two
                     // buttons inside are 2 apart: 151 + 17 + 2 = 170.
                     ExpectAt(dialog, kColorGroup, 10, 117, 5 * 13 + 24, 83);
                     ExpectAt(dialog, kColorLabel, 16, 132, 5 * 13 + 5, 17);
                     ExpectAt(dialog, kYes, 25, 151, 65, 17);
                     ExpectAt(dialog, kNo, 25, 170, 65, 17);
                     // The time-only date: hour at the left, no date row.
                     ExpectAt(dialog, kStartGroup, 10, 205, 236, 85);
                     ExpectAt(dialog, kStartLabel, 16, 220, 5 * 13 + 4, 15);
                     // Parts 3 and 4 are hour and minute, with the separator between them: 16 + 28
                     // + 2 = 46 and 46 + 14 = 60.
                     ExpectAt(dialog, kStart + 3, 16, 258, 28, 19);
                     ExpectAt(dialog, kStartLabel + 3, 46, 258, 14, 19);
                     ExpectAt(dialog, kStart + 4, 60, 258, 28, 19);
                     // Parts that the date kind does not use still exist but are hidden, which
                     // keeps seven ids for each date.
                     for (int part : {0, 1, 2, 5, 6}) EXPECT_FALSE(Visible(dialog, kStart + part)) << part;
                     EXPECT_FALSE(Visible(dialog, kStartLabel + 1));
                     EXPECT_FALSE(Visible(dialog, kStartLabel + 2));
                     EXPECT_TRUE(Visible(dialog, kStart + 3) && Visible(dialog, kStart + 4));
                     ExpectAt(dialog, kReadMe, 10, 295, 7 * 13 + 23, 15);
                     ExpectAt(dialog, kProjectLabel, 10, 315, 9 * 13 + 10, 15);  // "Project *"
                     ExpectAt(dialog, kProject, 10, 331, 118, -1);
                     // The zone date: every part, the zone beside the day.
                     const RECT year = ClientRect(dialog, kZone);
                     // Measured from the year's own position, so these checks hold wherever the
                     // fields above push this block.
                     ExpectAt(dialog, kZone + 1, year.left + 70, year.top, 28, 19);
                     ExpectAt(dialog, kZone + 5, year.left + 158, year.top, 28, 19);
                     ExpectAt(dialog, kZone + 6, year.left + 192, year.top, 28, 19);
                     ExpectAt(dialog, kZone + 3, year.left + 70, year.top + 21, 28, 19);
                     // OK and Cancel below the lowest block, the window centred.
                     RECT client{}, frame{};
                     GetClientRect(dialog, &client);
                     GetWindowRect(dialog, &frame);
                     const RECT zone_group = ClientRect(dialog, kZoneLabel + 4);
                     // Both buttons hang on the right edge: 80 wide, 10 apart and 15 from the
                     // edge. With a client width of 266 they start at 81 and 171.
                     ExpectAt(dialog, IDOK, client.right - 185, zone_group.bottom + 10, 80, 19);
                     ExpectAt(dialog, IDCANCEL, client.right - 95, zone_group.bottom + 10, 80, 19);
                     EXPECT_EQ(client.right, 246 + 20) << "the widest block and 20";
                     // Left plus right is twice the window's centre, so this expects the centre at
                     // 640; the tolerance of 1 allows for an odd width.
                     EXPECT_NEAR(frame.left + frame.right, 1280, 1) << "centred";
                     // The defaults.
                     EXPECT_EQ(Text(dialog, kNote), u"hello");
                     EXPECT_EQ(Text(dialog, kCode), u"7");
                     EXPECT_EQ(IsDlgButtonChecked(dialog, kYes), BST_CHECKED);
                     // The form holds "09", but the edit shows the number without its leading
                     // zero.
                     EXPECT_EQ(Text(dialog, kStart + 3), u"9");
                     EXPECT_EQ(Text(dialog, kStart + 4), u"30");
                     EXPECT_EQ(Text(dialog, kProject), u"Beta");
                     EXPECT_EQ(Text(dialog, kNine), u"nine");
                     EXPECT_EQ(Text(dialog, kZone + 5), u"-5");
                     EXPECT_EQ(IsDlgButtonChecked(dialog, 999), BST_UNCHECKED);
                     vxtest::KeepPicture(dialog, "middle_server_form");
                   },
                   plat::ui::ClickStep(IDCANCEL)}),
            2);
  EXPECT_EQ(MiddleServerValuesOf(oemdev_.get())->nCount, 0) << "Cancel puts the record back";
  EXPECT_EQ(ResetFlag(), 0u);
}

// The first click on the public-user box meets an emptied Note, so it brings up a message and the
// box stays clear. After "ab", which just meets the minimum length of 2, the same click is
// accepted, since the other mandatory field, Project, has its default item.
TEST_F(MiddleServerDialogTest, PublicUserIsRefusedWhileAMandatoryFieldIsEmpty) {
  ServeAndCache(*SampleForm());
  // The driver's list may already hold earlier boxes, so the test compares against the count taken
  // here.
  const size_t boxes = plat::ui::MessageBoxes().size();
  // Has to be queued before the dialog opens, because the message box comes up modally inside it.
  plat::ui::AnswerMessageBox(IDOK);
  EXPECT_EQ(Popup({TypeStep(kNote, u"\b"), ClickItem(999),
                   [](HWND dialog) {
                     EXPECT_EQ(IsDlgButtonChecked(dialog, 999), BST_UNCHECKED);
                     EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kNote)));
                   },
                   TypeStep(kNote, u"ab"), ClickItem(999),
                   [](HWND dialog) {
                     EXPECT_EQ(IsDlgButtonChecked(dialog, 999), BST_CHECKED);
                     EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kNote))) << "public users answer nothing";
                     EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kProject)));
                   },
                   plat::ui::ClickStep(IDOK)}),
            1);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(plat::ui::MessageBoxes().back().text, u"The device refused the login.\n[Note]");
  EXPECT_EQ(plat::ui::MessageBoxes().back().caption, u"Print Settings");
  // SetUp began with user type 1; a confirmed public user is stored as 0.
  EXPECT_EQ(oemdev_->nUserType, 0);
}

// Checks the answers on three routes: the texts converted from the record, a real login against
// vxdevice, and a second dialog that shows them again.
TEST_F(MiddleServerDialogTest, OkStoresAnswersTheDeviceAccepts) {
  // The digests of the texts a login sends for what is typed below.
  const struct {
    // The sent form differs from what is typed: the No button becomes "false", date parts are
    // padded to two digits, and 45 zone minutes become 30 and take the sign of the -5 hours,
    // giving "-05,-30".
    const char *key, *sent;
  } expected[] = {{"note", kTypedNote}, {"code", "42"},   {"color", "false"},
                  {"start", "09,30"},   {"project", "p1"}, {"zone", "2026,12,04,09,07,-05,-30"}};
  std::string answers;
  // The device is given only SHA-256 digests. The plain note in its settings would make the file
  // search at the end of this test fail.
  for (const auto& e : expected) answers += std::string(e.key) + "=" + vx_test::OpensslSha256Hex(e.sent) + "\n";
  ServeAndCache(*SampleForm(), answers);
  EXPECT_EQ(Popup({TypeStep(kNote, u"Note-Secret 77"), TypeStep(kCode, u"42"), ClickItem(kNo),
                   [](HWND dialog) {
                     EXPECT_EQ(IsDlgButtonChecked(dialog, kYes), BST_UNCHECKED);
                     EXPECT_TRUE(plat::ui::SelectComboIndex(GetDlgItem(dialog, kProject), 0));
                   },
                   TypeStep(kZone + 6, u"45"), plat::ui::ClickStep(IDOK)}),
            1);
  EXPECT_EQ(ResetFlag(), 1u);
  const MiddleServerValues* values = MiddleServerValuesOf(oemdev_.get());
  EXPECT_EQ(DWORD(values->dwStamp), kStamp);
  EXPECT_STREQ(values->szFormKey, "FORM-KEY-9");
  // All ten fields have an entry, including the fixed text and the field of type 7 that has no
  // value.
  EXPECT_EQ(values->nCount, 10);
  EXPECT_EQ(oemdev_->nUserType, 1);
  auto sent = SentTexts();
  // Indexing adds an empty text for a missing key, so a field that was not sent shows up as a
  // mismatch.
  for (const auto& e : expected) EXPECT_EQ(sent[e.key], e.sent) << e.key;
  EXPECT_EQ(sent["multi"], "(none)");
  EXPECT_EQ(sent["readme"], "fixed text");
  // Logs in with the stored record and without a dialog; a last result of 0 means that the device
  // matched the answers to its digests.
  DeviceAccessSession* session = hidden_(printer_, oemdev_.get(), "127.0.0.1", TRUE);
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(DWORD{session->dwLastResult}, 0u) << service_->Log();
  cleanup_(session);

  // The stored answers come back (use the stored ones), and 50 zone minutes
  // are stored as 0.
  EXPECT_EQ(Popup({[](HWND dialog) {
                     EXPECT_EQ(Text(dialog, kCode), u"42");
                     EXPECT_EQ(Text(dialog, kZone + 6), u"30");
                     EXPECT_EQ(Text(dialog, kProject), u"Alpha");
                     EXPECT_EQ(IsDlgButtonChecked(dialog, kNo), BST_CHECKED);
                   },
                   TypeStep(kZone + 6, u"50"), plat::ui::ClickStep(IDOK)}),
            1);
  EXPECT_EQ(SentTexts()["zone"], "2026,12,04,09,07,-05,00");
  ExpectNoFileHolds(root_, {kTypedNote});
}

TEST_F(MiddleServerDialogTest, AMaskedAnswerIsNeverShownWithoutOwner) {
  auto form = SampleForm();
  // Fields[0] is Note, the first field SampleForm adds. Input mode 2 gives its edit the password
  // style.
  form->Fields[0].byTextInputMode = 2;
  ServeAndCache(*form);
  EXPECT_EQ(Popup({[](HWND dialog) {
                     EXPECT_NE(GetWindowLongW(GetDlgItem(dialog, kNote), GWL_STYLE) & ES_PASSWORD, 0);
                   },
                   TypeStep(kNote, u"Mask-Secret 5"), plat::ui::ClickStep(IDOK)}),
            1);
  EXPECT_EQ(SentTexts()["note"], "Mask-Secret 5");
  EXPECT_EQ(Popup({[](HWND dialog) {
                     // The answer is still in the record, as SentTexts has just shown, but the
                     // dialog leaves the masked field blank instead of filling it.
                     EXPECT_EQ(Text(dialog, kNote), u"");
                     EXPECT_EQ(Text(dialog, kCode), u"7") << "the other answers are shown";
                   },
                   plat::ui::ClickStep(IDCANCEL)}),
            2);
  EXPECT_EQ(SentTexts()["note"], "Mask-Secret 5") << "Cancel keeps the answer";
  ExpectNoFileHolds(root_, {"Mask-Secret 5"});
}

TEST_F(MiddleServerDialogTest, StoredAnswersAreUsedOnlyForTheSameFormAfterAConfirmedDialog) {
  ServeAndCache(*SampleForm());
  // Sets the flag that a confirmed dialog leaves behind, so that the stamp alone decides between
  // stored answers and defaults.
  ASSERT_EQ(SetMiddleServerResetFlag(printer_, 1), ERROR_SUCCESS);
  const struct {
    LONG stamp;
    const char16_t *note, *project;
  } cases[] = {
      {LONG(kStamp), u"", u""},            // the answers' own form: no answer yet, nothing chosen
      {LONG(kStamp + 1), u"hello", u"Beta"},  // another form: its defaults
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamp);
    MiddleServerValues* values = MiddleServerValuesOf(oemdev_.get());
    // Leaves a record without answers that carries only the stamp. With the form's own stamp the
    // dialog shows these missing answers as blanks; with 42 it ignores the record and shows
    // "hello" and "Beta".
    std::memset(values, 0, sizeof *values);
    values->dwStamp = c.stamp;
    const size_t boxes = plat::ui::MessageBoxes().size();
    if (c.note[0] == 0) plat::ui::AnswerMessageBox(IDOK);
    std::vector<plat::ui::Step> steps = {[&](HWND dialog) {
      EXPECT_EQ(Text(dialog, kNote), c.note);
      EXPECT_EQ(Text(dialog, kProject), c.project);
    }};
    // Typing a note satisfies the first mandatory field, so OK now stops at the empty Project
    // list. The dialog stays open, and the Cancel added next closes it in both cases, hence the
    // result 2.
    if (c.note[0] == 0) steps.insert(steps.end(), {TypeStep(kNote, u"typed"), plat::ui::ClickStep(IDOK)});
    steps.push_back(plat::ui::ClickStep(IDCANCEL));
    EXPECT_EQ(Popup(std::move(steps)), 2);
    if (c.note[0] != 0) continue;
    // The mandatory list left empty blocks OK with its label.
    ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(plat::ui::MessageBoxes().back().text, u"The device refused the login.\n[Project]");
  }
}

TEST_F(MiddleServerDialogTest, AFormThatCannotBeShownGivesTwo) {
  // No cache: message 423 under caption 7.
  StartDevice("[DeviceAccess]\nAuthType=MiddleServer\n");
  const size_t boxes = plat::ui::MessageBoxes().size();
  plat::ui::AnswerMessageBox(IDOK);
  EXPECT_EQ(PopupUnseen(), 2);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(plat::ui::MessageBoxes().back().text, u"The device could not be reached.");
  EXPECT_EQ(plat::ui::MessageBoxes().back().caption, u"Warning");
  // Eleven fields, or none: no dialog and no message.
  for (WORD count : {WORD(11), WORD(0)}) {
    auto form = SampleForm();
    form->wCount = count;
    // Written straight into the cache, without a device, because only the count matters here. Ten
    // fields open a dialog in the tests above, so 11 is the first count past the limit.
    ASSERT_EQ(SaveMiddleServerControlInfo(printer_, kStamp, form.get()), ERROR_SUCCESS);
    EXPECT_EQ(PopupUnseen(), 2) << count;
    // Still the one box from the missing cache: a wrong count ends the call without a message.
    EXPECT_EQ(plat::ui::MessageBoxes().size(), boxes + 1);
  }
}

TEST_F(MiddleServerDialogTest, AtPrintTimeTheFormOpensAndTheJobCarriesItsAnswers) {
  ServeAndCache(*SampleForm());
  // Authentication through the middle server.
  AskAtPrintTime({{"DevUserAuthentication", "DevUserAuthentic_InterSV"}});
  plat::ui::OnDialog(0, {[](HWND dialog) {
                           // Clears the public-user box first, because the input fields are
                           // disabled while it is checked and the typing steps need them enabled.
                           EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(dialog, 999), false));
                           vxtest::KeepPicture(dialog, "middle_server_at_print_time");
                         },
                         TypeStep(kNote, u"Weekly"), TypeStep(kCode, u"12"), TypeStep(kZone + 6, u"45"),
                         plat::ui::ClickStep(IDOK)});
  const std::string job = PrintOnePage(u"Form");
  ASSERT_FALSE(job.empty());
  EXPECT_EQ(ResetFlag(), 1u);
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text;
  // The header counts nine controls for the form's ten fields. Text answers are quoted and numbers
  // are not, and the 45 typed as zone minutes arrives as -30, just as a login sends it.
  for (const char* line : {"AUTHCONTROLCOUNT=9", "AUTHCONTROL1=\"note\"", "AUTHVALUE=\"Weekly\"",
                           "AUTHCONTROL2=\"code\"", "AUTHVALUE=12", "AUTHTZMINUTE=-30"})
    EXPECT_NE(dump.text.find(line), std::string::npos) << line << "\n" << dump.text.substr(0, 4000);

  // Cancel discards the job.
  plat::ui::OnDialog(0, {plat::ui::ClickStep(IDCANCEL)});
  // Taken after the first job, so an equal count afterwards shows that the cancelled print left
  // nothing in the queue.
  const size_t jobs = plat::spool::Jobs(kPrinter).size();
  EXPECT_TRUE(PrintOnePage(u"Form").empty());
  EXPECT_EQ(plat::spool::Jobs(kPrinter).size(), jobs);
}

}  // namespace
