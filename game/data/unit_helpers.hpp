// Unit, formation and transport helpers: allocating and counting units, walking units and
// formations of a side, formation letters, fallen leaders and HQ hand-over, the repair pass after
// a load, the carry chain (loading, unloading, mounting formations into their transports),
// helicopter altitude, point value, fire-support eligibility, map-edge entry and the map sprites
// of foot units and guns.
//
// Unit numbers, formation numbers and sides from callers are checked before any table is indexed;
// a bad number is refused with the routine's refusal result.
#pragma once

#include <cstdint>

inline constexpr int kMaxUnitsPerSide = 500;
inline constexpr int kMaxFormationsPerSide = 200;

// Refusal codes of LoadUnitOnto.
inline constexpr int kLoadBadPair = -1;
inline constexpr int kLoadTooHeavy = -2;    // too heavy or the wrong load kind
inline constexpr int kLoadChainBusy = -3;   // already carried or carrying
inline constexpr int kLoadStatus = -4;      // worse than Pinned
inline constexpr int kLoadCannotLand = -5;  // an aircraft carrier cannot land here
inline constexpr int kLoadOneVehicle = -6;  // one vehicle already loaded

// Results of UnloadPassengers below 0.
inline constexpr int kUnloadNone = -1;
inline constexpr int kUnloadNotHere = -2;
inline constexpr int kUnloadHelicopterCannotLand = -3;
inline constexpr int kUnloadCarrierLost = -32;

// The weight GetPassengerWeight gives a chain of 20 or more units.
inline constexpr int kChainTooLong = 9999;

// --- Units --------------------------------------------------------------------------------------

// A zeroed record (links -1, side set) for a new unit of the side; -1 when the side has 500
// units in play or all 1000 records are in play. The caller fills the rest.
int AllocateUnitSlot(int side);
// Units in play of the side (-1 for both); sets gUnitCount to one past the highest in play.
int CountUnits(int side);
int FindFirstUnitOfSide(int side);
// The next unit in play of the side after `unit` below gUnitCount, wrapping to 0 when asked; -1
// when none (or when it comes back to `unit`).
int FindNextUnitOfSide(int side, int unit, bool wrap);

// --- Formations and leaders ---------------------------------------------------------------------

// A formation record for the side (HQs -1, the lowest free designation); the caller sets its
// in-use byte. -1 when the side has 200 formations in use or every record is in use.
int CreateFormation(int side);
void ClearFormation(int formation);
int CountFormationsOfSide(int side);
// The next (previous) formation in use of the side, wrapping; the given one when none.
int NextFormationOfSide(int formation, int side);
int PreviousFormationOfSide(int formation, int side);
// The leader commanding the formation: the leader of its HQ unit (FormationHq); -1 when the
// formation or its HQ unit has none. The word after HigherHq names the HQ above the formation, not
// the formation's own commander.
int FormationCommander(int formation);
// "A".."Z", "AA".. for the formation's designation, in a shared 5-byte buffer; empty for a
// formation not in use or out of range.
const char* FormatFormationLetters(int formation);
// Marks the unit's leader fallen and hands the formations it commanded to their first unit in
// play that is Routed or better.
void ReplaceFallenLeader(int unit, bool show_sheet);
void RenumberFormationMembers();
// The repair pass after loading: leaders, unique designations, HQs and member places.
void RepairFormationsAndLeaders();

// The status text of a unit in a shared buffer ("Ready", "Passenger", ",Dug In" ...); empty for
// a bad unit number.
const char* FormatUnitStatus(int unit, bool with_speed);
// The short status ("Passenger", "Buttoned", "Immobilised" or the status name) in the same
// buffer; with reinforcement 1 a reinforcement's turn is added as ",R[07]".
const char* FormatUnitStatusShort(int unit, int reinforcement);

// --- Carry chain --------------------------------------------------------------------------------

// The unit carrying the whole chain, the unit itself when not carried, -1 when 15 steps do not
// reach the top (or for a bad number).
int FindOutermostCarrier(int unit);
// The unit reached after at most 10 steps up the chain.
int FindCarrierChainEnd(int unit);
int GetTransportWeight(int unit);
// Weight of everything the carrier carries; 9999 for a chain of 20 units or more.
int GetPassengerWeight(int carrier);
int GetCarryCapacity(int unit);
// Loads the passenger at the head of the carrier's chain. The carrier, or a kLoad* refusal.
int LoadUnitOnto(int carrier, int passenger);
// Sets the whole chain down on the carrier's hex. The first unit set down, kUnloadNone when
// nobody was set down, or a refusal below -1.
int UnloadPassengers(int carrier, bool update_spotting, int hits, int hit_value, int attacker);
void MountSideIntoTransports(int side, int mode, bool air_only);
void MountFormationsIntoTransports(int side, int mode);
void MountFormationIntoTransports(int side, int formation, int mode);
// Mounts the formation's foot units on (x, y) (each on its own hex when x or y is negative) into
// the formation's transports there. The last carrier used, or -1.
int MountFormationInHex(int side, int formation, int x, int y);

// --- Other unit services ------------------------------------------------------------------------

// Sets a helicopter's map-object altitude from its altitude mode; with climb a landed helicopter
// rises to low flight.
void UpdateHelicopterAltitude(std::int16_t unit, int climb);
int GetUnitPointValue(int unit, bool scale);
bool CanCallArtillery(int unit);
// The entry hex of an off-map unit: an x already on the map is kept, otherwise the unit's side's
// map edge at mid height.
void PlaceOffMapUnitOnEdge(int unit, int* x, int* y);
// The water bit of the hex; false off the map.
bool IsWaterHex(int x, int y);
// The map sprites of a foot unit or gun from its men and its side's uniform set.
void ChooseUnitSprites(int unit);
