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
  std::vector<char16_t> password(field.begin(), std::ranges::find(field, 0));
  UpcaseChars(password);
  const bool derived = DeriveKey(ElementBytes(password), WritableElementBytes(field));
  WipeBytes(WritableElementBytes(password));
  // To go on would store the text itself, or a value that no password matches.
  if (!derived) Halt("a password could not be encoded");
  if (field.front() == 0) field.front() = 1;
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
  return encoded;
}

bool PasswordControlHasValue(const ControlRecord& control) {
  const ByteView value =
      Clip(CachedBytes(control.variable), control.value_offset, control.value_width);
  return ByteReader(value).U16() != 0;
}

}  // namespace orvo
