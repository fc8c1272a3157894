// Who may use a root: a new root is its creator's alone, a group root is its
// group's, made with those modes whatever the umask; a root or database file
// that another user could write is refused with the reason.
#include <plat/error.h>
#include <plat/store.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

#include "temp_root.h"

namespace {

namespace fs = std::filesystem;

class RootAccessTest : public TempRootTest {
 protected:
  void TearDown() override {
    umask(saved_umask_);
    TempRootTest::TearDown();
  }
  static mode_t Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  }
  static gid_t Group(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_gid;
  }
  // Points the process at `root` with no connection left open to it, so the
  // next session opens the database afresh.
  void Reopen(const fs::path& root) {
    plat::SetPlatformRoot(root_ / "scratch");
    ASSERT_TRUE(plat::store::IntegrityCheck());
    plat::SetPlatformRoot(root);
  }
  static std::vector<fs::path> DatabaseFiles(const fs::path& root) {
    return {root / "store.db", root / "store.db-wal", root / "store.db-shm"};
  }

  mode_t saved_umask_ = umask(0);
};

TEST_F(RootAccessTest, ANewRootIsItsCreatorsAloneWhateverTheUmask) {
  const fs::path root = root_ / "a" / "private";
  plat::SetPlatformRoot(root);
  ASSERT_TRUE(plat::store::SetRootSetting("Written", "1"));  // the WAL and SHM files exist while open
  EXPECT_EQ(Mode(root), 0700u);
  for (const fs::path& file : DatabaseFiles(root)) {
    EXPECT_EQ(Mode(file), 0600u) << file;
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, geteuid()) << file;
  }
  // Folders made in it (the spool folder ...) are as private as the root.
  ASSERT_TRUE(plat::store::MakeRootFolder(root / "spool" / "PRINTERS"));
  EXPECT_EQ(Mode(root / "spool"), 0700u);
  EXPECT_EQ(Mode(root / "spool" / "PRINTERS"), 0700u);
}

TEST_F(RootAccessTest, AGroupRootIsSharedByItsGroup) {
  umask(077);  // the group's bits are given all the same
  const fs::path root = root_ / "shared";
  plat::SetPlatformRoot(root);
  ASSERT_EQ(plat::store::CreateRoot(getegid()), DWORD(ERROR_SUCCESS)) << plat::store::RootProblem();
  ASSERT_TRUE(plat::store::SetRootSetting("Written", "1"));
  EXPECT_EQ(Mode(root), 02770u);
  EXPECT_EQ(Group(root), getegid());
  for (const fs::path& file : DatabaseFiles(root)) {
    EXPECT_EQ(Mode(file), 0660u) << file;
    EXPECT_EQ(Group(file), getegid()) << file;
  }
  // Folders made in it are the group's too, so every member can spool jobs.
  ASSERT_TRUE(plat::store::MakeRootFolder(root / "spool" / "PRINTERS"));
  EXPECT_EQ(Mode(root / "spool" / "PRINTERS"), 02770u);
  EXPECT_EQ(Group(root / "spool" / "PRINTERS"), getegid());
  // Made again, it is checked; a private root is not made shared.
  EXPECT_EQ(plat::store::CreateRoot(getegid()), DWORD(ERROR_SUCCESS));
  plat::SetPlatformRoot(root_);
  EXPECT_EQ(plat::store::CreateRoot(getegid()), DWORD(ERROR_CANTOPEN));
  EXPECT_NE(plat::store::RootProblem().find("exists and is not shared by group"), std::string::npos);
}

TEST_F(RootAccessTest, ARootAnotherUserCouldWriteIsRefused) {
  constexpr uid_t kOtherUser = 4242;
  const bool superuser = geteuid() == 0;
  const struct {
    const char* name;
    bool needs_superuser;
    bool shared;
    std::function<void(const fs::path&)> damage;
    const char* problem;
  } cases[] = {
      {"folder writable by all", false, false, [](const fs::path& r) { chmod(r.c_str(), 0702); },
       "can be written by every user"},
      {"folder writable by an unsharing group", false, false, [](const fs::path& r) { chmod(r.c_str(), 0770); },
       "can be written by group"},
      {"database writable by its group", false, false,
       [](const fs::path& r) { chmod((r / "store.db").c_str(), 0620); }, "store.db can be written by group"},
      {"WAL file writable by all", false, false,
       [](const fs::path& r) {
         const int fd = open((r / "store.db-wal").c_str(), O_CREAT | O_WRONLY, 0606);
         close(fd);
       },
       "store.db-wal can be written by every user"},
      {"database a symbolic link", false, false,
       [](const fs::path& r) {
         fs::rename(r / "store.db", r / "elsewhere.db");
         fs::create_symlink(r / "elsewhere.db", r / "store.db");
       },
       "store.db is not a plain file"},
      {"shared database writable by all", false, true,
       [](const fs::path& r) { chmod((r / "store.db").c_str(), 0662); }, "can be written by every user"},
      {"folder of another user", true, false, [](const fs::path& r) { chown(r.c_str(), kOtherUser, gid_t(-1)); },
       "belongs to another user"},
      {"database of another user", true, false,
       [](const fs::path& r) { chown((r / "store.db").c_str(), kOtherUser, gid_t(-1)); }, "belongs to another user"},
      {"shared database of another group", true, true,
       [](const fs::path& r) { chown((r / "store.db").c_str(), uid_t(-1), gid_t(kOtherUser)); },
       "is not in the root's group"},
  };
  int number = 0;
  for (const auto& c : cases) {
    if (c.needs_superuser && !superuser) continue;  // only the superuser can give files away
    SCOPED_TRACE(c.name);
    const fs::path root = root_ / ("case" + std::to_string(++number));
    plat::SetPlatformRoot(root);
    ASSERT_EQ(plat::store::CreateRoot(c.shared ? std::optional<gid_t>(getegid()) : std::nullopt),
              DWORD(ERROR_SUCCESS));
    Reopen(root);
    c.damage(root);
    plat::store::Session session(plat::store::Session::Mode::Read);
    EXPECT_EQ(session.error(), DWORD(ERROR_CANTOPEN));
    EXPECT_NE(plat::store::RootProblem().find(c.problem), std::string::npos) << plat::store::RootProblem();
  }
}

}  // namespace
