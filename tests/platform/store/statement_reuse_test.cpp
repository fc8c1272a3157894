// Statements of the same text used again and again, as the store keeps them
// prepared: each use starts from its first row with only its own bindings,
// two of one text may be open at once, and a root opened again after another
// keeps its tables and rows.
#include <plat/store.h>

#include <string>
#include <vector>

#include "temp_root.h"

namespace {

using plat::store::Session;
using plat::store::Stmt;

constexpr const char* kInsert = "INSERT INTO settings (name, value) VALUES (?1, ?2)";
constexpr const char* kAll = "SELECT name FROM settings WHERE name >= ?1 ORDER BY name";

class StatementReuseTest : public TempRootTest {
 protected:
  static void Insert(const std::vector<std::string>& names) {
    Session session(Session::Mode::Write);
    ASSERT_TRUE(session.ok());
    for (const std::string& name : names) ASSERT_TRUE(Stmt(session, kInsert).Bind(1, name).Bind(2, "v").Run());
    ASSERT_TRUE(session.Commit());
  }
  static std::vector<std::string> From(Session& session, const std::string& first) {
    std::vector<std::string> names;
    Stmt query(session, kAll);
    query.Bind(1, first);
    while (query.Step()) names.push_back(query.Text(0));
    return names;
  }
};

TEST_F(StatementReuseTest, EachUseStartsAtItsFirstRowWithItsOwnBindings) {
  Insert({"a", "b", "c"});
  {
    Session session(Session::Mode::Read);
    Stmt abandoned(session, kAll);
    abandoned.Bind(1, "b");
    ASSERT_TRUE(abandoned.Step());  // left after its first row
    EXPECT_EQ(abandoned.Text(0), "b");
  }
  Session session(Session::Mode::Read);
  EXPECT_EQ(From(session, "a"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(From(session, "c"), (std::vector<std::string>{"c"}));
  Stmt unbound(session, kAll);  // a binding of an earlier use does not carry over
  EXPECT_FALSE(unbound.Step());
}

TEST_F(StatementReuseTest, TwoOpenStatementsOfOneTextKeepTheirOwnRows) {
  Insert({"a", "b"});
  Session session(Session::Mode::Read);
  Stmt outer(session, kAll), inner(session, kAll);
  outer.Bind(1, "a");
  inner.Bind(1, "b");
  ASSERT_TRUE(outer.Step());
  ASSERT_TRUE(inner.Step());
  EXPECT_EQ(outer.Text(0), "a");
  EXPECT_EQ(inner.Text(0), "b");
  ASSERT_TRUE(outer.Step());
  EXPECT_EQ(outer.Text(0), "b");
  EXPECT_FALSE(inner.Step());
}

TEST_F(StatementReuseTest, ARootOpenedAgainAfterAnotherKeepsItsRowsAndTakesWrites) {
  Insert({"first"});
  const std::filesystem::path other = root_ / "other";
  std::filesystem::create_directories(other);
  plat::SetPlatformRoot(other);
  Insert({"elsewhere"});
  plat::SetPlatformRoot(root_);
  Insert({"second"});
  Session session(Session::Mode::Read);
  EXPECT_EQ(From(session, ""), (std::vector<std::string>{"first", "second"}));
}

}  // namespace
