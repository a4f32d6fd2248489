// PBEM and tournament passwords. No password is ever kept in the clear: the two password fields
// of gEmail hold only a marker that a password is set (so every test of "a password is set" reads
// as before), and a salted Argon2id hash of the case-folded password lives in gPbemPasswordHash,
// saved as a block of its own. An entered password is checked against the hash, ignoring letter
// case. Nothing here prints or logs a password.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int kPasswordHashLength = 128;  // crypto_pwhash_STRBYTES
inline constexpr int kPasswordMaxLength = 9;     // what the 10-byte field of gEmail held
// What a password field of gEmail holds while that side's password is set.
inline constexpr char kPasswordSetMarker[] = "\x01";

#pragma pack(push, 1)
struct PbemPasswordHashRec {
  char Hash[2][kPasswordHashLength];  // NUL-terminated encoded hash per side; empty = none
};
#pragma pack(pop)
static_assert(sizeof(PbemPasswordHashRec) == 256);

extern PbemPasswordHashRec gPbemPasswordHash;

// The cost of a new hash. Interactive is the game's; minimum serves the tests' speed. A stored
// hash carries its own cost, so either kind checks the same way.
enum class PasswordHashCost { kInteractive, kMinimum };
extern PasswordHashCost gPasswordHashCost;

// True when side 0 or 1 has a password (its field of gEmail is not empty).
bool IsPbemPasswordSet(int side);
bool IsAnyPbemPasswordSet();
// Sets the side's password (at most the first 9 characters count); an empty text clears it.
// False when the side is not 0 or 1 or hashing failed (nothing changes then).
bool SetPbemPassword(int side, std::string_view password);
// True when `entered` matches the side's password ignoring letter case; with no password set,
// true only for an empty entry.
bool CheckPbemPassword(int side, std::string_view entered);
void ClearPbemPasswords();
// A password field that holds a clear-text password (a file of the older format) is hashed into
// gPbemPasswordHash and replaced by the marker; a field whose hash is missing keeps the marker.
void AdoptLegacyPasswords();
