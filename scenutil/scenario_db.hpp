// The scenario tables in one SQLite database file: "ScenData" (one row per slot) and "sData" (one
// row per unit in play of every loadable scenario), the queries over them and their CSV output.
//
// The typed SQL runs on its own read-only connection: one statement that reads and changes no
// state of the connection (no transaction, no setting, no ATTACH, no extension), bounded in time,
// memory, value length and result size, and stoppable from another thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace scenutil {

struct UnitReport;

inline constexpr std::string_view kScenDataSql =
    "Select * from ScenData.db\nWhere MisTyp <> 0\norder by ScenID";
inline constexpr std::string_view kSDataSql = "select * from sData\norder by ScenNum,unit";

struct QueryResult {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

// The bounds of one typed query. A query that reaches one stops with "Query stopped: ..." as its
// error.
struct QueryLimits {
  std::chrono::milliseconds time{std::chrono::seconds(30)};
  int value_bytes = 1'000'000;                        // the longest string or blob a query may make
  int sql_bytes = 1'000'000;                          // the longest SQL text
  std::int64_t heap_bytes = std::int64_t{256} << 20;  // all SQLite memory while the query runs
  std::size_t rows = 1'000'000;                       // rows kept in the result
  std::size_t result_bytes = std::size_t{512} << 20;  // text kept in the result
};
using QueryClock = std::function<std::chrono::steady_clock::time_point()>;

// Called after each slot of a fill with the slot number.
using SlotProgress = std::function<void(int slot)>;

// Mission code and text of a pair of side missions (river and beach flags of the map).
struct MissionText {
  int code;
  std::string text;
};
MissionText DescribeMissions(int mission0, int mission1, bool wide_river, bool beach);

// "ScenData.db" and "sData.db" become the bare table names (outside quoted text).
std::string RewriteTableNames(std::string_view sql);
// The three lines of the title search, the text as a quoted literal.
std::string MakeTitleSearchSql(std::string_view text);
// The SQL of sort order 1..6 (anything else sorts by date, as a closed dialog does).
std::string MakeSortSql(int order);
// Title line and one line per row, every value in double quotes (inner quotes doubled).
std::string ResultToCsv(const QueryResult& result);

class ScenarioDb {
 public:
  ScenarioDb() = default;
  ~ScenarioDb();
  ScenarioDb(const ScenarioDb&) = delete;
  ScenarioDb& operator=(const ScenarioDb&) = delete;

  // Opens (creating) the database file; false with `error` set when it cannot.
  bool Open(const std::string& path);
  bool TableExists(std::string_view table) const;

  // Drops and makes the table, then fills it in one transaction.
  bool CreateScenDataTable(const SlotProgress& progress);
  // The unit rows are read from a report filled for each slot.
  bool CreateSDataTable(UnitReport& report, const SlotProgress& progress);

  // Runs typed SQL read-only; false with `error` set when it is refused or stopped. It may run on
  // a thread of its own while another thread calls CancelQuery.
  bool Query(std::string_view sql, QueryResult* result);
  // Stops the query now running (if any) with "Query stopped: cancelled.". Safe from any thread.
  void CancelQuery();

  void SetQueryLimits(const QueryLimits& limits);
  // The clock the time limit is measured on (the steady clock unless set).
  void SetQueryClock(QueryClock clock) { clock_ = std::move(clock); }

  const std::string& error() const { return error_; }

 private:
  enum class Stop { kNone, kCancelled, kTime, kRows, kResultSize };
  bool Exec(const char* sql);
  bool Refuse(std::string message, QueryResult* result);
  static int OnProgress(void* self);
  static int AuthorizeRead(void* self, int action, const char* a, const char* b, const char*,
                           const char*);
  std::string StopMessage(int code) const;

  sqlite3* db_ = nullptr;
  sqlite3* reader_ = nullptr;
  std::string path_;
  std::string error_;
  std::string denied_;  // why the reader's authorizer refused the statement
  QueryLimits limits_;
  QueryClock clock_;
  std::chrono::steady_clock::time_point deadline_;
  std::atomic<bool> cancel_{false};
  Stop stop_ = Stop::kNone;
};

// "ScenarioData.csv" text of every loadable slot's unit report.
std::string AllUnitReportsCsv(UnitReport& report, const SlotProgress& progress);

}  // namespace scenutil
