// Layer 10 of the game (game/layers.txt): game/program, the main menu, start-up and this
// installer, the only files that may include every folder of the game.
//
// The game program's services: the hooks through which the battle rules, the computer turn and the
// bombardment reach the map screen, and the data services of the save container, all installed
// once at start-up.
#pragma once

// The computer turn's mission panel, pump step, messages and screen keys.
void InstallComputerTurnScreen();
// The bombardment's screen preparation, map centring and explosions.
void InstallArtilleryScreenHooks();
// Every hook and service above, the battle screen hooks, the hover line's orders services and the
// save container's data services (each data service unless another is already in place).
void InstallGameServices();
