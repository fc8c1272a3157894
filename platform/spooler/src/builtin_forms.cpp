// The built-in forms, in thousandths of a millimetre.
#include <plat/winspool.h>

#include <mutex>
#include <string>

#include "builtin_forms.h"

namespace plat::spool {
namespace {

struct BuiltinForm {
  const char16_t* name;
  LONG cx, cy;
};

constexpr BuiltinForm kForms[] = {
    {u"Letter", 215900, 279400},
    {u"Letter Small", 215900, 279400},
    {u"Tabloid", 279400, 431800},
    {u"Ledger", 431800, 279400},
    {u"Legal", 215900, 355600},
    {u"Statement", 139700, 215900},
    {u"Executive", 184150, 266700},
    {u"A3", 297000, 420000},
    {u"A4", 210000, 297000},
    {u"A4 Small", 210000, 297000},
    {u"A5", 148000, 210000},
    {u"B4 (JIS)", 257000, 364000},
    {u"B5 (JIS)", 182000, 257000},
    {u"Folio", 215900, 330200},
    {u"Quarto", 215000, 275000},
    {u"10x14", 254000, 355600},
    {u"11x17", 279400, 431800},
    {u"Note", 215900, 279400},
    {u"Envelope #9", 98425, 225425},
    {u"Envelope #10", 104775, 241300},
    {u"Envelope #11", 114300, 263525},
    {u"Envelope #12", 120650, 279400},
    {u"Envelope #14", 127000, 292100},
    {u"C size sheet", 431800, 558800},
    {u"D size sheet", 558800, 863600},
    {u"E size sheet", 863600, 1117600},
    {u"Envelope DL", 110000, 220000},
    {u"Envelope C5", 162000, 229000},
    {u"Envelope C3", 324000, 458000},
    {u"Envelope C4", 229000, 324000},
    {u"Envelope C6", 114000, 162000},
    {u"Envelope C65", 114000, 229000},
    {u"Envelope B4", 250000, 353000},
    {u"Envelope B5", 176000, 250000},
    {u"Envelope B6", 176000, 125000},
    {u"Envelope", 110000, 230000},
    {u"Envelope Monarch", 98425, 190500},
    {u"6 3/4 Envelope", 92075, 165100},
    {u"US Std Fanfold", 377825, 279400},
    {u"German Std Fanfold", 215900, 304800},
    {u"German Legal Fanfold", 215900, 330200},
    {u"B4 (ISO)", 250000, 353000},
    {u"Japanese Postcard", 100000, 148000},
    {u"Double Japan Postcard", 200000, 148000},
    {u"A6", 105000, 148000},
    {u"B6 (JIS)", 128000, 182000},
};

std::mutex g_mutex;
std::string g_done_for;  // the database whose forms are known to be there

}  // namespace

bool EnsureBuiltinForms() {
  std::lock_guard lock(g_mutex);
  std::string db = store::DatabasePath();
  if (g_done_for == db) return true;
  store::Session session(store::Session::Mode::Write);
  if (!session.ok()) return false;
  for (const BuiltinForm& form : kForms) {
    store::Stmt insert(session,
                       "INSERT OR IGNORE INTO forms (name_key, name, flags, cx, cy, left_edge, top_edge, right_edge, "
                       "bottom_edge) VALUES (?1, ?2, ?3, ?4, ?5, 0, 0, ?4, ?5)");
    insert.Bind(1, store::FoldCase(form.name)).Bind(2, std::u16string_view(form.name));
    insert.Bind(3, std::int64_t(FORM_BUILTIN)).Bind(4, std::int64_t(form.cx)).Bind(5, std::int64_t(form.cy)).Run();
  }
  if (!session.Commit()) return false;
  g_done_for = db;
  return true;
}

}  // namespace plat::spool
