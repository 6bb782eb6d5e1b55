#include "forms/config/driver_answers.h"

#include <optional>

#include "core/variables/variable_cache.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct DriverAnswer {
  std::vector<uint8_t> value;
  std::vector<bool> given;
};

// By variable index; a variable that was never read whole has none.
ModuleState<std::vector<std::optional<DriverAnswer>>> g_answers;
ModuleState<bool> g_dropped_edits;

const DriverAnswer* FindAnswer(VariableIndex index, ByteView value) {
  const std::vector<std::optional<DriverAnswer>>& answers = *g_answers;
  // One of another size was of a variable that the list has since lost.
  if (index >= answers.size() || !answers[index] || answers[index]->value.size() != value.size())
    return nullptr;
  return &*answers[index];
}

}  // namespace

void NoteDriverAnswer(VariableIndex index, ByteView value, std::vector<bool> given) {
  std::vector<std::optional<DriverAnswer>>& answers = *g_answers;
  if (index >= answers.size()) answers.resize(index + 1);
  answers[index] = DriverAnswer{{value.begin(), value.end()}, std::move(given)};
}

std::vector<ByteRange> RangesToRoute(VariableIndex index, ByteView value) {
  const DriverAnswer* answer = FindAnswer(index, value);
  if (answer == nullptr) return {{0, value.size()}};
  std::vector<ByteRange> ranges;
  for (size_t i = 0; i < value.size(); ++i) {
    if (!answer->given[i] && answer->value[i] == value[i]) continue;
    if (ranges.empty() || ranges.back().offset + ranges.back().width != i) ranges.push_back({i, 0});
    ++ranges.back().width;
  }
  return ranges;
}

bool HoldsEdits(VariableIndex index, ByteView value) {
  if (const DriverAnswer* answer = FindAnswer(index, value))
    return !SameBytes(answer->value, value);
  const VariableCache& defaults = Caches().standard_defaults;
  std::vector<uint8_t> stand_in(value.size());
  if (index < defaults.size()) CopyBytes(stand_in, defaults[index].view());
  return !SameBytes(stand_in, value);
}

void NoteDroppedEdits() { *g_dropped_edits = true; }

bool TakeDroppedEdits() { return std::exchange(*g_dropped_edits, false); }

}  // namespace orvo
