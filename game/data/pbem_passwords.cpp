#include "game/data/pbem_passwords.hpp"

#include <sodium.h>

#include <cstring>
#include <string>

#include "game/data/globals.hpp"

PbemPasswordHashRec gPbemPasswordHash;
PasswordHashCost gPasswordHashCost = PasswordHashCost::kInteractive;

namespace {

bool IsSide(int side) {
  return side == 0 || side == 1;
}

// Case-folded, cut to the length the password field held. The caller wipes the result.
std::string Fold(std::string_view text) {
  std::string folded(text.substr(0, kPasswordMaxLength));
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

void Wipe(std::string& text) {
  if (!text.empty()) sodium_memzero(text.data(), text.size());
}

bool HashInto(char (&out)[kPasswordHashLength], std::string_view password) {
  if (sodium_init() < 0) return false;
  const bool minimum = gPasswordHashCost == PasswordHashCost::kMinimum;
  const unsigned long long ops =
      minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const std::size_t mem = minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  std::string folded = Fold(password);
  char hashed[crypto_pwhash_STRBYTES] = {};
  const int rc = crypto_pwhash_str(hashed, folded.data(), folded.size(), ops, mem);
  Wipe(folded);
  if (rc != 0) return false;
  static_assert(sizeof hashed == kPasswordHashLength);
  std::memcpy(out, hashed, sizeof hashed);
  return true;
}

void SetMarker(int side) {
  std::memset(gEmail.Password[side], 0, sizeof gEmail.Password[side]);
  std::memcpy(gEmail.Password[side], kPasswordSetMarker, sizeof kPasswordSetMarker);
}

bool FieldIsMarker(int side) {
  return std::memcmp(gEmail.Password[side], kPasswordSetMarker, sizeof kPasswordSetMarker) == 0;
}

}  // namespace

bool IsPbemPasswordSet(int side) {
  return IsSide(side) && gEmail.Password[side][0] != 0;
}

bool IsAnyPbemPasswordSet() {
  return IsPbemPasswordSet(0) || IsPbemPasswordSet(1);
}

bool SetPbemPassword(int side, std::string_view password) {
  if (!IsSide(side)) return false;
  if (password.empty()) {
    std::memset(gEmail.Password[side], 0, sizeof gEmail.Password[side]);
    std::memset(gPbemPasswordHash.Hash[side], 0, kPasswordHashLength);
    return true;
  }
  char hashed[kPasswordHashLength] = {};
  if (!HashInto(hashed, password)) return false;
  std::memcpy(gPbemPasswordHash.Hash[side], hashed, sizeof hashed);
  SetMarker(side);
  return true;
}

bool CheckPbemPassword(int side, std::string_view entered) {
  if (!IsSide(side)) return false;
  if (!IsPbemPasswordSet(side)) return entered.empty();
  const char* stored = gPbemPasswordHash.Hash[side];
  if (std::memchr(stored, 0, kPasswordHashLength) == nullptr || stored[0] == 0) return false;
  if (sodium_init() < 0) return false;
  std::string folded = Fold(entered);
  const bool ok = crypto_pwhash_str_verify(stored, folded.data(), folded.size()) == 0;
  Wipe(folded);
  return ok;
}

void ClearPbemPasswords() {
  std::memset(gEmail.Password, 0, sizeof gEmail.Password);
  sodium_memzero(&gPbemPasswordHash, sizeof gPbemPasswordHash);
}

void AdoptLegacyPasswords() {
  for (int side = 0; side < 2; ++side) {
    if (!IsPbemPasswordSet(side) || FieldIsMarker(side)) continue;
    char field[sizeof gEmail.Password[side] + 1] = {};
    std::memcpy(field, gEmail.Password[side], sizeof gEmail.Password[side]);
    const std::string_view clear(field, std::strlen(field));
    if (HashInto(gPbemPasswordHash.Hash[side], clear)) {
      SetMarker(side);
    } else {
      // Never keep the clear text: a side whose hash cannot be made cannot be entered.
      std::memset(gPbemPasswordHash.Hash[side], 0, kPasswordHashLength);
      SetMarker(side);
    }
    sodium_memzero(field, sizeof field);
  }
}
