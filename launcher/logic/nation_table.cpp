/*
 * The table is indexed directly by nation number and slot 0 stays unused, so finding an entry is a
 * range check plus a test of its used flag.
 */
#include "launcher/logic/nation_table.hpp"

#include <algorithm>

int NationTable::AddEntry(std::int32_t nation, bool used, const std::string& name,
                          std::int32_t code) {
  if (nation > 99) return kNationAboveRange;
  if (nation < 1) return kNationBelowRange;
  NationDataStruct& e = entries_[static_cast<std::size_t>(nation)];
  e.nation = nation;
  e.used = used ? 1 : 0;
  e.name = name;
  e.code = code;
  return nation;
}

std::vector<NationTable::ListItem> NationTable::FillList() {
  std::vector<ListItem> items;
  for (std::size_t n = 1; n <= 99; ++n) {
    NationDataStruct& e = entries_[n];
    if (e.used == 0) continue;
    // Taken before the push, so positions start at 0: with only nations 3 and 7 used they get 0
    // and 1. Skipped entries keep their old position.
    e.listPosition = static_cast<std::int32_t>(items.size());
    items.push_back({e.name, e.nation});
  }
  return items;
}

std::optional<NationDataStruct> NationTable::GetEntry(std::int32_t nation) const {
  if (nation < 1 || nation > 99) return std::nullopt;
  const NationDataStruct& e = entries_[static_cast<std::size_t>(nation)];
  if (e.used == 0) return std::nullopt;
  return e;
}

std::string NationTable::ButtonCaption(std::int32_t nation) const {
  // 97 shows the name of entry 94, and 0 that of entry 1.
  auto entry = GetEntry(std::clamp(nation, 1, 94));
  return entry ? entry->name : std::string();
}
