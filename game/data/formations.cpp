// Formations and their designation letters.
#include <algorithm>
#include <cstring>

#include "game/data/globals.hpp"
#include "game/data/unit_helpers.hpp"

namespace {

// As many designations as there are formation records, so a free record always leaves a free
// number; 0..399 print as A to OJ.
inline constexpr int kDesignations = 400;

bool IsFormationNumber(int formation) {
  return formation >= 0 && formation < kMaxForms;
}

// A record's side counts only while it is in use: ClearFormation leaves FormationSide as it was.
bool InUseOfSide(int formation, int side) {
  return gForm[formation].FormationInUse != 0 && gForm[formation].FormationSide == side;
}

}  // namespace

int CountFormationsOfSide(int side) {
  int count = 0;
  for (int f = 0; f < kMaxForms; ++f) {
    if (InUseOfSide(f, side)) ++count;
  }
  return count;
}

// Returns the first free record, or -1 when the side is at its limit or the table is full.
// FormationInUse stays 0, so the caller must set it before the next call, or that call returns the
// same record.
int CreateFormation(int side) {
  if (CountFormationsOfSide(side) > kMaxFormationsPerSide - 1) return -1;
  for (int f = 0; f < kMaxForms; ++f) {
    FormRec& form = gForm[f];
    if (form.FormationInUse != 0) continue;
    form.FormationLeader = -1;
    form.FormationHq = -1;
    form.FormationSide = static_cast<std::int16_t>(side);
    bool held[kDesignations] = {};
    // Designations are unique within a side only, and the lowest gap is taken: with 0, 1 and 3
    // held, the new formation gets 2.
    for (int other = 0; other < kMaxForms; ++other) {
      int d = gForm[other].Designation;
      if (InUseOfSide(other, side) && d >= 0 && d < kDesignations) held[d] = true;
    }
    int designation = 0;
    while (designation < kDesignations && held[designation]) ++designation;
    form.Designation = static_cast<std::int16_t>(designation < kDesignations ? designation : 0);
    return f;
  }
  return -1;
}

void ClearFormation(int formation) {
  if (!IsFormationNumber(formation)) return;
  FormRec& form = gForm[formation];
  form.FormationInUse = 0;
  std::memset(form.Name, 0, sizeof form.Name);
  form.HigherHq = 0;
  form.FormationLink = 0;
  form.DeployState = 0;
  form.PurchaseCampMode = 0;
  form.Designation = 0;
  form.ReactionTurn = 0;
  form.RallyX = 0;
  form.RallyY = 0;
  form.ClearedByte40 = 0;
  form.CommandLevel = 0;
  form.FormationLeader = -1;
  // Unit 0 is a real unit, so a missing HQ must be -1; FormationCommander then answers -1 too.
  form.FormationHq = -1;
  form.FirstHq = -1;
}

int NextFormationOfSide(int formation, int side) {
  // -1 stands before the first record: the scan then finds the side's first formation.
  if (formation != -1 && !IsFormationNumber(formation)) return formation;
  for (int f = formation + 1; f < kMaxForms; ++f) {
    if (InUseOfSide(f, side)) return f;
  }
  // Wraps round to the start and may come back to the formation itself, when it is the side's only
  // one.
  for (int f = 0; f < kMaxForms; ++f) {
    if (InUseOfSide(f, side)) return f;
  }
  return formation;
}

int PreviousFormationOfSide(int formation, int side) {
  // Here -1 is no starting point, unlike in NextFormationOfSide; it comes back unchanged.
  if (!IsFormationNumber(formation)) return formation;
  for (int f = formation - 1; f >= 0; --f) {
    if (InUseOfSide(f, side)) return f;
  }
  for (int f = kMaxForms - 1; f >= 0; --f) {
    if (InUseOfSide(f, side)) return f;
  }
  return formation;
}

int FormationCommander(int formation) {
  if (!IsFormationNumber(formation)) return -1;
  const int hq = gForm[formation].FormationHq;
  if (hq < 0 || hq >= kMaxUnits) return -1;
  const int leader = gUnit[hq].LeaderIndex;
  return leader >= 0 && leader < kMaxLeaders ? leader : -1;
}

// The text lives in one static buffer that the next call overwrites, so copy it before formatting
// a second formation.
const char* FormatFormationLetters(int formation) {
  static char letters[5];
  std::memset(letters, 0, sizeof letters);
  if (!IsFormationNumber(formation) || gForm[formation].FormationInUse == 0) return letters;
  int n = gForm[formation].Designation;
  if (n < 0 || n >= kDesignations) return letters;
  int at = 0;
  // 0..25 give A..Z; from 26 a leading letter appears: 26 is AA, and 53 is BB (53 / 26 = 2,
  // remainder 1).
  if (n / 26 > 0) letters[at++] = static_cast<char>('A' + n / 26 - 1);
  letters[at] = static_cast<char>('A' + n % 26);
  return letters;
}
