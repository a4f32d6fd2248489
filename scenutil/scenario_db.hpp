// The scenario tables in one SQLite database file: "ScenData" (one row per slot) and "sData" (one
// row per unit in play of every loadable scenario), the queries over them and their CSV output.
//
// The typed SQL runs on its own read-only connection: one statement, no ATTACH or DETACH, no
// extension loading, and only statements that read.
#pragma once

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

  // Runs typed SQL read-only; false with `error` set when the engine refuses it.
  bool Query(std::string_view sql, QueryResult* result);

  const std::string& error() const { return error_; }

 private:
  bool Exec(const char* sql);
  sqlite3* db_ = nullptr;
  sqlite3* reader_ = nullptr;
  std::string path_;
  std::string error_;
};

// "ScenarioData.csv" text of every loadable slot's unit report.
std::string AllUnitReportsCsv(UnitReport& report, const SlotProgress& progress);

}  // namespace scenutil
