#include "core/passwords/password_encoding.h"

#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>

#include "core/hooks/hooks.h"
#include "core/strings/characters.h"
#include "core/variables/variable_cache.h"
#include "platform/runtime/image.h"
#include "resources/settings.h"

namespace orvo {
namespace {

bool DeriveKey(ByteView password, MutableBytes key) {
  const ByteView salt = ElementBytes(settings::kPasswordSalt);
  mbedtls_md_context_t context;
  mbedtls_md_init(&context);
  const bool derived =
      mbedtls_md_setup(&context, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), /*hmac=*/1) == 0 &&
      mbedtls_pkcs5_pbkdf2_hmac(&context, password.data(), password.size(), salt.data(),
                                salt.size(), settings::kPasswordIterations, key.size(),
                                key.data()) == 0;
  mbedtls_md_free(&context);
  return derived;
}

}  // namespace

void UpcaseChars(std::span<char16_t> text) { std::ranges::transform(text, text.begin(), ToUpper); }

void DefaultEncodePassword(std::span<char16_t> field) {
  if (field.empty()) return;
  const size_t length = std::ranges::find(field, 0) - field.begin();
  Buffer password = Buffer::CopyOf(ElementBytes(field.first(length)));
  bool derived = false;
  if (password.size() == length * sizeof(char16_t)) {
    const std::span<char16_t> text(reinterpret_cast<char16_t*>(password.data()), length);
    UpcaseChars(text);
    derived = DeriveKey(ElementBytes(text), WritableElementBytes(field));
  }
  WipeBytes(password.bytes());
  // Neither the text itself nor a half-made digest may be compared or stored: a field that starts
  // with zero is a failed attempt.
  if (!derived) {
    WipeBytes(WritableElementBytes(field));
  } else if (field.front() == 0) {
    field.front() = 1;
  }
}

void HookEncodePassword(std::span<char16_t> field) {
  CallHookWithArgs(HOOK_ENCODE_PASSWORD, DefaultEncodePassword, field);
}

Buffer DuplicateEncodedPassword(std::u16string_view password, size_t size) {
  Buffer encoded = Buffer::Allocate(size);
  if (!encoded || password.empty() || password.front() == 0) return encoded;
  const std::span field(reinterpret_cast<char16_t*>(encoded.data()), size / sizeof(char16_t));
  password.copy(field.data(), field.size());
  HookEncodePassword(field);
  // Stored, a failed encoding would clear the password.
  if (!field.empty() && field.front() == 0) return {};
  return encoded;
}

bool FieldHoldsPassword(ByteView stored, std::u16string_view typed) {
  if (typed.empty() || std::ranges::all_of(stored, [](uint8_t byte) { return byte == 0; })) {
    return false;
  }
  Buffer plain = Buffer::Allocate(stored.size());
  const std::span field(reinterpret_cast<char16_t*>(plain.data()), plain.size() / sizeof(char16_t));
  typed.copy(field.data(), field.size());
  UpcaseChars(field);
  const bool is_plain = plain && SameBytes(plain.view(), stored);
  WipeBytes(plain.bytes());
  if (is_plain) return true;
  Buffer encoded = DuplicateEncodedPassword(typed, stored.size());
  const bool is_encoded = SameBytes(encoded.view(), stored);
  WipeBytes(encoded.bytes());
  return is_encoded;
}

bool PasswordControlHasValue(const ControlRecord& control) {
  const ByteView value =
      Clip(CachedBytes(control.variable), control.value_offset, control.value_width);
  return ByteReader(value).U16() != 0;
}

}  // namespace orvo
