// Prepared statements kept for reuse on this process's connection: a store
// session prepares the same few statements again and again (the spooler's
// page and job updates, its begin and commit), and preparing costs more than
// running them. Callers hold the store's mutex.
#pragma once

#include <sqlite3.h>

namespace plat::store {

// The statement for `sql` on `db`, ready to bind and step: a kept one, or a
// new one; null when `sql` cannot be prepared.
sqlite3_stmt* TakeStatement(sqlite3* db, const char* sql);
// Gives a statement back: reset, its bindings cleared, and kept for the next
// taker of the same text (finalized when one is kept already or the cache is full).
void ReturnStatement(sqlite3_stmt* statement);
// Runs `sql` (a statement without rows, such as BEGIN or COMMIT) through the
// cache; true when it ran to its end.
bool RunKept(sqlite3* db, const char* sql);
// The connection goes: its kept statements are finalized, or only forgotten
// (`finalize` false) in a child process whose connection is its parent's.
void ForgetStatements(bool finalize);

}  // namespace plat::store
