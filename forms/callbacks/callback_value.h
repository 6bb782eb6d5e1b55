// A question's value in the form in which its driver's callback takes it and may change it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

class CallbackValue {
 public:
  // Undefined, as a form that opens passes it.
  explicit CallbackValue(const ControlRecord& control);
  CallbackValue(const CallbackValue&) = delete;
  CallbackValue& operator=(const CallbackValue&) = delete;
  ~CallbackValue();

  // Takes the cached value; for a password that was just typed, its text travels instead.
  void Load(const std::optional<std::u16string>& typed_password);

  // Writes it to the cache as the driver left it.
  void Store();

  IfrType type() const { return type_; }
  void* data() { return bytes_.data(); }

 private:
  void LendText(std::u16string text);
  void StoreText();

  const ControlRecord& control_;
  IfrType type_ = EFI_IFR_TYPE_UNDEFINED;
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> cached_;

  // A text is passed as a string of the driver's package.
  std::optional<EFI_STRING_ID> lent_id_;
  std::u16string lent_text_;
  bool typed_ = false;
};

}  // namespace orvo
