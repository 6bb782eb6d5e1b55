#include "setup_app/dialogs/edit_box.h"

#include "core/strings/hii_strings.h"
#include "setup_app/dialogs/dialog_frame.h"
#include "setup_app/tree/binding.h"

namespace orvo {
namespace {

enum class Node { kField };

constexpr size_t kAccepted = 0;

ValueDescription DescribeField(PageNode& field) {
  return LengthLimits{.maximum = static_cast<uint16_t>(field.item.argument)};
}

void OnEditBoxEnter(PageNode& button) {
  CViewNode* field = ViewOf(NodeOf(RootOf(button), Node::kField));
  if (field != nullptr) field->ForwardKeyAction(KeyAction::kEnter);
}

// The caller's text stays as it was.
void OnEditBoxCancel() { CancelModalDialog(); }

constexpr PageDescriptor kEditBox[] = {
    {Node::kField,
     {},
     LayoutType::kEditField,
     {look::kDialogField, look::kDialogRow},
     {.describe = DescribeField, .on_activate = [] { EndModalDialog(kAccepted); }}},
    DialogButton(Text::kOk, OnEditBoxEnter),
    DialogButton(Text::kCancel, OnEditBoxCancel),
};

Ref<PageNode> BuildEditBoxPage(std::u16string_view prompt, std::u16string_view help,
                               std::u16string_view text, size_t max_length) {
  // Copies, so that the defaults stay for the next caller without texts of its own.
  Ref<PageNode> page = BuildDialog(kEditBox, {}, {});
  SetNodeHiiText(Text::kEditBoxShownPrompt, prompt, *page, DialogPart::kTitle);
  SetNodeHiiText(Text::kEditBoxShownHelp, help, *page, DialogPart::kMessage);
  ItemRecord& field = NodeOf(*page, Node::kField).item;
  field.argument = max_length;
  field.value = text.substr(0, max_length);
  return page;
}

}  // namespace

std::optional<std::u16string> RunEditBox(std::u16string_view prompt, std::u16string_view help,
                                         std::u16string_view text, size_t max_length) {
  max_length = std::min<size_t>(max_length, UINT16_MAX);
  Ref<PageNode> page = BuildEditBoxPage(prompt, help, text, max_length);
  const Ref<PageNode> field = &NodeOf(*page, Node::kField);
  if (RunModalDialog(std::move(page)) != kAccepted) return std::nullopt;
  return std::u16string(field->item.value.text().value_or(u"").substr(0, max_length));
}

EFI_STATUS RunEditBox(EFI_HII_HANDLE package, EFI_STRING_ID prompt, EFI_STRING_ID help,
                      std::span<char16_t> text) {
  if (text.empty()) return EFI_INVALID_PARAMETER;
  const size_t max_length = text.size() - 1;
  const std::u16string_view room(text.data(), max_length);
  const std::optional<std::u16string> typed =
      RunEditBox(package != nullptr ? TextOf(package, prompt) : TextOf(Text::kEditBoxPrompt),
                 package != nullptr ? TextOf(package, help) : TextOf(Text::kEditBoxHelp),
                 room.substr(0, room.find(u'\0')), max_length);
  if (!typed) return EFI_ABORTED;
  text[typed->copy(text.data(), max_length)] = 0;
  return EFI_SUCCESS;
}

}  // namespace orvo
