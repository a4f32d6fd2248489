// The nation picker's table: which nations can be chosen for the default battle pairing, by name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct NationDataStruct {
  std::int32_t nation = 0;
  std::uint8_t used = 0;
  std::string name;
  std::int32_t code = 0;
  std::int32_t listPosition = 0;
};

// Results of AddEntry for numbers outside 1 to 99.
inline constexpr int kNationAboveRange = -321;
inline constexpr int kNationBelowRange = -123;

class NationTable {
 public:
  struct ListItem {
    std::string caption;
    std::int32_t nation;
  };

  // Stores an entry for nations 1 to 99 and returns the nation; other numbers store nothing.
  int AddEntry(std::int32_t nation, bool used, const std::string& name, std::int32_t code);

  // The used entries 1 to 99 in order, as list items; records each entry's list position.
  std::vector<ListItem> FillList();

  // The entry of a used nation 1 to 99.
  std::optional<NationDataStruct> GetEntry(std::int32_t nation) const;

  // The name a pairing button shows: the number is clamped to 1..94 for the lookup only, and an
  // entry the table does not hold shows nothing.
  std::string ButtonCaption(std::int32_t nation) const;

 private:
  std::array<NationDataStruct, 100> entries_{};
};
