// Unit, formation and transport helpers. Only the services already called elsewhere are declared
// so far.
#pragma once

#include <cstdint>

// Sets a helicopter's map-object altitude from its altitude mode; with climb a landed helicopter
// rises to low flight.
void UpdateHelicopterAltitude(std::int16_t unit, int climb);
