// Stand-ins of the routines the battle flow calls in other subsystems: each records its call in
// one log ("EndSideTurn 0") and does what a test asks of it through the hooks below.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace flow_stand_ins {

extern std::vector<std::string> gLog;
// Run by the stand-ins when set (after the call was logged); the argument is the side.
extern std::function<void(int)> gOnOrdersPhase;
extern std::function<void(int)> gOnComputerTurn;
extern std::function<void(int)> gOnDeploymentPhase;
// What RunBuyUnitsScreen answers (1 done, 0 cancelled) and spends.
extern int gBuyResult;
extern int gBuySpend;

void Reset();
// The log entries that start with the prefix.
std::vector<std::string> Calls(const std::string& prefix);

}  // namespace flow_stand_ins
