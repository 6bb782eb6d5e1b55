/*
 * Turns the list of changes into a time-stamped log, keeps it in a UEFI variable and reads it
 * back. WriteChangeLog ends each line with a zero unit, and ParseChangeLog splits at those zeros.
 * Writing stops at what the store accepts; reading has its own limits on the count and length of
 * lines.
 */
#include "setup_app/changes/change_log.h"

#include "core/strings/format.h"
#include "platform/uefi/system_table.h"
#include "setup_app/changes/change_list.h"

namespace orvo {
namespace {

// Each line becomes a widget.
constexpr size_t kMostLines = 1000;

// For the name and whatever else a store counts to a variable's size.
constexpr uint64_t kVariableOverhead = 128;
constexpr uint64_t kSizeThatEveryStoreTakes = 1024;

uint64_t LargestLog() {
  uint64_t store = 0;
  uint64_t remaining = 0;
  uint64_t largest = 0;
  if (Failed(Runtime().QueryVariableInfo(kStoredRuntime, &store, &remaining, &largest))) {
    largest = kSizeThatEveryStoreTakes;
  }
  // The min keeps the unsigned difference from wrapping: a largest size of 100 gives 0, and then
  // no line fits.
  return largest - std::min(largest, kVariableOverhead);
}

}  // namespace

std::vector<std::u16string> ChangeLogText(std::vector<std::u16string> changes) {
  if (changes.empty()) return changes;
  EFI_TIME now = {};
  Runtime().GetTime(&now, nullptr);
  changes.insert(changes.begin(),
                 FormatWideUnbounded(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.Year, now.Month,
                                     now.Day, now.Hour, now.Minute, now.Second));
  return changes;
}

EFI_STATUS WriteChangeLog(std::span<const std::u16string> log) {
  const uint64_t room = LargestLog() / sizeof(char16_t);
  std::u16string text;
  for (const std::u16string& line : log) {
    // Reaching the room is already too much, as the terminator needs a unit: with room for 10 and
    // 4 stored, a line of 5 fits and one of 6 does not.
    if (text.size() + line.size() >= room) break;
    text.append(line).push_back(0);
  }
  if (text.empty()) return EFI_SUCCESS;
  return WriteVariable(kChangeLogVariable, kStoredRuntime, ElementBytes(text));
}

std::vector<std::u16string> ParseChangeLog(ByteView stored) {
  std::vector<std::u16string> lines;
  std::u16string line;
  ByteReader in(stored);
  // A line is kept when its zero is met, so a last line without one is dropped.
  for (char16_t unit = in.U16(); in.ok() && lines.size() < kMostLines; unit = in.U16()) {
    if (unit == 0 && !line.empty()) lines.push_back(std::exchange(line, {}));
    if (unit >= u' ' && line.size() < kLongestChangeLine) line += unit;
  }
  return lines;
}

std::vector<std::u16string> ReadChangeLog() {
  return ParseChangeLog(ReadVariableAlloc(kChangeLogVariable).view());
}

}  // namespace orvo
