// The pick list shared by every "..." button: the codes of one kind with their names, and what
// each pick button does with the code chosen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "uniteditor/page_state.hpp"

// Kinds: 0 unit, 1 formation, 2 movement class, 3 formation type, 4 nationality, 5 unit class,
// 6 unit weapon, 7 weapon class, 8 purchase page.
std::string PickListCaption(int kind);
std::vector<std::string> PickListRows(int kind);
inline constexpr const char* kInvalidChoice = "XX INVALID CHOICE XX";
// StorePickedRow: the code of the chosen row; 0 for a row marked invalid; -2 for a cancel.
int PickedCode(int kind, int row, bool cancelled);

// A pick button's result put onto its page (negative results change nothing). `rightButton`
// tells a formation slot's button was pressed with the right mouse button.
void ApplyPick(PageState& page, const std::string& button, int result, bool rightButton = false);
// The kind a pick button asks for; -1 when the button offers no list (the right button of a
// slot whose formation type takes no sub-formations).
int PickKindOf(const std::string& button, bool rightButton);

// A pick button pressed: asks `pick` for a code of the button's kind and puts it on the page.
// On formation 1 the type button offers no list: formation 1 is always the Bn HQ (type 5).
void RunPickButton(PageState& page, const std::string& button, bool rightButton,
                   const std::function<int(int kind)>& pick);
