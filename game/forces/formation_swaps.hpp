// The member swaps of the formation purchase screen: the classes of a resolved formation, a type
// put in for every member of its class, and the price of the members as they stand.
#pragma once

inline constexpr int kMaxListedAlternatives = 23;

struct ResolvedClass {
  int type;  // the first member type of the class
  int cls;
};

// The classes of gResolvedMembers in order of first appearance (at most 60); returns the count.
int ListResolvedClasses(ResolvedClass* out);
// Puts `type` (of the loaded OOB) in for every member of its class.
void SwapResolvedClass(int type);
// The price of one unit of the type for the side with the formation's modifiers, under the
// artillery support in force (75 % direct, 50 % general).
int PriceOfMemberType(int type, int side, int morale_mod, int exp_mod);
// The price of gResolvedMembers for the side with the formation's modifiers, under the artillery
// support in force; saturates at 32767.
int PriceResolvedMembers(int formation, int side);
// The available types (gTypeAvailable) of a class in OOB order, at most 23; returns the count.
int ListAlternativeTypes(int cls, int* out);
