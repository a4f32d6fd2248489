/*
 * Passes battle output such as message lines, sounds and animations to function pointers that may
 * be null, so callers run the same with no screen attached. Message and fire panel lines also go
 * into one shared log, whether or not a hook is set.
 */
#include "game/shell/battle_messages.hpp"

#include "game/data/fire_state.hpp"
#include "game/data/turn_recorder.hpp"
#include "game/shell/message_pauses.hpp"

void (*gBattleMessageHook)(int x, int y, const char* text) = nullptr;
void (*gClearBattleMessagesHook)() = nullptr;

namespace {

// Built on first use, so even a call made during static initialisation finds a constructed log.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

}  // namespace

void ShowBattleMessage(int x, int y, const std::string& text) {
  constexpr std::size_t kKept = 200;
  // Dropping the oldest line first keeps the log at 200 lines at most: the 201st print removes
  // entry 0 and lands at index 199.
  if (Log().size() >= kKept) Log().erase(Log().begin());
  Log().push_back(text);
  if (gBattleMessageHook != nullptr) gBattleMessageHook(x, y, text.c_str());
}

void ClearBattleMessages() {
  if (gClearBattleMessagesHook != nullptr) gClearBattleMessagesHook();
}

// This is the live log, not a copy, so a later print can move or drop its strings.
const std::vector<std::string>& BattleMessageLog() {
  return Log();
}

void ResetBattleMessageLog() {
  Log().clear();
}

BattleScreenHooks gBattleScreenHooks;

void AnimateExplosionAt(int x, int y, int effect) {
  if (gBattleScreenHooks.AnimateShot != nullptr) {
    gBattleScreenHooks.AnimateShot(x, y, x, y, 1, effect, 0);
  }
}

void MoveBattleCursorTo(int x, int y) {
  if (gBattleScreenHooks.CursorTo != nullptr) gBattleScreenHooks.CursorTo(x, y);
}

// The event is recorded even with no sound hook.
void PlayBattleSound(int sound) {
  if (gBattleScreenHooks.PlaySound != nullptr) gBattleScreenHooks.PlaySound(sound);
  RecordEvent(kRecEventSound, sound);
}

void ShowFirePanelLine(int x, int y, const std::string& text) {
  constexpr std::size_t kKept = 200;
  if (Log().size() >= kKept) Log().erase(Log().begin());
  Log().push_back(text);
  if (gBattleScreenHooks.FirePanel != nullptr) gBattleScreenHooks.FirePanel(x, y, text.c_str());
}

void DrawBattleHexCircle(int x, int y, int radius, int colour) {
  if (gBattleScreenHooks.DrawHexCircle != nullptr) {
    gBattleScreenHooks.DrawHexCircle(x, y, radius, colour);
  }
}

void ShowBattleMessageAndWait(int x, int y, const std::string& text) {
  ShowBattleMessage(x, y, text);
  WaitMessageDelay();
}

std::int16_t gShotSound = 0;
