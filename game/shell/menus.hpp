// Menus, buttons and the input poll. Only the services other subsystems call are declared so
// far; the shell defines them.
#pragma once

#include <cstdint>

// The clicked or hot-key button id, 9999 for ESC, or -1; with consume 0 a pending click stays
// pending.
std::int16_t PollMenuInput(int consume);
// Clears the three mouse-button bytes; returns 0.
int ClearMouseClicks();
