/*
 * Loads the scenario slots one after another into the game's globals, copies what they hold into
 * two SQLite tables or CSV text, and runs typed SQL over those tables. Open makes two connections
 * to one file: db_ writes the tables, reader_ serves Query. While a query is compiled and stepped,
 * SQLite calls AuthorizeRead and OnProgress, which leave their reason in denied_ or stop_ for
 * Query to turn into error_. A fill leaves the globals holding whatever slot was loaded last.
 */
#include "scenutil/scenario_db.hpp"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <memory>

#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "scenutil/scenario_slots.hpp"
#include "scenutil/unit_report.hpp"

namespace scenutil {

namespace {

// Text cut to a column's declared length.
std::string Cut(std::string_view text, std::size_t length) {
  // SQLite does not enforce the length in VARCHAR(40), so this cut is what keeps the declared
  // width. It counts bytes, and shorter text passes unchanged.
  return std::string(text.substr(0, length));
}

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

int RefuseAttach(void*, int action, const char*, const char*, const char*, const char*) {
  return action == SQLITE_ATTACH || action == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

// Settings every connection runs with: no extension loading, no pointer-taking FTS3 tokenizer
// function, and defensive mode (no writable schema, no journal switched off, no shadow-table
// writes).
void HardenConnection(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_set_authorizer(db, RefuseAttach, nullptr);
}

bool NameIs(const char* name, std::initializer_list<std::string_view> names) {
  if (name == nullptr) return false;
  const std::string lower = Lower(name);
  for (std::string_view candidate : names)
    if (lower == candidate) return true;
  return false;
}

// PRAGMAs that only describe the schema: allowed with any argument.
bool IsSchemaPragma(const char* name) {
  return NameIs(name, {"table_info", "table_xinfo", "table_list", "index_list", "index_info",
                       "index_xinfo", "foreign_key_list", "collation_list", "function_list",
                       "pragma_list", "database_list"});
}

// Functions that reach outside the data: loading code, handing out or taking in pointers.
bool IsRefusedFunction(const char* name) {
  return NameIs(name, {"load_extension", "fts3_tokenizer", "readfile", "writefile", "edit"});
}

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  void Int(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }
  void Text(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy. Callers pass temporaries such as the result
    // of Cut, which are gone before Run steps the statement.
    sqlite3_bind_text(stmt_, index, value.c_str(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
  }
  // Executes the statement and readies it for the next row. Cleared bindings make a parameter left
  // unbound NULL instead of repeating the previous row's value.
  bool Run() {
    const bool done = sqlite3_step(stmt_) == SQLITE_DONE;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return done;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Makes one CSV field. Inner quotes are doubled, so 5" gun becomes "5"" gun", and commas or line
// breaks in the value stay part of the field.
std::string Quoted(std::string_view value) {
  std::string out = "\"";
  for (char c : value) {
    out.push_back(c);
    if (c == '"') out.push_back('"');
  }
  out.push_back('"');
  return out;
}

// Loads every slot in turn and fills the report; `each` runs for every slot that loaded, then
// `progress` for every slot.
template <typename Each>
void ForEachLoadedSlot(UnitReport& report, const SlotProgress& progress, Each each) {
  // The callback has to take what it needs from gUnit and the report before it returns, because
  // the next slot reuses both.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    SetUnitReportHeaders(report);
    if (IsSlotUsed(slot) && LoadScenarioSlot(slot)) {
      FillUnitReport(report);
      each(slot);
    }
    if (progress) progress(slot);
  }
}

}  // namespace

// The order of the tests decides mixed pairs. Equal missions come first, so 3 and 3 is a meeting
// engagement; a 2 then outranks a 3, so 3 and 2 gives 21. With a 3, a wide river outranks a beach:
// 1 and 3 with both flags gives 41. Pairs such as 0 and 1 get code 0.
MissionText DescribeMissions(int m, int o, bool wide_river, bool beach) {
  if (m == o) return {1, "Meeting Engagement"};
  if (m == 2) return {20, "P1 Advance"};
  if (o == 2) return {21, "P2 Advance"};
  if (m == 3 || o == 3) {
    const bool first = m == 3;
    const std::string side = first ? "P1 " : "P2 ";
    if (wide_river) return {first ? 40 : 41, side + " River Crossing"};
    if (beach) return {first ? 50 : 51, side + " Beach Assault"};
    return {first ? 30 : 31, side + " Assault"};
  }
  return {0, "-"};
}

std::string RewriteTableNames(std::string_view sql) {
  static const std::string_view kNames[] = {"scendata.db", "sdata.db"};
  std::string out;
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote != 0) {
      out.push_back(c);
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      out.push_back(c);
      continue;
    }
    bool replaced = false;
    // Both ends of a match must be word boundaries: myscendata.db and sdata.dbx are left as they
    // are.
    if (i == 0 || !IsWordChar(sql[i - 1])) {
      for (std::string_view name : kNames) {
        if (i + name.size() > sql.size()) continue;
        if (Lower(sql.substr(i, name.size())) != name) continue;
        const std::size_t end = i + name.size();
        if (end < sql.size() && IsWordChar(sql[end])) continue;
        out.append(sql.substr(i, name.size() - 3));  // keeps the spelling, drops ".db"
        // The loop's own ++i then lands on the first character after the name.
        i = end - 1;
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(c);
  }
  return out;
}

std::string MakeTitleSearchSql(std::string_view text) {
  // Title and text are both lowered so that case does not matter. A single quote is doubled to
  // stay inside the literal: O'Hara becomes '%o''hara%'.
  const std::string pattern = std::string("%").append(Lower(text)).append("%");
  std::string literal = "'";
  for (char c : pattern) {
    literal.push_back(c);
    if (c == '\'') literal.push_back('\'');
  }
  literal.push_back('\'');
  return "SELECT * FROM  ScenData.db\nWHERE LOWER(Title) LIKE " + literal + "\nORDER BY ScenID";
}

std::string MakeSortSql(int order) {
  static const char* const kOrder[6] = {"Order by ScenID",
                                        "Order by sYear,sMonth",
                                        "Order by MisTyp,ScenID",
                                        "Order by P1ID,sYear,sMonth",
                                        "Order by P2ID,sYear,sMonth",
                                        "Order by Turns,ScenID"};
  if (order < 1 || order > 6) order = 2;
  // MisTyp <> 0 leaves out empty slots and scenarios whose mission pair has no name; slots that
  // failed to load carry 9999 and stay in the list.
  return std::string("Select * from ScenData.db \nWhere MisTyp <> 0 \n") + kOrder[order - 1];
}

std::string ResultToCsv(const QueryResult& result) {
  std::string out;
  for (const std::string& column : result.columns) out += column + ",";
  out += "\n";
  for (const auto& row : result.rows) {
    for (const std::string& value : row) out += Quoted(value) + ",";
    out += "\n";
  }
  return out;
}

int ScenarioDb::AuthorizeRead(void* self, int action, const char* a, const char* b, const char*,
                              const char*) {
  auto* db = static_cast<ScenarioDb*>(self);
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_FUNCTION:
      if (!IsRefusedFunction(b)) return SQLITE_OK;
      db->denied_ = std::string("The function ") + b + " cannot be used here.";
      return SQLITE_DENY;
    case SQLITE_PRAGMA:
      if (IsSchemaPragma(a)) return SQLITE_OK;
      db->denied_ = std::string("PRAGMA ") + (a != nullptr ? a : "") +
                    " cannot be used here: only PRAGMAs that describe the tables can.";
      return SQLITE_DENY;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
      db->denied_ = "Transactions cannot be started here: each query runs on its own.";
      return SQLITE_DENY;
    default:
      db->denied_ = "Only queries that read the tables can be run.";
      return SQLITE_DENY;
  }
}

// Runs about every 1000 steps of SQLite's virtual machine, as set in Open. A non-zero result ends
// the statement with SQLITE_INTERRUPT, which does not tell why, so stop_ keeps the reason. Query
// sets clock_ and deadline_ beforehand.
int ScenarioDb::OnProgress(void* self) {
  auto* db = static_cast<ScenarioDb*>(self);
  if (db->cancel_.load()) {
    db->stop_ = Stop::kCancelled;
    return 1;
  }
  if (db->clock_() >= db->deadline_) {
    db->stop_ = Stop::kTime;
    return 1;
  }
  return 0;
}

void ScenarioDb::CancelQuery() {
  // OnProgress picks the flag up at its next call. Query lowers it when it starts, so a cancel
  // applies to a query already under way.
  cancel_.store(true);
}

// Length limits live in the connection and are pushed to it here; Query reads the others itself.
// Before Open the values are just kept, and Open calls this again to apply them.
void ScenarioDb::SetQueryLimits(const QueryLimits& limits) {
  limits_ = limits;
  if (reader_ == nullptr) return;
  sqlite3_limit(reader_, SQLITE_LIMIT_LENGTH, limits_.value_bytes);
  sqlite3_limit(reader_, SQLITE_LIMIT_SQL_LENGTH, limits_.sql_bytes);
}

// Returns an empty string when no bound was the cause, and the caller then picks another message.
// stop_ is looked at first because the result code alone cannot tell a cancel from a timeout.
std::string ScenarioDb::StopMessage(int code) const {
  auto megabytes = [](std::int64_t bytes) { return std::to_string(bytes >> 20) + " MB"; };
  switch (stop_) {
    case Stop::kCancelled:
      return "Query stopped: cancelled.";
    case Stop::kTime:
      return "Query stopped: it ran longer than " +
             std::to_string(
                 std::chrono::duration_cast<std::chrono::seconds>(limits_.time).count()) +
             " seconds.";
    case Stop::kRows:
      return "Query stopped: the result has more than " + std::to_string(limits_.rows) + " rows.";
    case Stop::kResultSize:
      return "Query stopped: the result is larger than " +
             megabytes(static_cast<std::int64_t>(limits_.result_bytes)) + ".";
    case Stop::kNone:
      break;
  }
  if (code == SQLITE_NOMEM)
    return "Query stopped: it needs more than " + megabytes(limits_.heap_bytes) + " of memory.";
  if (code == SQLITE_TOOBIG)
    return "Query stopped: a value would be longer than " + std::to_string(limits_.value_bytes) +
           " bytes.";
  return {};
}

// Shared exit for a failed query: rows gathered so far are dropped, so the caller does not get a
// partial result.
bool ScenarioDb::Refuse(std::string message, QueryResult* result) {
  error_ = std::move(message);
  *result = {};
  return false;
}

ScenarioDb::~ScenarioDb() {
  sqlite3_close(reader_);
  sqlite3_close(db_);
}

bool ScenarioDb::Open(const std::string& path) {
  path_ = path;
  // The writer is opened first because it may create the file, which a read-only open cannot. A
  // failed open usually still yields a handle, which the destructor closes.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    error_ = db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open the database";
    return false;
  }
  HardenConnection(db_);
  if (sqlite3_open_v2(path.c_str(), &reader_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error_ = reader_ != nullptr ? sqlite3_errmsg(reader_) : "cannot open the database";
    return false;
  }
  HardenConnection(reader_);
  // This must follow HardenConnection, which installs RefuseAttach: a connection holds one
  // authorizer, and the later one replaces the earlier.
  sqlite3_set_authorizer(reader_, AuthorizeRead, this);
  sqlite3_progress_handler(reader_, 1000, OnProgress, this);
  SetQueryLimits(limits_);
  return true;
}

bool ScenarioDb::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error_ = message != nullptr ? message : "SQL error";
  sqlite3_free(message);
  return false;
}

bool ScenarioDb::TableExists(std::string_view table) const {
  if (db_ == nullptr) return false;
  Statement stmt(db_, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE");
  sqlite3_bind_text(stmt.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
  return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

bool ScenarioDb::CreateScenDataTable(const SlotProgress& progress) {
  if (db_ == nullptr) return false;
  // These statements run before BEGIN and take effect on their own. When the fill below fails,
  // ROLLBACK takes back the rows but not the drop: ScenData is then empty.
  if (!Exec("DROP TABLE IF EXISTS ScenData;"
            "CREATE TABLE ScenData (ScenID INTEGER NOT NULL PRIMARY KEY, Title VARCHAR(40) NOT "
            "NULL, sYear INTEGER NOT NULL, sMonth INTEGER NOT NULL, MisTyp INTEGER NOT NULL, "
            "Mission VARCHAR(20) NOT NULL, Turns INTEGER NOT NULL, P1ID INTEGER NOT NULL, P1Name "
            "VARCHAR(20) NOT NULL, P2ID INTEGER NOT NULL, P2Name VARCHAR(20) NOT NULL);"))
    return false;
  if (!Exec("BEGIN")) return false;
  {
    Statement insert(db_, "INSERT INTO ScenData VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)");
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const std::string name = ReadSlotComment(slot);
      insert.Int(1, slot);
      insert.Text(2, Cut(name.empty() ? SlotListName(slot) : name, 40));
      // The columns are NOT NULL, so all three branches bind 3 to 11. An empty slot gets mission
      // type 0 and nation numbers 999; a named slot that does not load gets type 9999, which keeps
      // it in queries that drop type 0.
      if (name.empty()) {
        insert.Int(3, 0), insert.Int(4, 0), insert.Int(5, 0), insert.Text(6, "- NONE -");
        insert.Int(7, 0), insert.Int(8, 999), insert.Text(9, "---"), insert.Int(10, 999);
        insert.Text(11, "---");
      } else if (LoadScenarioSlot(slot)) {
        const MissionText mission = DescribeMissions(
            gScenario.SideMission[0], gScenario.SideMission[1], gWideRiver != 0, gBeach != 0);
        insert.Int(3, gScenario.BattleYear + 1900), insert.Int(4, gScenario.BattleMonth);
        insert.Int(5, mission.code), insert.Text(6, Cut(mission.text, 20));
        insert.Int(7, gScenario.BattleLength);
        insert.Int(8, gScenario.SideNation[0]);
        insert.Text(9, Cut(NationShortName(gScenario.SideNation[0]), 20));
        insert.Int(10, gScenario.SideNation[1]);
        insert.Text(11, Cut(NationShortName(gScenario.SideNation[1]), 20));
      } else {
        insert.Int(3, 0), insert.Int(4, 0), insert.Int(5, 9999), insert.Text(6, "- NONE -");
        insert.Int(7, 0), insert.Int(8, 0), insert.Text(9, "- LOAD ERROR -"), insert.Int(10, 0);
        insert.Text(11, "- LOAD ERROR -");
      }
      if (!insert.Run()) {
        // Read before ROLLBACK, which replaces the connection's last error.
        error_ = sqlite3_errmsg(db_);
        Exec("ROLLBACK");
        return false;
      }
      if (progress) progress(slot);
    }
  }
  return Exec("COMMIT");
}

bool ScenarioDb::CreateSDataTable(UnitReport& report, const SlotProgress& progress) {
  if (db_ == nullptr) return false;
  if (!Exec("DROP TABLE IF EXISTS sData;"
            "CREATE TABLE sData (ScenNum INTEGER NOT NULL, sTitle VARCHAR(40) NOT NULL, Unit "
            "INTEGER NOT NULL, uName VARCHAR(30) NOT NULL, Player INTEGER NOT NULL, OOB INTEGER "
            "NOT NULL, Nation VARCHAR(20) NOT NULL, OOBIndex INTEGER NOT NULL, uClass INTEGER NOT "
            "NULL, uClassname VARCHAR(30) NOT NULL, Icon INTEGER NOT NULL, DesertIcon INTEGER NOT "
            "NULL, WinterIcon INTEGER NOT NULL, Auxiliary INTEGER NOT NULL, Changed INTEGER NOT "
            "NULL, Problem INTEGER NOT NULL);"))
    return false;
  if (!Exec("BEGIN")) return false;
  {
    Statement insert(
        db_, "INSERT INTO sData VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16)");
    ForEachLoadedSlot(report, progress, [&](int slot) {
      const std::string title = Cut(SlotListName(slot), 40);
      for (int u = 0; u < kMaxUnits; ++u) {
        const UnitRec& unit = gUnit[u];
        if (unit.InPlay == 0) continue;
        insert.Int(1, slot), insert.Text(2, title), insert.Int(3, u);
        insert.Text(4, Cut(UnitNameText(unit.Name), 30)), insert.Int(5, unit.Side + 1);
        insert.Int(6, unit.Nation), insert.Text(7, Cut(NationShortName(unit.Nation), 20));
        insert.Int(8, unit.OobType), insert.Int(9, unit.UnitClass);
        insert.Text(10, Cut(gClassName[unit.UnitClass], 30));
        // The icon fields are signed 16-bit, so numbers above 32767 sit there as negatives; the
        // cast restores them, for example -25536 to 40000.
        insert.Int(11, static_cast<std::uint16_t>(unit.Icon));
        insert.Int(12, static_cast<std::uint16_t>(unit.DesertIcon));
        insert.Int(13, static_cast<std::uint16_t>(unit.WinterIcon));
        insert.Int(14, unit.AuxStatus), insert.Int(15, unit.Changed);
        // Row u + 1 of the report belongs to unit u. Text other than No counts as a problem and is
        // stored as 1.
        insert.Int(16, report.At(u + 1, kColProblem) == "No" ? 0 : 1);
        insert.Run();  // a row that fails is passed over
      }
    });
  }
  return Exec("COMMIT");
}

bool ScenarioDb::Query(std::string_view sql, QueryResult* result) {
  *result = {};
  if (reader_ == nullptr) return Refuse("The database is not open.", result);
  // The callbacks need the clock, flags and deadline, so these are set before prepare. The time
  // limit covers compiling as well as stepping.
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
  cancel_.store(false);
  stop_ = Stop::kNone;
  denied_.clear();
  deadline_ = clock_() + limits_.time;
  // The heap limit is the library's own, for the whole program: it holds while the query runs.
  const sqlite3_int64 previous_heap = sqlite3_hard_heap_limit64(limits_.heap_bytes);
  struct HeapRestore {
    sqlite3_int64 bytes;
    ~HeapRestore() { sqlite3_hard_heap_limit64(bytes); }
  } restore{previous_heap};
  // A connection left inside a transaction would hold its lock and block the table fills.
  struct EndTransaction {
    // Locals are destroyed in reverse order: first stmt is finalised, then this guard rolls back,
    // and last the heap limit is restored.
    ScenarioDb* owner;
    ~EndTransaction() {
      sqlite3* db = owner->reader_;
      if (sqlite3_get_autocommit(db) != 0) return;
      // AuthorizeRead refuses transaction statements, ROLLBACK included, so it is lifted for this
      // one call and put back.
      sqlite3_set_authorizer(db, nullptr, nullptr);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_set_authorizer(db, AuthorizeRead, owner);
    }
  } end_transaction{this};

  const std::string text = RewriteTableNames(sql);
  auto prepare_error = [&](int code) {
    // The most specific reason wins: a bound that was reached, then the refusal recorded by
    // AuthorizeRead, then SQLite's own text.
    if (std::string stopped = StopMessage(code); !stopped.empty()) return stopped;
    if (code == SQLITE_AUTH && !denied_.empty()) return denied_;
    return std::string(sqlite3_errmsg(reader_));
  };
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  int code = sqlite3_prepare_v2(reader_, text.c_str(), -1, &raw, &tail);
  // Blank or comment-only text compiles without an error but gives no statement, which is told
  // apart by the SQLITE_OK code.
  if (code != SQLITE_OK || raw == nullptr) {
    sqlite3_finalize(raw);
    return Refuse(code == SQLITE_OK ? "No SQL to run." : prepare_error(code), result);
  }
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
  // Whatever follows the statement must be empty: spaces, semicolons and comments only.
  while (tail != nullptr && *tail != 0) {
    sqlite3_stmt* next = nullptr;
    const char* after = nullptr;
    // The rest is compiled but not run. An extra semicolon gives no statement and the loop moves
    // on; SELECT 1; SELECT 2 gives a second one and is refused.
    code = sqlite3_prepare_v2(reader_, tail, -1, &next, &after);
    sqlite3_finalize(next);
    // after == tail means that nothing was consumed; without this test the loop would not end.
    if (code != SQLITE_OK || next != nullptr || after == tail)
      return Refuse("Only one SQL statement can be run at a time.", result);
    tail = after;
  }
  if (sqlite3_stmt_readonly(stmt.get()) == 0)
    return Refuse("Only queries that read the tables can be run.", result);
  const int count = sqlite3_column_count(stmt.get());
  for (int c = 0; c < count; ++c) result->columns.emplace_back(sqlite3_column_name(stmt.get(), c));
  std::size_t bytes = 0;
  while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    // Tested before the row is added, so exactly limits_.rows rows are allowed: with a limit of 3,
    // the fourth row ends the query.
    if (result->rows.size() >= limits_.rows) {
      stop_ = Stop::kRows;
      break;
    }
    std::vector<std::string> row;
    row.reserve(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) {
      const unsigned char* value = sqlite3_column_text(stmt.get(), c);
      row.emplace_back(value != nullptr ? reinterpret_cast<const char*>(value) : "");
      bytes += row.back().size() + sizeof(std::string);
    }
    if (bytes > limits_.result_bytes) {
      stop_ = Stop::kResultSize;
      break;
    }
    result->rows.push_back(std::move(row));
  }
  // A limit reached in the loop leaves code at SQLITE_ROW; an interrupt or error gives another
  // code. SQLITE_DONE with no stop recorded is the one success.
  if (stop_ != Stop::kNone || code != SQLITE_DONE) {
    const std::string stopped = StopMessage(code);
    return Refuse(stopped.empty() ? std::string(sqlite3_errmsg(reader_)) : stopped, result);
  }
  return true;
}

std::string AllUnitReportsCsv(UnitReport& report, const SlotProgress& progress) {
  std::string out =
      "\"Scenario ID\",\"Scenario Name\",\"Unit\",\"Name\",\"Player\",\"OOB\",\"Nation\","
      "\"Changed?\",\"Auxiliary?\",\"ID Tag?\",\"Icon\",\"Desert Icon\",\"Winter Icon\",\"OOB "
      "Index\",\"Problem?\"\n";
  ForEachLoadedSlot(report, progress, [&](int slot) {
    const std::string title = Quoted(SlotListName(slot));
    for (int u = 0; u < kMaxUnits; ++u) {
      if (gUnit[u].InPlay == 0) continue;
      const int row = u + 1;
      auto plain = [&](int column) { return report.At(row, column); };
      auto quoted = [&](int column) { return Quoted(report.At(row, column)); };
      // The fields follow the title line above and must be changed together with it. Numbers go in
      // bare and texts through Quoted.
      out += std::to_string(slot) + "," + title + "," + plain(kColUnit) + "," + quoted(kColName) +
             "," + plain(kColPlayer) + "," + plain(kColOob) + "," + quoted(kColNation) + "," +
             quoted(kColChanged) + "," + quoted(kColAuxiliary) + "," + plain(kColIdTag) + "," +
             plain(kColIcon) + "," + plain(kColDesertIcon) + "," + plain(kColWinterIcon) + "," +
             plain(kColOobIndex) + "," + quoted(kColProblem) + "\n";
    }
  });
  return out;
}

}  // namespace scenutil
