// The Units page: one unit type of the loaded OOB shown in its edits, the colour hints of its
// change handlers, the weapon check and the store.
#pragma once

#include <vector>

#include "oob/oob_file.hpp"
#include "uniteditor/page_state.hpp"

// The page's number edits in the order the store takes them.
const std::vector<NumberField<TOobUnit>>& UnitNumberFields();

// Unit class sets the page and the checks use.
bool IsAirClass(int unitClass);
bool IsIconlessClass(int unitClass);

// ShowUnit: the page from gOobData unit gCurUnit, with every change handler run.
void ShowUnit(PageState& page);
// SaveUnit: every field from the page into unit gCurUnit, then the class corrections and
// ShowUnit. An unreadable number stores nothing and shows the conversion error; false then.
bool SaveUnit(PageState& page);
// CheckUnitWeapons: the four weapon slots checked in order, each reporting its own message.
bool CheckUnitWeapons(const PageState& page);
// ClearUnitPage: the empty-unit defaults.
void ClearUnitPage(PageState& page);

// Change handlers: the rule of `control` run on the page (the Qt form calls this after each
// change of an edit; ShowUnit runs them all).
void UnitEditChanged(PageState& page, const std::string& control);

// The name of weapon slot `number` of the loaded OOB, empty for 0 and numbers outside 1..249.
std::string WeaponNameOf(int number);
