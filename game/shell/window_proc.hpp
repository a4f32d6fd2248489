// The game's window procedure: it only records input for the screen loops, and passes each sound
// channel's events on to the sound code.
#pragma once

#include <cstdint>

std::intptr_t MainWindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// A mouse press, with one flag set for the button pressed.
void OnMouseButtonDown(int left, int right, int middle);

// Where the window procedure hands a sound channel's event (message 1034 + channel). Installed by
// the sound code; none by default.
// `generation` is the message's lParam: the generation of the sound the event belongs to.
using SoundEventHandler = void (*)(int channel, std::uintptr_t eventCode, std::intptr_t generation);
void SetSoundEventHandler(SoundEventHandler handler);
