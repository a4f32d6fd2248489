// Stand-off launches of a strike aircraft during its attack run: an anti-radiation missile at an
// enemy radar and a precision-guided munition at a target near the aircraft's target hex.
#pragma once

#include <cstdint>

// Both outputs 0, then an ARM launch and a PGM launch; 1 when either fired. Nothing for an
// aircraft Destroyed or worse.
std::uint8_t FireStandoffMissiles(std::int16_t aircraft, std::int16_t* fired_arm,
                                  std::int16_t* fired_pgm);
// Chooses the target of one launch (arm 1 an ARM, 0 a PGM), announces it and fires; 1 when a
// missile was fired.
std::uint8_t FireGuidedMissile(std::int16_t aircraft, std::uint8_t arm);
// 1 when a slot holds a weapon of weapon class 17 with HE rounds.
std::uint8_t HasPrecisionMissile(std::int16_t unit);
