/*
 * Copies one row of a fixed ink table into entry 9 of the six text colour tables, so text drawn
 * through them changes ink while their other entries stay as they were.
 */
#include "game/data/text_colour_schemes.hpp"

#include <cstdint>

#include "game/data/text_output.hpp"

namespace {

// Inks of tables 0..5 per scheme.
constexpr std::uint8_t kSchemeInk[8][6] = {
    {11, 10, 14, 15, 13, 118},     {13, 13, 14, 15, 11, 118},     {243, 242, 241, 0, 118, 15},
    {11, 11, 14, 15, 13, 118},     {99, 99, 40, 118, 241, 14},    {40, 40, 99, 118, 241, 14},
    {118, 118, 240, 125, 241, 14}, {240, 240, 241, 243, 118, 15},
};

// Expects scheme 0..7 unchecked; the public names count from 1, so UseTextColourScheme3 passes 2
// and table 0 gets ink 243.
void UseScheme(int scheme) {
  for (int table = 0; table < 6; ++table) {
    gTextColours[table][kTextInkEntry] = kSchemeInk[scheme][table];
  }
}

}  // namespace

void UseTextColourScheme1() {
  UseScheme(0);
}
void UseTextColourScheme2() {
  UseScheme(1);
}
void UseTextColourScheme3() {
  UseScheme(2);
}
void UseTextColourScheme4() {
  UseScheme(3);
}
void UseTextColourScheme5() {
  UseScheme(4);
}
void UseTextColourScheme6() {
  UseScheme(5);
}
void UseTextColourScheme7() {
  UseScheme(6);
}
void UseTextColourScheme8() {
  UseScheme(7);
}
