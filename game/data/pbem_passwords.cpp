#include "game/data/pbem_passwords.hpp"

#include <sodium.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "game/data/globals.hpp"
#include "platform/files/files.hpp"
#include "platform/profile/profile.hpp"

PbemPasswordHashRec gPbemPasswordHash;
PasswordHashCost gPasswordHashCost = PasswordHashCost::kInteractive;

namespace {

using Identity = std::array<std::uint8_t, kGameIdentityLength>;

constexpr int kSaltBytes = crypto_pwhash_SALTBYTES;  // 16
constexpr int kHashBytes = 32;                       // as the standard encoded form holds
constexpr char kSaltDomain[] = "PBEM side verifier";
constexpr std::string_view kPlayerKey[2] = {"Player1", "Player2"};

// The sides whose password was set or proved on this computer since the passwords were loaded.
unsigned g_played_here = 0;

bool IsSide(int side) {
  return side == 0 || side == 1;
}

struct Cost {
  unsigned long long ops;
  std::size_t mem;
};

Cost CostOf(PasswordHashCost cost) {
  if (cost == PasswordHashCost::kMinimum) {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
  }
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

// The fixed start of a verifier of the cost, up to its salt.
std::string CostPrefix(PasswordHashCost cost) {
  const Cost c = CostOf(cost);
  char text[64];
  std::snprintf(text, sizeof text, "$argon2id$v=19$m=%zu,t=%llu,p=1$", c.mem / 1024u, c.ops);
  return text;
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

std::string Base64(const std::uint8_t* bytes, std::size_t length) {
  char text[96] = {};
  sodium_bin2base64(text, sizeof text, bytes, length, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
  return text;
}

// The salt of a side's verifier in a game: a hash of the game's identity and the side, so that
// no verifier fits another game or the other side.
std::array<std::uint8_t, kSaltBytes> SaltOf(const Identity& identity, int side) {
  std::uint8_t message[sizeof kSaltDomain + kGameIdentityLength + 1] = {};
  std::memcpy(message, kSaltDomain, sizeof kSaltDomain);
  std::memcpy(message + sizeof kSaltDomain, identity.data(), identity.size());
  message[sizeof message - 1] = static_cast<std::uint8_t>(side);
  std::array<std::uint8_t, kSaltBytes> salt{};
  crypto_generichash(salt.data(), salt.size(), message, sizeof message, nullptr, 0);
  return salt;
}

// The verifier text up to its hash: cost and salt.
std::string VerifierHead(PasswordHashCost cost, const Identity& identity, int side) {
  const auto salt = SaltOf(identity, side);
  return CostPrefix(cost) + Base64(salt.data(), salt.size()) + "$";
}

// The verifier of a password for a side of a game, in the standard encoded form.
std::optional<std::string> MakeVerifier(PasswordHashCost cost, const Identity& identity, int side,
                                        std::string_view password) {
  if (sodium_init() < 0) return std::nullopt;
  const Cost c = CostOf(cost);
  const auto salt = SaltOf(identity, side);
  std::string folded = Fold(password);
  std::uint8_t hash[kHashBytes] = {};
  const int rc = crypto_pwhash(hash, sizeof hash, folded.data(), folded.size(), salt.data(), c.ops,
                               c.mem, crypto_pwhash_ALG_ARGON2ID13);
  Wipe(folded);
  if (rc != 0) return std::nullopt;
  std::string verifier = VerifierHead(cost, identity, side) + Base64(hash, sizeof hash);
  sodium_memzero(hash, sizeof hash);
  if (verifier.size() >= static_cast<std::size_t>(kPasswordHashLength)) return std::nullopt;
  return verifier;
}

// A stored verifier as text, or nothing when it has no terminating NUL inside its field.
std::optional<std::string_view> StoredVerifier(const PbemPasswordHashRec& hashes, int side) {
  const char* stored = hashes.Hash[side];
  const void* end = std::memchr(stored, 0, kPasswordHashLength);
  if (end == nullptr) return std::nullopt;
  return std::string_view(stored, static_cast<std::size_t>(static_cast<const char*>(end) - stored));
}

bool HasVerifier(const PbemPasswordHashRec& hashes, int side) {
  return hashes.Hash[side][0] != 0;
}

// The cost of a verifier bound to the game and side, or nothing when it is not one: the head must
// be one the game makes for this identity and side, followed by the hash and nothing else.
std::optional<PasswordHashCost> BoundCost(std::string_view verifier, const Identity& identity,
                                          int side) {
  const std::size_t hash_text =
      Base64(std::array<std::uint8_t, kHashBytes>{}.data(), kHashBytes).size();
  for (PasswordHashCost cost : {PasswordHashCost::kInteractive, PasswordHashCost::kMinimum}) {
    const std::string head = VerifierHead(cost, identity, side);
    if (verifier.size() != head.size() + hash_text) continue;
    if (verifier.substr(0, head.size()) != head) continue;
    return cost;
  }
  return std::nullopt;
}

enum class FieldForm { kEmpty, kBound, kOlder };

// Empty; bound (the marker and an identity); or older: the bare marker of earlier builds, or a
// password in clear text.
FieldForm FormOf(const char (&field)[10], Identity* identity = nullptr) {
  if (field[0] == 0) return FieldForm::kEmpty;
  if (field[0] != kPasswordSetMarker[0]) return FieldForm::kOlder;
  for (int i = 0; i < kGameIdentityLength; ++i) {
    if ((static_cast<std::uint8_t>(field[1 + i]) & 0x80u) == 0) return FieldForm::kOlder;
  }
  if (identity != nullptr) std::memcpy(identity->data(), field + 1, identity->size());
  return FieldForm::kBound;
}

void SetField(int side, const Identity& identity) {
  std::memset(gEmail.Password[side], 0, sizeof gEmail.Password[side]);
  gEmail.Password[side][0] = kPasswordSetMarker[0];
  std::memcpy(gEmail.Password[side] + 1, identity.data(), identity.size());
}

// The identity the game's passwords carry: the other side's, else the side's own, else a new one.
Identity IdentityForNewPassword(int side) {
  Identity identity{};
  if (FormOf(gEmail.Password[1 - side], &identity) == FieldForm::kBound) return identity;
  if (FormOf(gEmail.Password[side], &identity) == FieldForm::kBound) return identity;
  randombytes_buf(identity.data(), identity.size());
  for (std::uint8_t& b : identity) b |= 0x80u;
  return identity;
}

std::string HexOf(const Identity& identity) {
  char text[2 * kGameIdentityLength + 1] = {};
  sodium_bin2hex(text, sizeof text, identity.data(), identity.size());
  return text;
}

std::string SectionOf(const Identity& identity) {
  return "Game " + HexOf(identity);
}

profile::ProfileFile LoadVerifierFile() {
  return profile::ProfileFile::Load(files::Resolve(kPbemVerifierFile));
}

const char* PlayerName(int side) {
  return side == 0 ? "Player 1" : "Player 2";
}

// A refusal naming tampering; `what` follows the player's name (or stands alone for side -1).
PasswordFileCheck Tampered(int side, const std::string& what) {
  const std::string who = side < 0 ? "" : PlayerName(side);
  return {
      PasswordFileVerdict::kTampered, side,
      "This PBEM game file has been tampered with: " + who + what + ". The game cannot be opened."};
}

constexpr char kFieldEmptied[] =
    "'s password field is empty while the game holds a password for that player";

}  // namespace

bool IsPbemPasswordSet(int side) {
  return IsSide(side) && gEmail.Password[side][0] != 0;
}

bool IsAnyPbemPasswordSet() {
  return IsPbemPasswordSet(0) || IsPbemPasswordSet(1);
}

bool PbemSideIsLocked(int side) {
  return IsSide(side) && (IsPbemPasswordSet(side) || HasVerifier(gPbemPasswordHash, side));
}

bool SetPbemPassword(int side, std::string_view password) {
  if (!IsSide(side)) return false;
  if (password.empty()) {
    std::memset(gEmail.Password[side], 0, sizeof gEmail.Password[side]);
    std::memset(gPbemPasswordHash.Hash[side], 0, kPasswordHashLength);
    g_played_here &= ~(1u << side);
    return true;
  }
  const Identity identity = IdentityForNewPassword(side);
  std::optional<std::string> verifier = MakeVerifier(gPasswordHashCost, identity, side, password);
  if (!verifier) return false;
  std::memset(gPbemPasswordHash.Hash[side], 0, kPasswordHashLength);
  std::memcpy(gPbemPasswordHash.Hash[side], verifier->data(), verifier->size());
  SetField(side, identity);
  g_played_here |= 1u << side;
  return true;
}

bool CheckPbemPassword(int side, std::string_view entered) {
  if (!IsSide(side)) return false;
  if (!PbemSideIsLocked(side)) return entered.empty();
  Identity identity{};
  if (FormOf(gEmail.Password[side], &identity) != FieldForm::kBound) return false;
  const std::optional<std::string_view> stored = StoredVerifier(gPbemPasswordHash, side);
  if (!stored) return false;
  const std::optional<PasswordHashCost> cost = BoundCost(*stored, identity, side);
  if (!cost) return false;
  std::optional<std::string> made = MakeVerifier(*cost, identity, side, entered);
  if (!made || made->size() != stored->size()) return false;
  const bool ok = sodium_memcmp(made->data(), stored->data(), made->size()) == 0;
  if (ok) g_played_here |= 1u << side;
  return ok;
}

void ClearPbemPasswords() {
  std::memset(gEmail.Password, 0, sizeof gEmail.Password);
  sodium_memzero(&gPbemPasswordHash, sizeof gPbemPasswordHash);
  g_played_here = 0;
}

PasswordFileCheck CheckFilePasswords(const EmailRec& email, const PbemPasswordHashRec& hashes) {
  FieldForm form[2];
  Identity identity[2] = {};
  for (int side = 0; side < 2; ++side) form[side] = FormOf(email.Password[side], &identity[side]);
  const bool any_field = form[0] != FieldForm::kEmpty || form[1] != FieldForm::kEmpty;
  if (!any_field) {
    for (int side = 0; side < 2; ++side) {
      if (HasVerifier(hashes, side)) {
        return Tampered(side, kFieldEmptied);
      }
    }
    return {};
  }

  // Fields in an older form: clear text, or the bare marker of earlier builds.
  if (form[0] == FieldForm::kOlder || form[1] == FieldForm::kOlder) {
    // Next to a bound field it can only be a downgrade of this game.
    const int older = form[0] == FieldForm::kOlder ? 0 : 1;
    if (form[1 - older] == FieldForm::kBound) {
      return Tampered(older, "'s password field was overwritten in an older form");
    }
    return {PasswordFileVerdict::kOlderForm, -1,
            "This PBEM game file keeps its passwords in an older form that is not tied to the "
            "game, or it has been tampered with. It cannot be opened safely."};
  }

  if (form[0] == FieldForm::kBound && form[1] == FieldForm::kBound && identity[0] != identity[1]) {
    return Tampered(-1, "the two players' password fields belong to different games");
  }
  const Identity game = form[0] == FieldForm::kBound ? identity[0] : identity[1];
  for (int side = 0; side < 2; ++side) {
    const bool field = form[side] == FieldForm::kBound;
    if (field && !HasVerifier(hashes, side)) {
      return Tampered(side, "'s password hash is missing");
    }
    if (!field && HasVerifier(hashes, side)) {
      return Tampered(side, kFieldEmptied);
    }
    if (!field) continue;
    const std::optional<std::string_view> stored = StoredVerifier(hashes, side);
    if (!stored || !BoundCost(*stored, game, side)) {
      return Tampered(side, "'s password hash does not belong to this game");
    }
  }

  // What this computer remembers of the game.
  const profile::ProfileFile remembered = LoadVerifierFile();
  const std::string section = SectionOf(game);
  for (int side = 0; side < 2; ++side) {
    const std::optional<std::string> known = remembered.Find(section, kPlayerKey[side]);
    if (!known || known->empty()) continue;
    const std::optional<std::string_view> stored = StoredVerifier(hashes, side);
    if (stored && *stored == *known) continue;
    return {PasswordFileVerdict::kOwnSideReplaced, side,
            std::string("This PBEM game file has been tampered with: ") + PlayerName(side) +
                "'s password is not the one this computer saved for this game. The game cannot "
                "be opened."};
  }
  return {};
}

void ForgetPlayedSides() {
  g_played_here = 0;
}

bool RememberPlayedVerifiers() {
  profile::ProfileFile remembered;
  bool loaded = false;
  bool changed = false;
  for (int side = 0; side < 2; ++side) {
    if ((g_played_here & (1u << side)) == 0) continue;
    Identity identity{};
    if (FormOf(gEmail.Password[side], &identity) != FieldForm::kBound) continue;
    const std::optional<std::string_view> stored = StoredVerifier(gPbemPasswordHash, side);
    if (!stored || stored->empty()) continue;
    if (!loaded) {
      remembered = LoadVerifierFile();
      loaded = true;
    }
    const std::string section = SectionOf(identity);
    const std::optional<std::string> known = remembered.Find(section, kPlayerKey[side]);
    if (known && *known == *stored) continue;
    remembered.SetString(section, kPlayerKey[side], *stored);
    changed = true;
  }
  if (!changed) return true;
  const std::filesystem::path& path = remembered.path();
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return remembered.Save();
}
