/*
 * Each message goes into a function-local log and then to the pane hook if one is installed. The
 * log drops its oldest line once it holds 200, and clearing the pane leaves the log as it is.
 */
#include "game/rules/battle_messages.hpp"

void (*gBattleMessageHook)(int x, int y, const char* text) = nullptr;
void (*gClearBattleMessagesHook)() = nullptr;

namespace {

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

}  // namespace

void ShowBattleMessage(int x, int y, const std::string& text) {
  constexpr std::size_t kKept = 200;
  if (Log().size() >= kKept) Log().erase(Log().begin());
  Log().push_back(text);
  if (gBattleMessageHook != nullptr) gBattleMessageHook(x, y, text.c_str());
}

void ClearBattleMessages() {
  if (gClearBattleMessagesHook != nullptr) gClearBattleMessagesHook();
}

const std::vector<std::string>& BattleMessageLog() {
  return Log();
}

void ResetBattleMessageLog() {
  Log().clear();
}
