// What a node of a page shows, and what happens when the user works it.
#pragma once

#include <optional>
#include <type_traits>

#include "core/setup_data/records.h"
#include "resources/text.h"
#include "toolkit/widgets/control.h"

namespace orvo {

struct PageNode;

// A function, or a lambda without captures, that takes the node and the event's arguments, the node
// alone, or nothing. It may free the node's page: the node itself outlives the call.
template <typename Result, typename... Arguments>
class ItemHandler {
 public:
  constexpr ItemHandler() = default;
  template <typename Function>
  constexpr ItemHandler(Function function) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_invocable_v<Function>) {
      plain_ = function;
    } else if constexpr (std::is_invocable_v<Function, PageNode&>) {
      with_node_ = function;
    } else {
      with_all_ = function;
    }
  }

  constexpr explicit operator bool() const {
    return plain_ != nullptr || with_node_ != nullptr || with_all_ != nullptr;
  }

  // Without a function the result is empty.
  Result operator()(PageNode& node, Arguments... arguments) const {
    if (plain_ != nullptr) return plain_();
    if (with_node_ != nullptr) return with_node_(node);
    return with_all_ != nullptr ? with_all_(node, arguments...) : Result();
  }

 private:
  Result (*plain_)() = nullptr;
  Result (*with_node_)(PageNode&) = nullptr;
  Result (*with_all_)(PageNode&, Arguments...) = nullptr;
};

// The last column of a page table. All of it is optional.
struct ItemDescriptor {
  // What it shows: the first there is of `get_value`, the record's own value, and `text`.
  std::optional<Text> text;
  ValueKind value_kind = ValueKind::kNone;  // Unless it is the layout type's usual one.
  ItemHandler<DisplayValue> get_value;
  ItemHandler<ValueDescription> describe;  // The options of a list, or the limits of a field.
  ItemHandler<ControlState> get_state;

  size_t argument = 0;  // For the handlers. In a reorder list, the row's id.

  // Pressed, chosen or committed. The value is a row's index, a switch's new state, a field's
  // number or text, or the new order of a reorder list.
  ItemHandler<void, const DisplayValue&> on_activate;
  ItemHandler<void> on_editing;      // A key is about to change a field.
  ItemHandler<void, bool> on_focus;  // Of a button or a row; true when it is gained.
  ItemHandler<void, bool> on_hover;  // Needs property::kReportHover; true on entering.
  ItemHandler<void> on_tick;         // While its page is on top: each second for the page's root,
                                     // and by property::kTimeoutTicks for another container.
  ItemHandler<void> on_show;         // Of a root, when ShowPageNode has brought it up to date.
  ItemHandler<void> on_hide;         // Of a root, when another page takes its place on top.

  // These two are also asked about what the pages and lists below report. Without an answer Esc
  // ends a nested loop or returns to the current page, and other keys go to the hot-key table.
  ItemHandler<void> on_escape;
  ItemHandler<bool, ControlReport&> on_key;  // CControl::GetKeyData has the key. True takes it.
};

enum class ItemKind : uint8_t {
  kGui,  // Of a page table. The others come from the forms.
  kTabPage,
  kFormPage,
  kRow,
  kPrompt,
  kValue,
  kReadout,  // What the board measures, beside the setting that asks for it.
};

// The question that a template stands for in one of its rows.
struct TemplateQuestion : RefCounted {
  explicit TemplateQuestion(ControlRecord control) : control(std::move(control)) {}

  ControlRecord control;
};

struct ItemRecord : ItemDescriptor {
  ItemKind kind = ItemKind::kGui;
  ControlState state = ControlState::kNormal;
  DisplayValue value;  // Set by SetNodeValue, or what the user last chose or typed.
  DisplayValue shown;  // What the widget was last given.

  ControlRecord* control = nullptr;
  Ref<TemplateQuestion> template_question;  // Holds `control`, if the forms do not.
  std::vector<QuestionOption> options;      // Of a one-of, in the order in which they are listed.
  PageNumber page = kNoPage;

  // In page ticks; 0 for an item that is not refreshed by the clock.
  uint8_t refresh_countdown = 0;
  uint8_t refresh_reload = 0;
};

}  // namespace orvo
