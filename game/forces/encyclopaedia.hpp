// The weapons encyclopaedia screen. Its owner defines it.
#pragma once

// Runs the encyclopaedia until the player leaves it.
void RunEncyclopaedia();
