// The game program's spine: start-up, the main window and its procedure, the one-time game state,
// the timers, the error box and the orderly shut-down.
#pragma once

#include <cstdint>
#include <string>

#include "launcher/config/game_config.hpp"

extern std::string gGameFolder;
extern game_config::ScreenSettings gScreenSettings;
extern game_config::GameSettings gGameSettings;
extern std::uint8_t gCheckForTaskbar;
extern std::uint8_t gUseSystemCrossHair;
extern std::uint8_t gUseDxInWindows;
extern std::uint8_t gShowIntro;
extern std::uint32_t gIdleTimer;
extern std::int32_t gSystemLayerDown;

enum class Backends { kHost, kNull };

// The exit code of a start-up that found no display or could not make the window.
inline constexpr int kExitNoWindow = 6;

// The whole program: start-up, the main menu, shut-down. Returns the process exit code.
int RunWinVtQor(Backends backends);
// What a program built on the game's shell brings to the shared start-up: its names, whether it
// plays the intro, its configuration reader, its run routine and its window procedure.
struct ShellProgram {
  const char* name;  // the program's file name, for the error lines
  const char* title;
  bool playsIntro;
  void (*readSettings)();
  void (*run)();
  std::intptr_t (*windowProc)(std::uint32_t, std::uintptr_t, std::intptr_t);
};
int RunShellProgram(Backends backends, const ShellProgram& program);
// Sets the exit code of the shared start-up (a run routine whose start failed).
void SetShellExitCode(int code);
void RunGame();
// Returns 0, or the exit code of a failed start-up.
int InitGameState();
// The start-up steps the game and the map editor share: the map size from the preferences (a width
// outside 20..160 is 160, a height outside 20..200 is 200), the map view, nation 12's OOB, the
// hover positions and the battle header's default nations and season, and an empty user campaign.
void InitStartMapAndHeader();
// The map width the preferences give (160 when outside 20..160).
int StartMapWidth();
void ShutDownScreens();
void ShutDownProgram();
void ShutDownSystemLayer();
void OnSystemLayerExit();

void ReadScreenSettings();
void ReadGameSettings();
int IsTaskbarAutoHidden();
void SetMouseCursor(const void* shape, int kind);
void StartIdleTimer();
void StopTimers();
void ShowErrorBox(const char* caption, const char* text);
void ApplySystemLayerOptions();
int PaneIndexOf(const void* pane);
void ShowPictureBig(int value, int picture, int x, int y);
// The side panel of the computer-turn and orders screens: the mission (0 Assault, 1 Advance,
// 2 Delay, 3 Defend), the turn and the side's flag.
void DrawMissionPanel(int side, int mission);
