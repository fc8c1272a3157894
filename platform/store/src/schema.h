// The tables of the store. Names are kept as given and, for lookups, in their
// case-folded key form (`*_key` columns).
#pragma once

// The SQL script that makes the store's tables, the list of columns that older databases may lack,
// and the declaration of the function that takes an open connection. Tables are made with IF NOT
// EXISTS and the two seed rows with INSERT OR IGNORE, so the script can run again on a filled
// database without touching its rows. For the same reason a column written only into a CREATE text
// never reaches an existing table: it must also go into kAddedColumns.
struct sqlite3;

namespace plat::store {

// The ON DELETE CASCADE clauses work only on a connection where SQLite's foreign_keys setting is
// on. AUTOINCREMENT on jobs.id keeps the number of a deleted job from being given out again; the
// other integer ids may be reused.
inline constexpr const char* kSchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS reg_keys (
  path_key TEXT PRIMARY KEY,
  path TEXT NOT NULL,
  written INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS reg_values (
  id INTEGER PRIMARY KEY,
  path_key TEXT NOT NULL REFERENCES reg_keys(path_key) ON DELETE CASCADE,
  name_key TEXT NOT NULL,
  name TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE (path_key, name_key)
);
INSERT OR IGNORE INTO reg_keys (path_key, path) VALUES ('MACHINE', 'MACHINE'), ('USER', 'USER');
CREATE TABLE IF NOT EXISTS settings (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS administrators (
  sid TEXT PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS printers (
  id INTEGER PRIMARY KEY,
  name_key TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  driver TEXT NOT NULL,
  driver_dir TEXT NOT NULL,
  driver_file TEXT NOT NULL,
  config_file TEXT NOT NULL,
  data_file TEXT NOT NULL,
  port TEXT NOT NULL,
  print_processor TEXT NOT NULL,
  datatype TEXT NOT NULL DEFAULT 'RAW',
  share_name TEXT NOT NULL DEFAULT '',
  comment TEXT NOT NULL DEFAULT '',
  location TEXT NOT NULL DEFAULT '',
  attributes INTEGER NOT NULL DEFAULT 0,
  priority INTEGER NOT NULL DEFAULT 1,
  status INTEGER NOT NULL DEFAULT 0,
  devmode BLOB
);
CREATE TABLE IF NOT EXISTS ports (
  name_key TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  monitor TEXT NOT NULL,
  host TEXT NOT NULL DEFAULT '',
  device_id TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS printer_data (
  id INTEGER PRIMARY KEY,
  printer INTEGER NOT NULL REFERENCES printers(id) ON DELETE CASCADE,
  name_key TEXT NOT NULL,
  name TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE (printer, name_key)
);
CREATE TABLE IF NOT EXISTS printer_publishing (
  printer INTEGER PRIMARY KEY REFERENCES printers(id) ON DELETE CASCADE,
  action INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS forms (
  id INTEGER PRIMARY KEY,
  name_key TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  flags INTEGER NOT NULL,
  cx INTEGER NOT NULL,
  cy INTEGER NOT NULL,
  left_edge INTEGER NOT NULL,
  top_edge INTEGER NOT NULL,
  right_edge INTEGER NOT NULL,
  bottom_edge INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS jobs (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  printer INTEGER NOT NULL REFERENCES printers(id) ON DELETE CASCADE,
  document TEXT NOT NULL,
  datatype TEXT NOT NULL,
  output_file TEXT NOT NULL DEFAULT '',
  user_name TEXT NOT NULL,
  user_sid TEXT NOT NULL,
  machine TEXT NOT NULL,
  spool_file TEXT NOT NULL,
  status INTEGER NOT NULL,
  pages INTEGER NOT NULL DEFAULT 0,
  size INTEGER NOT NULL DEFAULT 0,
  submitted INTEGER NOT NULL,
  devmode BLOB,
  spooler_pid INTEGER NOT NULL DEFAULT 0,
  spooler_stamp TEXT NOT NULL DEFAULT ''
);
)sql";

// Columns added to a table after roots were first made with it; a database
// that lacks one gets it when it is opened.
struct AddedColumn {
  const char* table;
  const char* column;
  // The text that follows the column name in ALTER TABLE ADD COLUMN. SQLite accepts a NOT NULL
  // column there only with a default that is not null, which the existing rows then take.
  const char* definition;
};
// Each definition repeats the one in the CREATE text of jobs, so new and upgraded databases agree;
// change both together.
inline constexpr AddedColumn kAddedColumns[] = {
    {"jobs", "spooler_pid", "INTEGER NOT NULL DEFAULT 0"},
    {"jobs", "spooler_stamp", "TEXT NOT NULL DEFAULT ''"},
};

bool CreateSchema(sqlite3* db);

}  // namespace plat::store
