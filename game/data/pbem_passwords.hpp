// PBEM and tournament passwords. No password is ever kept in the clear.
//
// A side's password field of gEmail (10 bytes) holds, while the side has a password, the marker
// byte 1 followed by the game's identity: 9 bytes, each 0x80..0xFF, drawn at random when the
// first password of a game is set and carried by every set field of that game. So every test of
// "a password is set" (a non-empty field) reads as before, and the identity travels in the block
// both players' files share.
//
// The side's verifier lives in gPbemPasswordHash (our own save block): the Argon2id hash of the
// case-folded password, whose salt is derived from the game's identity and the side, written in
// the standard encoded form "$argon2id$v=19$m=..,t=..,p=1$salt$hash". A verifier copied from
// another game or the other side, or made with any other salt, is not bound to this game and side
// and is refused; so is a field that is empty, in an older form or in clear text while its side
// has a verifier (no downgrade).
//
// Each player's game also remembers, in "\game data\PBEM Verifiers.ini" beside its preferences,
// the verifier of every side that was played on this computer (its password set or proved here)
// in each game it saved, by game identity. A file of that game whose verifier for such a side is
// another one, or none, is refused on this computer as tampered with.
//
// Nothing here prints or logs a password.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/records.hpp"

inline constexpr int kPasswordHashLength = 128;  // crypto_pwhash_STRBYTES
inline constexpr int kPasswordMaxLength = 9;     // what the 10-byte field of gEmail held
inline constexpr int kGameIdentityLength = 9;    // the field's bytes after the marker
// The first byte of a password field while that side's password is set.
inline constexpr char kPasswordSetMarker[] = "\x01";
// Where a player's game remembers the verifiers of the sides played on it.
inline constexpr std::string_view kPbemVerifierFile = "\\game data\\PBEM Verifiers.ini";

#pragma pack(push, 1)
struct PbemPasswordHashRec {
  char Hash[2][kPasswordHashLength];  // NUL-terminated encoded verifier per side; empty = none
};
#pragma pack(pop)
static_assert(sizeof(PbemPasswordHashRec) == 256);

extern PbemPasswordHashRec gPbemPasswordHash;

// The cost of a new hash. Interactive is the game's; minimum serves the tests' speed. A stored
// verifier carries its own cost, so either kind checks the same way.
enum class PasswordHashCost { kInteractive, kMinimum };
extern PasswordHashCost gPasswordHashCost;

// True when side 0 or 1 has a password (its field of gEmail is not empty).
bool IsPbemPasswordSet(int side);
bool IsAnyPbemPasswordSet();
// True when the side must give a password before it plays: its field or its verifier is set.
bool PbemSideIsLocked(int side);
// Sets the side's password (at most the first 9 characters count); an empty text clears it. A
// set password counts as played on this computer. False when the side is not 0 or 1 or hashing
// failed (nothing changes then).
bool SetPbemPassword(int side, std::string_view password);
// True when `entered` matches the side's password ignoring letter case, and the side's field and
// verifier are bound to this game; a right answer counts the side as played on this computer.
// With no password set (neither field nor verifier), true only for an empty entry.
bool CheckPbemPassword(int side, std::string_view entered);
void ClearPbemPasswords();

// The verdict on the passwords a file brings (its block 33 and block 63, or what stays in memory
// where the file has none).
enum class PasswordFileVerdict {
  kOk,
  kTampered,         // the two blocks disagree, or a verifier is not bound to the game and side
  kOlderForm,        // passwords in a form not tied to the game (clear text, or unbound hashes)
  kOwnSideReplaced,  // a side played on this computer has another verifier (or none) in the file
};
struct PasswordFileCheck {
  PasswordFileVerdict verdict = PasswordFileVerdict::kOk;
  int side = -1;        // the side at fault, -1 when none or both
  std::string message;  // what the player is told; empty for kOk
};
PasswordFileCheck CheckFilePasswords(const EmailRec& email, const PbemPasswordHashRec& hashes);

// A file was loaded over the passwords: no side counts as played on this computer until it
// proves its password again.
void ForgetPlayedSides();
// After a successful save of a file carrying passwords: remembers, for this game, the verifier
// of every side played on this computer. False when the file of verifiers could not be written.
bool RememberPlayedVerifiers();
