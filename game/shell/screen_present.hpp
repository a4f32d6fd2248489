// Screen present. Only the services other subsystems call are declared so far; the shell defines
// them.
#pragma once

// Presents the back buffer to the window.
void PresentScreen();
