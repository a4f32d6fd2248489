#include "scenutil/scenario_slots.hpp"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "game/data/save_container.hpp"
#include "game/forces/battle_preparation.hpp"
#include "platform/files/files.hpp"

namespace scenutil {

namespace {

constexpr std::size_t kCommentBytes = 200;

bool SlotInRange(int slot) {
  return slot >= 0 && slot < kSlotCount;
}

bool RemoveIfPresent(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  return std::filesystem::remove(path, error) && !error;
}

bool CopyOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
}

}  // namespace

std::filesystem::path SlotFile(int slot, std::string_view extension) {
  if (!SlotInRange(slot)) return {};
  char name[32];
  std::snprintf(name, sizeof name, "scenarios/vtscn%3.3d", slot);
  return files::Resolve(std::string(name) + std::string(extension));
}

std::string ReadSlotComment(int slot) {
  const std::filesystem::path path = SlotFile(slot, ".cmt");
  if (path.empty()) return {};
  const files::ReadResult read = files::ReadWholeFile(path, 1 << 20);
  if (!read.ok() || read.bytes.empty()) return {};
  std::string text;
  for (std::size_t i = 0; i < read.bytes.size() && i < kCommentBytes && read.bytes[i] != 0; ++i)
    text.push_back(static_cast<char>(read.bytes[i]));
  // The name ends at the first line break found from the second character on.
  const std::size_t cut = text.size() > 1 ? text.find_first_of("\r\n", 1) : std::string::npos;
  if (cut != std::string::npos) text.resize(cut);
  return text;
}

std::string SlotListName(int slot) {
  std::string name = ReadSlotComment(slot);
  if (name.empty()) name = std::to_string(slot) + std::string(kUnusedSuffix);
  return name;
}

bool WriteSlotComment(int slot, std::string_view text) {
  const std::filesystem::path path = SlotFile(slot, ".cmt");
  if (path.empty()) return false;
  char buffer[kCommentBytes] = {};
  std::memcpy(buffer, text.data(), std::min(text.size(), kCommentBytes - 1));
  return files::WriteFileAtomic(path, buffer, kCommentBytes).ok;
}

bool LoadScenarioSlot(int slot) {
  if (!SlotInRange(slot)) return false;
  if (!LoadGameFile(kSaveScenario, static_cast<std::int16_t>(slot), 0, nullptr)) return false;
  PrepareUnitsForBattle();
  return true;
}

bool IsSlotUsed(int slot) {
  const std::filesystem::path path = SlotFile(slot, ".dat");
  return !path.empty() && files::FileExists(path);
}

bool DeleteScenarioSlotFiles(int slot) {
  if (!SlotInRange(slot)) return false;
  std::error_code error;
  if (!std::filesystem::remove(SlotFile(slot, ".dat"), error) || error) return false;
  RemoveIfPresent(SlotFile(slot, ".cmt"));
  RemoveIfPresent(SlotFile(slot, ".TXT"));
  return true;
}

bool MoveScenarioSlotFiles(int source, int target) {
  // Checked before anything moves: a slot moved onto itself would be deleted first.
  if (!SlotInRange(source) || !SlotInRange(target) || source == target) return false;
  if (!IsSlotUsed(source)) return false;
  if (IsSlotUsed(target) && !DeleteScenarioSlotFiles(target)) return false;
  // A target left with a comment or text but no scenario would give the moved files stale mates.
  RemoveIfPresent(SlotFile(target, ".cmt"));
  RemoveIfPresent(SlotFile(target, ".TXT"));
  if (!MoveOver(SlotFile(source, ".dat"), SlotFile(target, ".dat"))) return false;
  const std::filesystem::path comment = SlotFile(source, ".cmt");
  if (files::FileExists(comment) && !MoveOver(comment, SlotFile(target, ".cmt"))) return false;
  const std::filesystem::path text = SlotFile(source, ".TXT");
  if (files::FileExists(text) && !MoveOver(text, SlotFile(target, ".TXT"))) return false;
  return true;
}

bool CopyScenarioSlotFiles(int source, int target) {
  // A file copied onto itself would be emptied.
  if (!SlotInRange(source) || !SlotInRange(target) || source == target) return false;
  if (!IsSlotUsed(source)) return false;
  if (!CopyOver(SlotFile(source, ".dat"), SlotFile(target, ".dat"))) return false;
  const std::filesystem::path comment = SlotFile(source, ".cmt");
  if (files::FileExists(comment) && !CopyOver(comment, SlotFile(target, ".cmt"))) return false;
  const std::filesystem::path text = SlotFile(source, ".TXT");
  if (files::FileExists(text) && !CopyOver(text, SlotFile(target, ".TXT"))) return false;
  return true;
}

}  // namespace scenutil
