/*
 * Tests the row reader alone, without headers or files. Walk turns the runs it returns into short
 * text, so one string comparison covers the kinds, counts and values together with the order. The
 * other checks look at the reading position, which has to stay inside the bytes however the data
 * ends.
 */
#include "sprites/shp_rows.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sprites::ShpRowReader;
using sprites::ShpRun;
using Bytes = std::vector<std::uint8_t>;

// The runs up to the end of the bytes as text: "T3" transparent, "L2:5,6" literal, "R4:9"
// repeat, "|" end of row.
std::string Walk(const Bytes& bytes, std::int64_t start, int maxRuns = 20) {
  // Stops at the end of the bytes or after maxRuns runs, so a reader that failed to advance could
  // not loop forever.
  ShpRowReader in(bytes, start);
  std::string out;
  for (int i = 0; i < maxRuns && !in.AtEnd(); ++i) {
    const ShpRun run = in.Next();
    switch (run.kind) {
      case ShpRun::Kind::kEndOfRow:
        out += "|";
        break;
      case ShpRun::Kind::kTransparent:
        out += 'T';
        out += std::to_string(run.count);
        out += ' ';
        break;
      case ShpRun::Kind::kRepeat:
        out += 'R';
        out += std::to_string(run.count);
        out += ':';
        out += std::to_string(run.value);
        out += ' ';
        break;
      case ShpRun::Kind::kLiteral:
        out += 'L';
        out += std::to_string(run.count);
        out += ':';
        for (int k = 0; k < run.count; ++k) out += std::to_string(run.Pixel(k)) + ",";
        out += " ";
        break;
    }
  }
  return out;
}

TEST(ShpRowReader, ReadsEveryKindOfCode) {
  EXPECT_EQ(Walk({1, 5, 5, 6, 7, 8, 9, 0, 0}, 0), "T5 L2:6,7, R4:9 ||");
  // One byte of data follows a code for 127 literal pixels. The run keeps its full count, so only
  // the start of the text is compared.
  EXPECT_EQ(Walk({255, 0}, 0, 1).substr(0, 4), "L127");
  EXPECT_EQ(Walk({254, 3}, 0), "R127:3 ");
}

TEST(ShpRowReader, BytesPastTheEndAreTransparentOrEndTheRow) {
  EXPECT_EQ(Walk({7, 4}, 0), "L3:4,255,255, ");  // literal cut short
  EXPECT_EQ(Walk({6}, 0), "R3:255 ");            // repeat without its value
  EXPECT_EQ(Walk({1}, 0), "T0 ");                // count missing
  const Bytes two = {3, 4};
  ShpRowReader atEnd(two, 2);
  EXPECT_EQ(atEnd.Next().kind, ShpRun::Kind::kEndOfRow);
  // A start outside the bytes, even a negative one, is moved to their end, position 2, and not to
  // 0. From there the reader gives end of row.
  for (std::int64_t start : {std::int64_t{-5}, std::int64_t{3}, std::int64_t{1} << 40}) {
    ShpRowReader outside(two, start);
    EXPECT_TRUE(outside.AtEnd());
    EXPECT_EQ(outside.position(), 2);
    EXPECT_EQ(outside.Next().kind, ShpRun::Kind::kEndOfRow);
  }
  // Code 9 announces 4 pixels but 2 are present. The position stops at 3, not at 1 + 4 = 5.
  const Bytes cut = {9, 1, 2};
  ShpRowReader in(cut, 0);
  in.Next();
  EXPECT_EQ(in.position(), 3);  // never past the end
}

}  // namespace
