#include "netupdate/files/update_index.h"

#include <algorithm>

#include "core/strings/text_tools.h"
#include "netupdate/ascii.h"
#include "netupdate/http/http_message.h"
#include "platform/runtime/debug.h"

namespace orvo {
namespace {

constexpr size_t kMaxEntries = 20;
constexpr size_t kMaxDownloadPathLength = 99;
constexpr uint64_t kVersionWithoutEntries = 315;
constexpr uint64_t kFirstYear = 2000;

// Far above any path that can be downloaded; it keeps the server from choosing what we allocate.
constexpr size_t kMaxValueLength = 1024;

constexpr std::string_view kVersionTag = "<version>";
constexpr std::string_view kDateTag = "<release-date>";
constexpr std::string_view kPathTag = "<path>";

// Moves on to just behind the tag.
bool SkipPast(std::string_view& text, std::string_view tag) {
  const size_t position = text.find(tag);
  if (position == std::string_view::npos) {
    DebugPrint("can't find %a\n", tag);
    return false;
  }
  text.remove_prefix(position + tag.size());
  return true;
}

std::string_view ValueAt(std::string_view text) {
  return Trimmed(TakeUntil(text, '\n')).substr(0, kMaxValueLength);
}

uint64_t LeadingNumber(std::string_view text) {
  text = Trimmed(text);
  return TakeDecimal(text).value_or(0);
}

// A part that is missing reads as zero: nothing is decided by the date.
void ParseReleaseDate(std::string_view value, UpdateIndexEntry& entry) {
  entry.day = LeadingNumber(TakeUntil(value, '/'));
  entry.month = LeadingNumber(TakeUntil(value, '/'));
  entry.year = static_cast<uint8_t>(LeadingNumber(value) - kFirstYear);
  DebugPrint("Day=%d    Month=%d    Year=%d\n", entry.day, entry.month, entry.year);
}

void SplitPathAtLastSeparator(std::string_view path, char separator, UpdateIndexEntry& entry) {
  const size_t last = path.rfind(separator);
  entry.ROMPath = AsciiToUnicodeString(path.substr(0, last));
  entry.Name = AsciiToUnicodeString(path.substr(last + 1));
}

bool GetPath(std::string_view value, UpdateIndexEntry& entry) {
  size_t start = value.find('\\');
  if (start == std::string_view::npos) start = value.find('/');
  if (start == std::string_view::npos) {
    DebugPrint("GetPath: can't find symbol\n");
    return false;
  }
  SplitPathAtLastSeparator(value.substr(start), value[start], entry);
  DebugPrint("Rom path is %s\nRom name is %s\n", entry.ROMPath, entry.Name);
  return !entry.Name.empty();
}

// `text` runs from behind a version tag up to the next.
std::optional<UpdateIndexEntry> ParseEntry(std::string_view text) {
  UpdateIndexEntry entry = {.Version = LeadingNumber(ValueAt(text))};
  DebugPrint("Version=%04d\n", entry.Version);
  if (!SkipPast(text, kDateTag)) return std::nullopt;
  ParseReleaseDate(ValueAt(text), entry);
  if (!SkipPast(text, kPathTag) || !GetPath(ValueAt(text), entry)) return std::nullopt;
  return entry;
}

void AddEntry(UpdateIndex& index, const UpdateIndexEntry& entry) {
  index.entries.push_back(entry);
  UpdateIndexEntry& newest = index.entries.front();
  if (entry.Version <= newest.Version) return;
  DebugPrint("Now version is :%04d\n", entry.Version);
  newest.Version = entry.Version;
  newest.ROMPath = entry.ROMPath;
  newest.Name = entry.Name;
}

}  // namespace

UpdateIndexEntry UpdateIndex::summary() const {
  return entries.empty() ? UpdateIndexEntry{.Version = kVersionWithoutEntries} : entries.front();
}

UpdateIndex AnalyzeIdx(std::string_view text) {
  DebugPrint("AnalyzeIdx\n");
  UpdateIndex index;
  for (size_t i = 0; i < kMaxEntries && SkipPast(text, kVersionTag); ++i) {
    const std::optional<UpdateIndexEntry> entry =
        ParseEntry(text.substr(0, text.find(kVersionTag)));
    if (entry) AddEntry(index, *entry);
  }
  return index;
}

std::optional<std::string> DownloadPathOf(const UpdateIndexEntry& entry) {
  std::string path = UnicodeToAsciiString(entry.ROMPath + u"/" + entry.Name);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() > kMaxDownloadPathLength || !IsRequestWord(path)) return std::nullopt;
  return path;
}

}  // namespace orvo
