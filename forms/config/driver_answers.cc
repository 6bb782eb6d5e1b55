#include "forms/config/driver_answers.h"

#include <map>

#include "core/variables/variable_cache.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct DriverAnswer {
  std::vector<uint8_t> value;
  std::vector<bool> given;
};

ModuleState<std::map<VariableIndex, DriverAnswer>> g_answers;
ModuleState<bool> g_dropped_edits;

const DriverAnswer* FindAnswer(VariableIndex index, ByteView value) {
  const auto found = g_answers->find(index);
  // One of another size was of a variable that the list has since lost.
  if (found == g_answers->end() || found->second.value.size() != value.size()) return nullptr;
  return &found->second;
}

}  // namespace

void NoteDriverAnswer(VariableIndex index, ByteView value, std::vector<bool> given) {
  (*g_answers)[index] = {{value.begin(), value.end()}, std::move(given)};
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
