/*
 * Checks the database that mirrors the scenario slots, along with the SQL and CSV helpers around
 * it. The fixture writes slots to disk, the table builders read them into SQLite, and queries then
 * run against those tables. Typed SQL may only read, and it runs under limits on time, value size,
 * memory and rows. Several tests rebuild a table after a refused or stopped query, because a lock
 * or limit left behind would show up there.
 */
#include "scenutil/scenario_db.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "game/data/globals.hpp"
#include "scenutil/scenario_slots.hpp"
#include "scenutil/unit_report.hpp"
#include "tests/scenutil/scenario_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using scenutil::QueryResult;
using scenutil::ScenarioDb;

// Slot 2 holds three units, slot 5 holds two, and slot 7 has a comment with no scenario behind it.
// The row counts in the tests follow from this.
class Tables : public scen_test::ScenarioSet {
 protected:
  void SetUp() override {
    ScenarioSet::SetUp();
    MakeScenario(3, 6, 85, 2, 0);
    SaveSlot(2, "Second \"Front\"");
    MakeScenario(2, 11, 101, 3, 3);
    SaveSlot(5, "Fifth");
    ASSERT_TRUE(scenutil::WriteSlotComment(7, "Broken"));  // a comment without a scenario
    ASSERT_TRUE(db_.Open((dir_ / "scenutil.db").string())) << db_.error();
  }
  // Returns a value, so it can only use EXPECT: after a failed query the test goes on with an
  // empty result. Queries meant to fail call db_.Query directly.
  QueryResult Run(std::string_view sql) {
    QueryResult result;
    EXPECT_TRUE(db_.Query(sql, &result)) << db_.error();
    return result;
  }
  ScenarioDb db_;
};

TEST_F(Tables, TheScenarioTableHoldsEverySlotAndTheDesignedQueryAndCsv) {
  EXPECT_FALSE(db_.TableExists("ScenData"));
  // The progress callback gets the slot number, so the last of the 1000 slots reports 999.
  int last = -1;
  ASSERT_TRUE(db_.CreateScenDataTable([&](int slot) { last = slot; })) << db_.error();
  EXPECT_EQ(last, 999);
  // Table names are matched without regard to case.
  EXPECT_TRUE(db_.TableExists("scendata"));
  EXPECT_EQ(Run("select count(*) from ScenData.db").rows[0][0], "1000");
  const QueryResult shown = Run(scenutil::kScenDataSql);
  ASSERT_EQ(shown.rows.size(), 3u);  // the two scenarios and the broken slot
  // Values are all quoted, with inner quotes doubled, while the heading is not; every line ends in
  // a comma. The broken slot keeps its title and gets LOAD ERROR as the name of both sides.
  EXPECT_EQ(scenutil::ResultToCsv(shown),
            "ScenID,Title,sYear,sMonth,MisTyp,Mission,Turns,P1ID,P1Name,P2ID,P2Name,\n"
            "\"2\",\"Second \"\"Front\"\"\",\"1985\",\"6\",\"20\",\"P1 Advance\",\"20\",\"7\","
            "\"GB\",\"7\",\"GB\",\n"
            "\"5\",\"Fifth\",\"2001\",\"11\",\"1\",\"Meeting Engagement\",\"20\",\"7\",\"GB\","
            "\"7\",\"GB\",\n"
            "\"7\",\"Broken\",\"0\",\"0\",\"9999\",\"- NONE -\",\"0\",\"0\",\"- LOAD ERROR -\","
            "\"0\",\"- LOAD ERROR -\",\n");
  const QueryResult unused = Run("select Title, P1ID, Mission from ScenData where ScenID = 3");
  EXPECT_EQ(unused.rows[0], (std::vector<std::string>{"3 - UNUSED - ", "999", "- NONE -"}));
  // The sort orders and the title search (with a quote in the text) give valid SQL.
  EXPECT_EQ(Run(scenutil::MakeSortSql(6)).rows.size(), 3u);
  EXPECT_EQ(Run(scenutil::MakeSortSql(0)).rows.size(), 3u);
  // Matches the title with "Front" in quotes, so the search ignores case and takes the quote as
  // plain text.
  EXPECT_EQ(Run(scenutil::MakeTitleSearchSql("\"front")).rows.size(), 1u);
  // No title matches, but an apostrophe that was not escaped would make the query fail inside Run.
  EXPECT_EQ(Run(scenutil::MakeTitleSearchSql("o'brien")).rows.size(), 0u);
  // 1000 slots less the two scenarios and the broken one.
  EXPECT_EQ(Run(scenutil::MakeTitleSearchSql("unused")).rows.size(), 997u);
}

TEST_F(Tables, TheUnitTableHoldsTheUnitsInPlay) {
  auto report = std::make_unique<scenutil::UnitReport>();
  ASSERT_TRUE(db_.CreateSDataTable(*report, {})) << db_.error();
  const QueryResult rows = Run(scenutil::kSDataSql);
  // Three units from slot 2 and two from slot 5; the broken slot adds none.
  ASSERT_EQ(rows.rows.size(), 5u);
  EXPECT_EQ(rows.columns.size(), 16u);
  EXPECT_EQ(rows.rows[0][1], "Second \"Front\"");
  EXPECT_EQ(rows.rows[1][4], "2");  // Player is the side + 1
  EXPECT_EQ(Run("select ScenNum, Unit from sData.db where ScenNum = 5 order by Unit").rows.size(),
            2u);
}

TEST_F(Tables, TypedSqlOnlyReads) {
  ASSERT_TRUE(db_.CreateScenDataTable({}));
  const std::string other = (dir_ / "other.db").string();
  // Each entry must fail and leave an error text, the empty string included. In the entries with
  // two statements the first is harmless, so a check of the first alone would let the second
  // through.
  const std::string refused[] = {
      "ATTACH DATABASE '" + other + "' AS other",
      "DETACH DATABASE main",
      "DELETE FROM ScenData",
      "DROP TABLE ScenData",
      "select 1; DELETE FROM ScenData",
      "SELECT load_extension('libc.so.6')",
      "select * from nothing_here",
      "",
      // The FTS3 tokenizer function hands out and takes in raw pointers, in either form.
      "SELECT fts3_tokenizer('simple')",
      "SELECT hex(fts3_tokenizer('simple', x'4141414141414141'))",
      // Statements that would change the connection's state.
      "BEGIN",
      "BEGIN IMMEDIATE",
      "SAVEPOINT s",
      "PRAGMA locking_mode=EXCLUSIVE",
      "PRAGMA query_only=0",
      "PRAGMA journal_mode=OFF",
      "PRAGMA writable_schema=1",
      "PRAGMA cache_size=1",
      "PRAGMA temp_store_directory='/tmp'",
      "PRAGMA hard_heap_limit=0",
      "CREATE TEMP TABLE t(x)",
      "CREATE TEMP VIEW v AS SELECT 1",
      "VACUUM",
      "ANALYZE",
      "select 1; BEGIN",
      "select 1; select 2",
      "select 1; garbage",
  };
  for (const std::string& sql : refused) {
    SCOPED_TRACE(sql);
    QueryResult result;
    EXPECT_FALSE(db_.Query(sql, &result));
    EXPECT_FALSE(db_.error().empty());
  }
  EXPECT_FALSE(std::filesystem::exists(other));
  // Neither the DELETE nor the DROP above took effect.
  EXPECT_EQ(Run("select count(*) from ScenData").rows[0][0], "1000");
  // Nothing refused left the reading connection holding a lock: the tables can be made again.
  EXPECT_TRUE(db_.CreateScenDataTable({})) << db_.error();
}

TEST_F(Tables, HarmlessQueriesAreAccepted) {
  ASSERT_TRUE(db_.CreateScenDataTable({}));
  struct Case {
    const char* sql;
    const char* first;
  };
  const Case accepted[] = {
      {"SELECT 1; -- c", "1"},
      {"SELECT 2 /* c */ ;;  ", "2"},
      {"select count(*) from ScenData;\n-- all slots\n", "1000"},
      {"PRAGMA table_info(ScenData)", "0"},
      {"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 10) "
       "SELECT sum(x) FROM c",
       "55"},
  };
  for (const Case& c : accepted) {
    SCOPED_TRACE(c.sql);
    const QueryResult result = Run(c.sql);
    ASSERT_FALSE(result.rows.empty());
    EXPECT_EQ(result.rows[0][0], c.first);
  }
}

TEST_F(Tables, AStatementThatOpensATransactionLeavesTheTablesWritable) {
  ASSERT_TRUE(db_.CreateScenDataTable({}));
  // After each refusal a read and then a rebuild are tried; a transaction or exclusive lock still
  // held by the reading connection would block the rebuild.
  for (const char* first : {"BEGIN", "PRAGMA locking_mode=EXCLUSIVE", "SAVEPOINT s"}) {
    SCOPED_TRACE(first);
    QueryResult result;
    EXPECT_FALSE(db_.Query(first, &result));
    Run("select count(*) from ScenData");
    EXPECT_TRUE(db_.CreateScenDataTable({})) << db_.error();
  }
}

// A clock that moves one millisecond each time it is read.
struct SteppingClock {
  // Shared between copies, so a test can watch the count while the database reads its own copy. It
  // is atomic because those reads may come from another thread.
  std::shared_ptr<std::atomic<long long>> reads = std::make_shared<std::atomic<long long>>(0);
  std::chrono::steady_clock::time_point operator()() const {
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(++*reads));
  }
};

TEST_F(Tables, QueriesThatRunAwayAreStopped) {
  ASSERT_TRUE(db_.CreateScenDataTable({}));
  scenutil::QueryLimits limits;
  // With the stepping clock this is about 2000 clock reads, not two real seconds, so the result
  // does not depend on the machine's speed.
  limits.time = std::chrono::seconds(2);
  limits.value_bytes = 20'000'000;
  limits.heap_bytes = 8 << 20;
  limits.rows = 500;
  db_.SetQueryLimits(limits);
  db_.SetQueryClock(SteppingClock{});
  struct Case {
    const char* sql;
    const char* error;
  };
  // Each query is meant to hit one limit. The triple join visits up to 1000 x 1000 x 1000
  // combinations but returns a single row, so time stops it, not the row limit. The
  // 12,000,000-byte blob is under the 20,000,000-byte value limit but over the 8 MB heap (8 << 20
  // is 8,388,608).
  const Case cases[] = {
      {"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT max(x) FROM c",
       "Query stopped: it ran longer than 2 seconds."},
      {"SELECT count(*) FROM ScenData a, ScenData b, ScenData c",
       "Query stopped: it ran longer than 2 seconds."},
      {"SELECT zeroblob(400000000)", "Query stopped: a value would be longer than 20000000 bytes."},
      {"SELECT length(randomblob(12000000))", "Query stopped: it needs more than 8 MB of memory."},
      {"SELECT * FROM ScenData", "Query stopped: the result has more than 500 rows."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    QueryResult result;
    EXPECT_FALSE(db_.Query(c.sql, &result));
    EXPECT_EQ(db_.error(), c.error);
    // Rows gathered before the stop are not handed back as if they were the whole answer.
    EXPECT_TRUE(result.rows.empty());
  }
  // The limits hold for the queries only: the tables are made as before.
  EXPECT_TRUE(db_.CreateScenDataTable({})) << db_.error();
  EXPECT_EQ(Run("select count(*) from ScenData").rows[0][0], "1000");
}

TEST_F(Tables, ARunningQueryStopsWhenCancelledFromAnotherThread) {
  SteppingClock clock;
  scenutil::QueryLimits limits;
  // That is 3.6 billion steps of this clock, so the cancel ends the query long before the time
  // limit could.
  limits.time = std::chrono::hours(1000);
  db_.SetQueryLimits(limits);
  db_.SetQueryClock(clock);
  // Starts as true, so the check below fails unless the worker stores the refusal.
  bool ran = true;
  QueryResult result;
  std::thread worker([&] {
    ran = db_.Query(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
        "SELECT max(x) FROM c",
        &result);
  });
  while (clock.reads->load() < 20) std::this_thread::yield();  // the query is under way
  // Sent only once the clock has been read 20 times, which shows the query is running; an earlier
  // cancel might come before there was anything to stop.
  db_.CancelQuery();
  // The worker writes ran and result, so neither they nor the error text may be read before it has
  // finished.
  worker.join();
  EXPECT_FALSE(ran);
  EXPECT_EQ(db_.error(), "Query stopped: cancelled.");
  // The cancel applies to the stopped query alone and does not carry over to the next.
  EXPECT_EQ(Run("select 7").rows[0][0], "7");
}

TEST_F(Tables, TheAllScenarioCsvHasATitleLineAndOneLinePerUnitInPlay) {
  auto report = std::make_unique<scenutil::UnitReport>();
  const std::string csv = scenutil::AllUnitReportsCsv(*report, {});
  std::vector<std::string> lines;
  // Counts only lines closed by a newline, so an unfinished last line would go missing from the
  // total.
  for (std::size_t start = 0, end; (end = csv.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(csv.substr(start, end - start));
  // One title line, three units from slot 2 and two from slot 5.
  ASSERT_EQ(lines.size(), 6u);  // slot 7 did not load: no lines
  EXPECT_EQ(lines[0].substr(0, 30), "\"Scenario ID\",\"Scenario Name\",");
  EXPECT_EQ(
      lines[1],
      // The load fills the empty desert and winter icons of an edited unit with its icon.
      "2,\"Second \"\"Front\"\"\",0,\"Unit 0\",0,7,\"GB\",\"Yes\",\"No\",0,100,100,100,10,\"No\"");
  EXPECT_EQ(lines[5].substr(0, 18), "5,\"Fifth\",1,\"Unit ");
}

TEST(TableHelpers, MissionCodes) {
  struct Case {
    int m, o;
    bool river, beach;
    int code;
    const char* text;
  };
  // The first two numbers are the missions of P1 and P2. Two 3s make a meeting engagement;
  // otherwise the tens give the kind and a last digit of 1 means P2, so P2's assault is 31 and its
  // beach assault 51. With both river and beach set, the river wins and gives 40.
  const Case cases[] = {
      {3, 3, false, false, 1, "Meeting Engagement"},
      {2, 0, false, false, 20, "P1 Advance"},
      {0, 2, false, false, 21, "P2 Advance"},
      {3, 0, true, true, 40, "P1  River Crossing"},
      {0, 3, false, true, 51, "P2  Beach Assault"},
      {0, 3, false, false, 31, "P2  Assault"},
      {0, 1, false, false, 0, "-"},
  };
  for (const Case& c : cases) {
    const scenutil::MissionText mission = scenutil::DescribeMissions(c.m, c.o, c.river, c.beach);
    EXPECT_EQ(mission.code, c.code);
    EXPECT_EQ(mission.text, c.text);
  }
}

TEST(TableHelpers, TableNamesLoseTheirFileExtensionOutsideQuotes) {
  EXPECT_EQ(scenutil::RewriteTableNames("Select * from ScenData.db join SDATA.DB"),
            "Select * from ScenData join SDATA");
  // Text in quotes is data and stays as it is, and xScenData.db stays because only a whole table
  // name counts.
  EXPECT_EQ(scenutil::RewriteTableNames("select 'ScenData.db', xScenData.db from t"),
            "select 'ScenData.db', xScenData.db from t");
}

}  // namespace
