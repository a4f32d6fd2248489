/*
 * Moves one formation between gOobData and the text of the Formations page, and judges its ten
 * member slots. A member code is 0 for empty, 1 to 999 for a unit, and 1000 plus the number for a
 * formation. The edited type sits in gCurFormationType, and UpdateFormationKind derives from it
 * the two flags that the slot display and the nesting check read, so it has to run before them.
 * Edits stay on the page until SaveFormation writes them to the record and shows the result again.
 */
#include "uniteditor/formation_page.hpp"

#include <algorithm>

#include "oob/oob_tables.hpp"
#include "platform/msgbox/message_box.hpp"
#include "uniteditor/editor_state.hpp"

bool gAllowsSubFormations = false;
bool gSectionsOnly = false;

namespace {

using F = NumberField<TOobFormation>;
using T = TOobFormation;
bool gShowingFormation = false;

// Ties an edit control to a byte of the record through a member pointer that both lambdas capture.
// The setter narrows without a check of its own, so the limits given here have to lie within 0 to
// 255.
F Byte(const char* control, int minimum, int maximum, int chars, std::uint8_t T::*member) {
  return F{control,
           minimum,
           maximum,
           chars,
           [member](const T& f) { return int(f.*member); },
           [member](T& f, int v) { f.*member = static_cast<std::uint8_t>(v); }};
}
F Signed(const char* control, std::int8_t T::*member) {
  return F{control,
           -25,
           25,
           3,
           [member](const T& f) { return int(f.*member); },
           [member](T& f, int v) { f.*member = static_cast<std::int8_t>(v); }};
}

std::vector<F> BuildFields() {
  std::vector<F> f = {
      Byte("FormNationEdit", 0, 255, 2, &T::country),
      Byte("FormAvailEdit", 0, 125, 3, &T::fromYear),
      Byte("FormMonthAvailEdit", 1, 12, 0, &T::fromMonth),
      Byte("FormUntilEdit", 0, 125, 3, &T::toYear),
      Byte("FormMonthUnAvailEdit", 1, 12, 0, &T::toMonth),
      Byte("FormPageEdit", 0, 255, 2, &T::buyPage),
      Byte("FormTypeEdit", 0, 255, 2, &T::formType),
      Signed("FormExpModEdit", &T::expMod),
      Signed("FormMoraleModEdit", &T::morMod),
  };
  // FormSlotEdit returns a temporary string, so the names are kept in static storage and the
  // c_str() pointers handed to the fields stay valid.
  static std::array<std::string, 10> slots;
  for (std::size_t j = 0; j < 10; ++j) {
    slots[j] = FormSlotEdit(static_cast<int>(j) + 1);
    // The upper limit 1999 is formation 999 in member code.
    f.push_back({slots[j].c_str(), 0, 1999, 4, [j](const T& t) { return int(t.members[j]); },
                 [j](T& t, int v) { t.members[j] = static_cast<std::uint16_t>(v); }});
  }
  return f;
}

TOobFormation& CurrentFormation() {
  // The clamp keeps slot 0 and anything past the table out of reach, whatever gCurFormation holds.
  return gOobData.formations[std::clamp<std::size_t>(gCurFormation, 1, 999)];
}

// Callers pass a member code less 1000, so code 1000 asks for formation 0 and gets null. Each
// caller has to handle that.
const TOobFormation* FormationAt(int number) {
  if (number < 1 || number > 999) return nullptr;
  return &gOobData.formations[static_cast<std::size_t>(number)];
}
const TOobUnit* UnitAt(int number) {
  if (number < 1 || number > 999) return nullptr;
  return &gOobData.units[static_cast<std::size_t>(number)];
}

// An edit read the way the slot rules read it: empty or unreadable gives "0".
int NormaliseEdit(PageState& page, const std::string& control) {
  std::optional<int> v = ReadEditNumber(page.Text(control));
  if (!v) page.SetText(control, "0");
  return v.value_or(0);
}

}  // namespace

const std::vector<NumberField<TOobFormation>>& FormationNumberFields() {
  static const std::vector<F> fields = BuildFields();
  return fields;
}

std::string FormSlotEdit(int n) {
  return "FormSlot" + std::to_string(n) + "Edit";
}
std::string FormSlotNameLabel(int n) {
  // The small "s" keeps this label apart from the "FormSlot" prefix that FormationEditChanged
  // looks for.
  return "Formslot" + std::to_string(n) + "Label";
}
std::string FormSlotDateLabel(int n) {
  return "Form" + TwoDigits(n) + "DateLabel";
}
std::string FormSlotTypeLabel(int n) {
  return "Form" + TwoDigits(n) + "TypeLabel";
}

// Counts the filled slots of a sub-formation one level deep: code 12 gives 1, code 1012 gives 5 if
// formation 12 has five filled slots, and code 1000 gives 0. A formation nested inside that one
// counts as a single entry.
int Totalise(int member) {
  if (member <= 0) return 0;
  if (member <= 999) return 1;
  const TOobFormation* f = FormationAt(member - 1000);
  if (f == nullptr) return 0;
  return static_cast<int>(
      std::count_if(f->members.begin(), f->members.end(), [](std::uint16_t m) { return m != 0; }));
}

int MemberCrew(int member) {
  if (member <= 0) return 0;
  // UnitAt cannot return null here, because the code is already known to lie in 1 to 999.
  if (member <= 999) return UnitAt(member)->crew;
  const TOobFormation* f = FormationAt(member - 1000);
  if (f == nullptr) return 0;
  int crew = 0;
  for (std::uint16_t m : f->members) {
    // Only direct units add their crew; formation codes inside the sub-formation are passed over,
    // so there is no recursion and a circular reference cannot loop.
    if (m >= 1 && m <= 999) crew += UnitAt(m)->crew;
  }
  return crew;
}

// Works from gCurFormationType, not from the stored record, so a type that has been typed but not
// saved already governs the slots.
void UpdateFormationKind(PageState& page) {
  const int t = gCurFormationType;
  gAllowsSubFormations = t == 2 || t == 3 || t == 5;
  gSectionsOnly = t == 3;
  std::string& label = page.text["LabelCo"];
  if (!gAllowsSubFormations) {
    label = "Platoon type formation (may only contain units)";
  } else if (t == 3) {
    label = "Combat Group (is allowed sub-formations of sections only)";
  } else if (gCurFormation == 1) {
    label = "First Formation (Battle Group HQ) - allowed sub-formations BUT NOT RECOMMENDED!";
  } else {
    label = "Company type formation (is allowed sub-formations of platoons or sections)";
  }
}

// Judges the text of the edit, not the stored member, so the labels follow unsaved input. The
// flags from UpdateFormationKind must be current when it is called.
void ShowSlotInfo(PageState& page, int n) {
  const std::string edit = FormSlotEdit(n);
  const std::string name = FormSlotNameLabel(n);
  const std::string date = FormSlotDateLabel(n);
  const std::string type = FormSlotTypeLabel(n);
  std::optional<int> read = ReadEditNumber(page.Text(edit));
  if (!read) page.text[edit] = "0";
  const int v = read.value_or(0);
  page.SetColour(type, "");
  page.SetColour(date, "");
  if (v == 0) {
    page.text[name] = "";
    page.text[type] = "";
    page.text[date] = "";
    return;
  }
  // The first slot has to hold a unit under every formation type, so this rule comes before the
  // type flags are looked at. Its error goes into the date label.
  if (n == 1) {
    if (v > 999) {
      page.text[name] = "";
      page.text[type] = "";
      page.text[date] = "ERROR - form in slot 1!";
      page.SetColour(date, "maroon");
    } else {
      const TOobUnit* u = UnitAt(v);
      page.text[name] = u != nullptr ? u->name : "";
      page.SetColour(name, "navy");
      page.text[type] = "unit";
      page.text[date] = "";
    }
    return;
  }
  page.SetColour(type, "navy");
  if (v <= 999) {
    const TOobUnit* u = UnitAt(v);
    page.text[name] = u != nullptr ? u->name : "";
    page.text[type] = "unit";
    page.text[date] = "";
    return;
  }
  const TOobFormation* f = FormationAt(v - 1000);
  page.text[name] = f != nullptr ? TrimOobName(f->name) : "";
  // Replaces whatever stands in the type label and blanks the dates, so it can be called after the
  // type name has been written.
  auto error = [&](const char* text) {
    page.text[type] = text;
    page.SetColour(type, "maroon");
    page.text[date] = "";
  };
  if (!gAllowsSubFormations) {
    error("ERROR - form in plt!");
    return;
  }
  // Code 1000 has no formation behind it and counts as type 0, which raises no error below and
  // leaves the date empty.
  const int memberType = f != nullptr ? f->formType : 0;
  page.text[type] = GetFormationTypeName(static_cast<std::uint8_t>(memberType));
  if (memberType == 2 || memberType == 3 || memberType == 5) {
    error("ERROR - Co in a Co!");
  } else if (memberType != 0 && gSectionsOnly) {
    // Type 0 is the section, the one kind of sub-formation a combat group accepts.
    error("ERROR - Not a section!");
  } else if (f != nullptr) {
    page.text[date] = std::to_string(f->fromMonth) + "/" + std::to_string(f->fromYear) + " to " +
                      std::to_string(f->toMonth) + "/" + std::to_string(f->toYear);
  } else {
    page.text[date] = "";
  }
}

void ShowFormation(PageState& page) {
  // While this is set, FormationEditChanged ignores changes of the type edit, so filling the page
  // does not start the user-edit handling.
  gShowingFormation = true;
  TOobFormation& f = CurrentFormation();
  page.text["FormTypeEdit"] = std::to_string(f.formType);
  page.text["FormTypeLabel"] = GetFormationTypeName(f.formType);
  gCurFormationType = f.formType;
  // This corrects the record itself, not just the page, and must come before UpdateFormationKind
  // so that the flags are worked out from type 2.
  if (gCurFormation != 1 && f.formType == 5) {
    f.formType = 2;
    gCurFormationType = 2;
    page.text["FormTypeEdit"] = "2";
    page.text["FormTypeLabel"] = GetFormationTypeName(2);
    msgbox::Show(msgbox::Kind::kError, kApplicationTitle,
                 "Only the first formation can be the Bn HQ!\r\n\r\nThis formation code reset to " +
                     page.text["FormTypeLabel"]);
  }
  UpdateFormationKind(page);
  page.text["FormNamelabel"] = "Formation " + ThreeDigits(gCurFormation);
  page.text["FormNameEdit"] = TrimOobName(f.name);
  // The slot edits are filled here too, and ShowSlotInfo reads them back in the loop below.
  for (const F& field : FormationNumberFields()) {
    page.text[field.control] = std::to_string(field.get(f));
  }
  FormationEditChanged(page, "FormNationEdit");
  page.text["FormNationLabel"] = GetIniNationName(f.country);
  page.text["FormCatLabel"] = GetBuyPageName(f.buyPage);
  int total = 0;
  int crew = 0;
  for (int n = 1; n <= 10; ++n) {
    ShowSlotInfo(page, n);
    const int m = f.members[static_cast<std::size_t>(n - 1)];
    // In slot 1 only a unit code counts. Members 5, 6 and 1020, where formation 20 has four filled
    // slots, give 1 + 1 + 4 = 6.
    if (n == 1) {
      total += m >= 1 && m <= 999 ? 1 : 0;
    } else {
      total += Totalise(m);
    }
    crew += MemberCrew(m);
  }
  page.text["TotalCount"] = std::to_string(total);
  page.text["LabelTotalCrew"] = std::to_string(crew);
  gShowingFormation = false;
}

void FormTypeEditExit(PageState& page) {
  // The old type is kept so that the ten slots are judged again only when the type really changed.
  // The record's own type is untouched until SaveFormation.
  const int before = gCurFormationType;
  const int t = NormaliseEdit(page, "FormTypeEdit");
  gCurFormationType = t;
  page.text["FormTypeEdit"] = std::to_string(t);
  page.text["FormTypeLabel"] =
      GetFormationTypeName(static_cast<std::uint8_t>(std::clamp(t, 0, 255)));
  UpdateFormationKind(page);
  if (t != before) {
    for (int n = 1; n <= 10; ++n) ShowSlotInfo(page, n);
  }
}

void FormationEditChanged(PageState& page, const std::string& control) {
  if (control == "FormTypeEdit") {
    if (!gShowingFormation) FormTypeEditExit(page);
  } else if (control == "FormNationEdit") {
    const int n = NormaliseEdit(page, control);
    const bool own = n == gLoadedNation;
    page.SetColour("FormNationLabel", own ? "navy" : "maroon");
    page.SetColour(control, own ? "" : "maroon");
  } else if (control == "FormPageEdit") {
    // A negative page number leaves the edit and its label alone. One above 255 stays in the edit
    // while the label shows the name for 255.
    const int p = ReadEditNumber(page.Text(control)).value_or(0);
    if (p >= 0) {
      page.text[control] = std::to_string(p);
      page.text["FormCatLabel"] = GetBuyPageName(static_cast<std::uint8_t>(std::min(p, 255)));
    }
  } else if (control.rfind("FormSlot", 0) == 0) {
    for (int n = 1; n <= 10; ++n) {
      if (control == FormSlotEdit(n)) ShowSlotInfo(page, n);
    }
  }
}

void FormSlot1KeyUp(PageState& page) {
  std::optional<std::string> kept = ClampNumberText(0, 999, page.Text(FormSlotEdit(1)));
  if (kept) page.text[FormSlotEdit(1)] = *kept;
  ShowSlotInfo(page, 1);
}

bool CheckFormationNesting(PageState& page) {
  // Reads the type edit first, so the flags used below match what is on the page even if no change
  // handler has run for it.
  FormTypeEditExit(page);
  // A formation in slot 1 ends the check at once, while errors in slots 2 to 10 are gathered into
  // one message box.
  if (NormaliseEdit(page, FormSlotEdit(1)) > 999) {
    msgbox::Show(msgbox::Kind::kError, kApplicationTitle,
                 "The item in slot 1 must be a UNIT and not a FORMATION");
    return false;
  }
  std::string lines;
  for (int n = 2; n <= 10; ++n) {
    const int v = NormaliseEdit(page, FormSlotEdit(n));
    if (v <= 999) continue;
    const TOobFormation* f = FormationAt(v - 1000);
    const int memberType = f != nullptr ? f->formType : 0;
    const std::string slot = std::to_string(n);
    if (!gAllowsSubFormations) {
      lines += "The item in slot " + slot + " is not a UNIT\r\n";
    } else if (gSectionsOnly) {
      // The section rule is stricter than the company rule below, so it has to be tested first: a
      // platoon passes there but not here.
      if (memberType != 0) lines += "The formation in slot " + slot + " is not a SECTION\r\n";
    } else if (memberType == 2 || memberType == 3 || memberType == 5) {
      lines += "The Formation In slot " + slot + " cannot be a COMPANY\r\n";
    }
  }
  if (!lines.empty()) {
    msgbox::Show(msgbox::Kind::kError, kApplicationTitle,
                 "Error(s) in formation data\r\n\r\n" + lines);
    return false;
  }
  return true;
}

bool SaveFormation(PageState& page) {
  std::string error;
  // All numbers are read before the first is stored, so an unreadable one cannot leave the record
  // half changed.
  std::optional<std::vector<int>> values = ReadNumberFields(FormationNumberFields(), page, &error);
  if (!values) {
    ShowApplicationError(error);
    return false;
  }
  TOobFormation& f = CurrentFormation();
  f.name = TrimOobName(page.Text("FormNameEdit")).substr(0, 15);
  const std::vector<F>& fields = FormationNumberFields();
  // The values are in the order of the field list, so both must come from the same
  // FormationNumberFields.
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].set(f, (*values)[i]);
  // Showing the stored record again also applies the rule that only formation 1 may have type 5.
  ShowFormation(page);
  return true;
}

// Empties the page only; the formation in gOobData keeps its content until SaveFormation is
// called.
void ClearFormationPage(PageState& page) {
  page.text["FormNamelabel"] = "Formation " + ThreeDigits(gCurFormation);
  page.text["FormNameEdit"] = "";
  for (const F& field : FormationNumberFields()) page.text[field.control] = "";
  for (const char* label : {"FormNationLabel", "FormCatLabel", "FormTypeLabel", "LabelCo"}) {
    page.text[label] = "";
  }
  // The change handlers turn the emptied number edits into "0" on the way.
  for (const char* edit : {"FormNationEdit", "FormPageEdit", "FormTypeEdit"}) {
    page.SetText(edit, "0");
  }
  // With the type now 0 this fills LabelCo and the type label again, so it has to follow the loop
  // that blanks them.
  FormTypeEditExit(page);
  FormationEditChanged(page, "FormNationEdit");
  for (int n = 1; n <= 10; ++n) {
    page.SetText(FormSlotEdit(n), "0");
    ShowSlotInfo(page, n);
  }
  page.SetText("TotalCount", "0");
}
