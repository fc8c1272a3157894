// The print server's forms (level 1). Built-in forms cannot be changed or
// deleted; adding, changing and deleting needs administer access.
#include <plat/store.h>

#include "builtin_forms.h"
#include "info_packer.h"
#include "printer_handles.h"

namespace plat::spool {
namespace {

// Counted in UTF-16 units without the terminator: a name of 63 passes CheckForm, one of 64 is
// refused.
constexpr size_t kMaxFormName = 63;

// Owns its name, so rows stay valid after the session they were read in has ended.
struct FormRow {
  std::u16string name;
  DWORD flags;
  SIZEL size;
  RECTL area;
};

// ReadRow takes these columns by index, so their order must change together with it. The trailing
// space lets callers append ORDER BY or WHERE directly.
constexpr const char* kFormColumns =
    "SELECT name, flags, cx, cy, left_edge, top_edge, right_edge, bottom_edge FROM forms ";

FormRow ReadRow(const store::Stmt& query) {
  FormRow row;
  row.name = query.Wide(0);
  row.flags = static_cast<DWORD>(query.Int(1));
  row.size = {static_cast<LONG>(query.Int(2)), static_cast<LONG>(query.Int(3))};
  row.area = {static_cast<LONG>(query.Int(4)), static_cast<LONG>(query.Int(5)), static_cast<LONG>(query.Int(6)),
              static_cast<LONG>(query.Int(7))};
  return row;
}

// PackRecords runs this twice, to measure and to write, so it must add the same strings on both
// runs.
void Fill(Packer& p, const FormRow& row, FORM_INFO_1W& out) {
  out.Flags = row.flags;
  out.pName = p.Str(row.name);
  out.Size = row.size;
  out.ImageableArea = row.area;
}

// Checks the handle, the access and the level of a change of the forms.
std::shared_ptr<PrinterHandle> ChangeHandle(HANDLE printer, DWORD level) {
  std::shared_ptr<PrinterHandle> handle = FindPrinterHandle(printer, false);
  // Access is tested before the level, so a caller without administer access gets that failure
  // whatever level it passed. Callers return FALSE on null without setting an error themselves.
  if (!handle || !CheckAdminister(*handle)) return nullptr;
  if (level != 1) {
    SetLastError(ERROR_INVALID_LEVEL);
    return nullptr;
  }
  return handle;
}

// The status of a form record given to AddFormW or SetFormW.
DWORD CheckForm(const FORM_INFO_1W* form) {
  if (!form) return ERROR_INVALID_PARAMETER;
  // The null test has to come first, as the length is found by reading up to the terminator.
  if (!form->pName || !*form->pName || std::u16string_view(form->pName).size() > kMaxFormName)
    return ERROR_INVALID_FORM_NAME;
  // Compared as whole values, not bits, so a caller cannot store a form marked FORM_BUILTIN, which
  // ChangeForm would then refuse to change or delete.
  if (form->Flags != FORM_USER && form->Flags != FORM_PRINTER) return ERROR_INVALID_PARAMETER;
  const RECTL& a = form->ImageableArea;
  // The imageable area must be non-empty and lie within the sheet; its edges may touch the
  // sheet's. For a size of 100 x 200, the area 0, 0, 100, 200 passes, while left 100 with right
  // 100 fails because it has no width.
  if (form->Size.cx <= 0 || form->Size.cy <= 0 || a.left < 0 || a.top < 0 || a.right > form->Size.cx ||
      a.bottom > form->Size.cy || a.left >= a.right || a.top >= a.bottom)
    return ERROR_INVALID_FORM_SIZE;
  return ERROR_SUCCESS;
}

BOOL Fail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// Runs a change of one user form in a write session.
template <typename Change>
BOOL ChangeForm(LPCWSTR name, Change change) {
  if (!name) return Fail(ERROR_INVALID_FORM_NAME);
  if (!EnsureBuiltinForms()) return Fail(ERROR_CANTWRITE);
  // The built-in check and the change run in one write session and are committed together. The
  // early returns below leave before Commit.
  store::Session session(store::Session::Mode::Write);
  if (!session.ok()) return Fail(session.error());
  store::Stmt find(session, "SELECT flags FROM forms WHERE name_key = ?1");
  if (!find.Bind(1, store::FoldCase(name)).Step()) return Fail(ERROR_INVALID_FORM_NAME);
  if (find.Int(0) == FORM_BUILTIN) return Fail(ERROR_INVALID_PARAMETER);
  // The callback returns nothing; whether the change succeeded is judged by Commit alone.
  change(session);
  return session.Commit() ? TRUE : Fail(session.error());
}

// Binds ?3 to ?9, the numbering shared by the statements of AddFormW and SetFormW. ?1 is the
// folded name in both and is bound by the caller.
void BindArea(store::Stmt& stmt, const FORM_INFO_1W& form) {
  stmt.Bind(3, std::int64_t(form.Flags)).Bind(4, std::int64_t(form.Size.cx)).Bind(5, std::int64_t(form.Size.cy));
  stmt.Bind(6, std::int64_t(form.ImageableArea.left)).Bind(7, std::int64_t(form.ImageableArea.top));
  stmt.Bind(8, std::int64_t(form.ImageableArea.right)).Bind(9, std::int64_t(form.ImageableArea.bottom));
}

}  // namespace
}  // namespace plat::spool

using namespace plat;
using namespace plat::spool;

extern "C" BOOL EnumFormsW(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                           LPDWORD returned) {
  if (!FindPrinterHandle(printer, false)) return FALSE;
  if (level != 1) return Fail(ERROR_INVALID_LEVEL);
  if (!returned) return Fail(ERROR_INVALID_PARAMETER);
  *returned = 0;
  if (!EnsureBuiltinForms()) return Fail(ERROR_CANTREAD);
  std::vector<FormRow> rows;
  {
    store::Session session(store::Session::Mode::Read);
    if (!session.ok()) return Fail(session.error());
    // Ordering by id keeps the list in the same sequence from the sizing call to the call that
    // fetches the data.
    store::Stmt query(session, (std::string(kFormColumns) + "ORDER BY id").c_str());
    while (query.Step()) rows.push_back(ReadRow(query));
  }
  auto fill = [&](Packer& p, size_t i, FORM_INFO_1W& out) { Fill(p, rows[i], out); };
  // *returned stays 0 when the buffer is too small. Forms added between a caller's two calls can
  // make the second one fail again with a larger *needed.
  if (!PackRecords<FORM_INFO_1W>(rows.size(), fill, buffer, size, needed)) return FALSE;
  *returned = static_cast<DWORD>(rows.size());
  return TRUE;
}

extern "C" BOOL GetFormW(HANDLE printer, LPCWSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
  if (!FindPrinterHandle(printer, false)) return FALSE;
  if (level != 1) return Fail(ERROR_INVALID_LEVEL);
  if (!name) return Fail(ERROR_INVALID_FORM_NAME);
  if (!EnsureBuiltinForms()) return Fail(ERROR_CANTREAD);
  FormRow row;
  {
    store::Session session(store::Session::Mode::Read);
    if (!session.ok()) return Fail(session.error());
    store::Stmt query(session, (std::string(kFormColumns) + "WHERE name_key = ?1").c_str());
    // Looked up by the folded key, the same folding AddFormW stores, so the spelling given here
    // need not match the stored name in case.
    if (!query.Bind(1, store::FoldCase(name)).Step()) return Fail(ERROR_INVALID_FORM_NAME);
    row = ReadRow(query);
  }
  return PackRecords<FORM_INFO_1W>(1, [&](Packer& p, size_t, FORM_INFO_1W& out) { Fill(p, row, out); }, buffer,
                                   size, needed);
}

extern "C" BOOL AddFormW(HANDLE printer, DWORD level, LPBYTE form) {
  if (!ChangeHandle(printer, level)) return FALSE;
  const auto* info = reinterpret_cast<const FORM_INFO_1W*>(form);
  // Must precede the insert: it rules out a null record and a null name, both of which are
  // dereferenced below.
  if (DWORD status = CheckForm(info); status != ERROR_SUCCESS) return Fail(status);
  // Done before the insert so that the built-in rows are there for a new name to collide with.
  if (!EnsureBuiltinForms()) return Fail(ERROR_CANTWRITE);
  store::Session session(store::Session::Mode::Write);
  if (!session.ok()) return Fail(session.error());
  store::Stmt insert(session,
                     "INSERT OR IGNORE INTO forms (name_key, name, flags, cx, cy, left_edge, top_edge, right_edge, "
                     "bottom_edge) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  insert.Bind(1, store::FoldCase(info->pName)).Bind(2, std::u16string_view(info->pName));
  BindArea(insert, *info);
  insert.Run();
  // OR IGNORE turns a name already taken into an insert that changes no row, not into an error.
  // ok() is tested first so that a failed statement is not reported as an existing form.
  if (session.ok() && session.Changes() == 0) return Fail(ERROR_FILE_EXISTS);
  return session.Commit() ? TRUE : Fail(session.error());
}

extern "C" BOOL SetFormW(HANDLE printer, LPCWSTR name, DWORD level, LPBYTE form) {
  if (!ChangeHandle(printer, level)) return FALSE;
  const auto* info = reinterpret_cast<const FORM_INFO_1W*>(form);
  if (DWORD status = CheckForm(info); status != ERROR_SUCCESS) return Fail(status);
  return ChangeForm(name, [&](store::Session& session) {
    // ?2 is skipped because BindArea starts at ?3. The row is chosen by the name argument, and its
    // stored name and key stay as they are.
    store::Stmt update(session,
                       "UPDATE forms SET flags = ?3, cx = ?4, cy = ?5, left_edge = ?6, top_edge = ?7, "
                       "right_edge = ?8, bottom_edge = ?9 WHERE name_key = ?1");
    update.Bind(1, store::FoldCase(name));
    BindArea(update, *info);
    update.Run();
  });
}

extern "C" BOOL DeleteFormW(HANDLE printer, LPCWSTR name) {
  // This call has no level of its own; passing 1 satisfies the level check, leaving the handle and
  // access checks.
  if (!ChangeHandle(printer, 1)) return FALSE;
  return ChangeForm(name, [&](store::Session& session) {
    store::Stmt(session, "DELETE FROM forms WHERE name_key = ?1").Bind(1, store::FoldCase(name)).Run();
  });
}
