// Kinds of target the battle rules tell apart. Only the services other subsystems call are
// declared so far; the battle rules define them.
#pragma once

// True for men, towed guns and the other foot classes.
bool IsInfantryOrGunTarget(int unit);
