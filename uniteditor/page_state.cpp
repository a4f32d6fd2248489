/*
 * Keeps the texts and colours of a page's controls by name, and converts between edit text and
 * numbers. Storing a page goes through ReadNumberFields, which clamps the values and hands back an
 * error text. Change handlers use ReadEditNumber, which yields nothing for unreadable text.
 */
#include "uniteditor/page_state.hpp"

#include <charconv>
#include <cstdio>
#include <utility>

#include "oob/oob_tables.hpp"
#include "platform/msgbox/message_box.hpp"
#include "uniteditor/formation_page.hpp"
#include "uniteditor/unit_page.hpp"
#include "uniteditor/weapon_page.hpp"

const std::string& PageState::Text(const std::string& control) const {
  // The result is a reference, so the empty text must outlive the call.
  static const std::string kEmpty;
  auto it = text.find(control);
  return it == text.end() ? kEmpty : it->second;
}

void PageState::SetText(const std::string& control, std::string value) {
  text[control] = std::move(value);
}

void PageState::SetColour(const std::string& control, std::string_view colourName) {
  if (colourName.empty()) {
    colour.erase(control);
  } else {
    colour[control] = std::string(colourName);
  }
}

template <typename Record>
std::optional<std::vector<int>> ReadNumberFields(const std::vector<NumberField<Record>>& fields,
                                                 const PageState& page, std::string* error) {
  std::vector<int> values;
  values.reserve(fields.size());
  for (const NumberField<Record>& f : fields) {
    std::optional<std::string> kept =
        ClampNumberText(f.minimum, f.maximum, page.Text(f.control), error);
    // One unreadable edit drops the values read so far, so a caller stores all the fields or none.
    if (!kept) return std::nullopt;
    values.push_back(std::stoi(*kept));
  }
  return values;
}

// The header only declares the template, so a record type without an instantiation here would fail
// to link.
template std::optional<std::vector<int>> ReadNumberFields(const std::vector<NumberField<TOobUnit>>&,
                                                          const PageState&, std::string*);
template std::optional<std::vector<int>> ReadNumberFields(
    const std::vector<NumberField<TOobWeapon>>&, const PageState&, std::string*);
template std::optional<std::vector<int>> ReadNumberFields(
    const std::vector<NumberField<TOobFormation>>&, const PageState&, std::string*);

std::optional<int> ReadEditNumber(std::string_view text) {
  std::string trimmed = TrimOobName(std::string(text));
  if (trimmed.empty()) return std::nullopt;
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  // from_chars accepts a minus but no plus, so a leading plus is stepped over.
  if (*first == '+') ++first;
  int value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // Leftover characters count as failure too: "12" gives 12, while "12a" or a number too large for
  // int gives nothing.
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

std::string ThreeDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%3.3d", value);
  return text;
}

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

void ShowApplicationError(const std::string& text) {
  msgbox::Show(msgbox::Kind::kError, kApplicationTitle, text);
}
