// Reaction (opportunity) fire. Only the services other subsystems call are declared so far; the
// battle rules define them.
#pragma once

#include <cstdint>

// Offers the observer a shot out of turn at a target it has just seen: 1 when the observer fired
// (or made a close assault), 0 otherwise.
std::int16_t TryReactionFire(std::int16_t observer, std::int16_t target);
// The target's op-fire filter widens after it was fired on by the firer's weapon at the range.
void RecordFireReceived(std::int16_t target, std::int16_t firer, std::int16_t range,
                        std::int16_t weapon);
// The same for an observer whose op-fire filter is set: the player's filter decides.
std::int16_t TryOpFire(std::int16_t observer, std::int16_t target);
// The slot the observer reacts with against a ground target, or -1.
std::int16_t ChooseReactionSlot(std::int16_t observer, std::int16_t target);
// The slot the observer reacts with against an aircraft, or -1.
std::int16_t ChooseAntiAirSlot(std::int16_t observer, std::int16_t target);
// 1 when the target is no armoured target worth a penetration test or some loaded slot can
// penetrate it, -1 otherwise.
std::int16_t CanAnySlotPenetrate(std::int16_t observer, std::int16_t target);

// 1 while the end-of-turn retreat moves run: fleeing units are then fired on at any range.
extern std::uint8_t gRetreatMoves;
