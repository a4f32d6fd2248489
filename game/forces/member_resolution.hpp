// Formation member resolution and type availability. Before a formation is shown, priced or
// bought its listed types are checked against the battle date and, where needed or by chance,
// replaced by another type of the same nation and class in service; cheaper and commoner types
// are likelier to win. Everything reads the current nation's OOB image and the scenario header.
#pragma once

#include <cstdint>

inline constexpr int kResolvedMemberCount = 60;

struct ResolvedMember {
  std::int16_t type;    // OOB unit type chosen, 0 = none
  std::int16_t group;   // 0 for the formation's own members, then 1, 2 .. per sub-formation
  std::int16_t source;  // the OOB formation of the member (first entry of each group only)
};

// The member list of the formation last priced; BuyOobFormation reads it right after.
extern ResolvedMember gResolvedMembers[kResolvedMemberCount];
// 1 per OOB unit type available at the battle date for the side last prepared.
extern std::uint8_t gTypeAvailable[1000];
// Per class the available type of lowest weight (0 = none).
extern std::uint16_t gCheapestOfClass[256];

// True when the battle date lies within the type's years and months of service (a first year
// below 10 counts as 10); reads the loaded OOB image.
bool IsTypeInServiceAtBattleDate(int type);
// True when the type is in service at the battle date for the side (dates, and the naval gunfire
// rule of beach landings); reads the loaded OOB image.
bool IsTypeInServiceForSide(int type, int side);

// Resolves the formation into gResolvedMembers for the side and returns its price (0 when the
// formation is not available at the battle date, or the side's OOB cannot be loaded). At most 60
// members are resolved; the price saturates at 32767.
int ComputeOobFormationCost(int formation, int side);
// Loads the side's nation's OOB and fills gTypeAvailable and gCheapestOfClass. False (tables
// left empty) when the OOB cannot be loaded.
bool BuildAvailableTypeTables(int side);
// gCheapestOfClass of the class of the formation's first member (of its first sub-formation's
// first member when that comes first).
int GetCheapestTypeForFormationLead(int formation);
// The battle date lies within the formation's availability window; false for a negative side.
bool IsOobFormationAvailable(int formation, int side);
