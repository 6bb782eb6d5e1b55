#include "toolkit/values/value_description.h"

namespace orvo {

const std::u16string& OptionReading::operator[](size_t index) {
  std::optional<std::u16string>& text = texts_[index];
  if (!text) text = Read(index);
  return *text;
}

void ReadEveryOption(ValueDescription& description) {
  auto* list = std::get_if<OptionList>(&description);
  if (list == nullptr || !list->unread) return;
  const Ref<OptionReading> reading = std::exchange(list->unread, {});
  list->entries.reserve(reading->size());
  for (size_t index = 0; index < reading->size(); ++index) {
    list->entries.push_back({(*reading)[index]});
  }
}

}  // namespace orvo
