#include "setup_app/session/entry_stamps.h"

#include <array>
#include <string_view>

#include "platform/runtime/debug.h"
#include "platform/runtime/time_stamp.h"

namespace orvo {
namespace {

// What the benchmark looks for: "setup entry: fonts opened 1234567".
constexpr std::array<std::string_view, 7> kStageNames = {
    "begun",        "boot options read", "fonts opened",      "screen opened",
    "forms parsed", "pages built",       "first frame drawn",
};
static_assert(kStageNames.size() == static_cast<size_t>(EntryStage::kFirstFrame) + 1);

}  // namespace

void StampEntry(EntryStage stage) {
  DebugPrint("setup entry: %a %ld\n", kStageNames[static_cast<size_t>(stage)],
             ReadTimeStampCounter());
}

}  // namespace orvo
