// What the fire and damage code asked of the subsystems its tests stand in for.
#pragma once

#include <vector>

namespace fire_damage_stand_ins {

struct Call {
  int a, b, c, d;
};

struct Calls {
  std::vector<Call> artillery;      // CallComputerArtilleryOnHex (x, y, value, side)
  std::vector<Call> assaults;       // ResolveInfantryAssault (attacker, defender, mode)
  std::vector<Call> fire_received;  // RecordFireReceived (target, firer, range, weapon)
  std::vector<Call> spotting;       // UpdateSpotting (unit, mode)
};

Calls& Get();

}  // namespace fire_damage_stand_ins
