// The Weapons page (one of the 249 weapons of the loaded OOB) and the Info page (its title).
#pragma once

#include <vector>

#include "oob/oob_file.hpp"
#include "uniteditor/page_state.hpp"

const std::vector<NumberField<TOobWeapon>>& WeaponNumberFields();

void ShowWeapon(PageState& page);
// Stores the page into weapon gCurWeapon, then ShowWeapon. An unreadable number stores nothing
// and shows the conversion error; false then.
bool SaveWeapon(PageState& page);
void ClearWeaponPage(PageState& page);
// The class label after a change of the class edit.
void WeaponEditChanged(PageState& page, const std::string& control);

void ShowInfo(PageState& page);
void SaveInfo(PageState& page);
