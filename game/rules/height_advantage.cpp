// Whether one unit fires from or sits in a commanding position over another.
#include "game/rules/hit_chance.hpp"
#include "game/rules/rule_helpers.hpp"

std::uint8_t HasHeightAdvantage(std::int16_t a, std::int16_t b) {
  if (a < 0 || a >= kMaxUnits || b < 0 || b >= kMaxUnits) return 0;
  const UnitRec& u = gUnit[a];
  if (u.DugIn != 0) return 1;
  if (u.HexesMoved > 0 || u.IsAircraft != 0) return 0;
  const int ax = gLoc[a].X;
  const int ay = gLoc[a].Y;
  if (rules::BlockAt(ax, ay) == nullptr) return 0;  // not on the map
  if ((rules::HexFlagsAt(ax, ay) & (hex_flag::kStoneBuilding | hex_flag::kRough)) != 0) return 1;
  return rules::GroundAt(ax, ay) > rules::GroundAt(gLoc[b].X, gLoc[b].Y) + 1 ? 1 : 0;
}
