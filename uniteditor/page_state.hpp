// What a page of the editor shows: the text of each control and the colour of those that carry
// one, keyed by the control's name. The page logic fills and reads these; the Qt forms copy them
// to and from their widgets of the same name, so every rule of a page is tested without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PageState {
  std::map<std::string, std::string> text;
  // Colour names of the controls that show one ("navy", "red", "blue", "maroon", "fuchsia");
  // a control without an entry takes its normal colour.
  std::map<std::string, std::string> colour;
  std::map<std::string, bool> visible;  // controls shown or hidden by the page's rules
  std::map<std::string, bool> enabled;  // controls enabled or disabled by the page's rules

  const std::string& Text(const std::string& control) const;
  void SetText(const std::string& control, std::string value);
  void SetColour(const std::string& control, std::string_view colour);
};

// One numeric edit of a page and the record field it stores into.
template <typename Record>
struct NumberField {
  const char* control;
  std::int32_t minimum;
  std::int32_t maximum;
  int maxChars;
  std::function<int(const Record&)> get;
  std::function<void(Record&, int)> set;
};

// The page's number edits read through ClampNumberText. Either every edit is readable and the
// clamped values come back in table order, or nothing does and `error` holds the conversion
// message of the first unreadable edit.
template <typename Record>
std::optional<std::vector<int>> ReadNumberFields(const std::vector<NumberField<Record>>& fields,
                                                 const PageState& page, std::string* error);

// The value of an edit as the change handlers read it: the text trimmed and read as an integer;
// nothing when it is not one.
std::optional<int> ReadEditNumber(std::string_view text);

// "%3.3d" of a slot.
std::string ThreeDigits(int value);
// Two digits with a leading zero below 10, plain from 10 on.
std::string TwoDigits(int value);

// Shows an error box with the application's caption, the way an error left to the application
// is reported.
void ShowApplicationError(const std::string& text);
inline constexpr std::string_view kApplicationTitle = "Varnokk - WinQor V 1";
