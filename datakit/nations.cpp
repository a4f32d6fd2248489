#include "datakit/nations.hpp"

#include <array>

namespace {

// Nations the game's rules name keep their names; the others are invented.
constexpr std::array<const char*, 100> kNames = {
    "Unused",    "Arvelia",    "Brennmark",  "Castovia",   "Dunmere",     "Eskary",
    "Falrenne",  "GB",         "Halvorn",    "Istrane",    "Jorvath",     "Russia",
    "U.S.Army",  "U.S.M.C.",   "Kessaly",    "Lumaria",    "Morvane",     "Nestoria",
    "Orlenze",   "Pallador",   "Quessaine",  "Rothmark",   "Selvany",     "N.Vietnam",
    "Tarravel",  "Ulmeria",    "Valdoria",   "Wessland",   "Xandria",     "Yarrowmere",
    "Zelmark",   "Aldermoor",  "Bracklund",  "Corvallis",  "Drevania",    "Elmsford",
    "Fenwarden", "Glenmora",   "Harrowgate", "Ivarsund",   "Juniper Isl", "Karsovia",
    "Lindmark",  "Maravel",    "Norwenn",    "Ostravia",   "Pendrell",    "Qaravan",
    "Rusmere",   "Sabravia",   "Tolmark",    "Uskaria",    "Venmoor",     "Westfold",
    "Yslandia",  "Zarrowind",  "Amberlane",  "Belcaster",  "Cambodia",    "Dorminster",
    "Estvalle",  "Frostmark",  "Galdoria",   "Hollmere",   "Ironvale",    "Jessavan",
    "Kolvenna",  "Larkspur",   "Mistvale",   "Northmarch", "Oakhaven",    "Pyrrhenia",
    "Viet Cong", "Ravenholm",  "Silverkeep", "Thornwall",  "Umberland",   "Varnesse",
    "Wyrmsdale", "Ysmerra",    "Zephyrine",  "Ashcombe",   "Blackmoor",   "Coldharbour",
    "Duskwater", "Emberlyn",   "Foxhollow",  "Greywater",  "Highcrest",   "Ivywood",
    "Jadeport",  "Kingsreach", "Lowmarsh",   "Moonfield",  "Netherby",    "Oldcastle",
    "Pinecrest", "Quarrydale", "Redmarsh",   "Stonebridge"};

}  // namespace

std::string KitNationName(int nation) {
  if (nation < 1 || nation > 99) return "Unused";
  return kNames[static_cast<std::size_t>(nation)];
}
