#include "core/passwords/password_variable.h"

#include "core/variables/variable_cache.h"
#include "core/variables/variable_storage.h"

namespace orvo {
namespace {

LogoMode LogoModeIn(const Buffer& record) {
  return ByteReader(record.view()).Read<PasswordRecord>().logo;
}

}  // namespace

Buffer ReadPasswordVariable() {
  Buffer cached = CopyCachedVariable(var::kPasswords);
  if (cached.size() == sizeof(PasswordRecord)) return cached;
  return ReadVariableByIndex(var::kPasswords);
}

PasswordState PasswordStateBits() {
  const Buffer value = ReadPasswordVariable();
  if (value.size() != sizeof(PasswordRecord)) {
    if (!value && !IsInNvram(var::kPasswords)) return {};
    return {.user = true, .administrator = true, .damaged = true};
  }
  ByteReader in(value.view());
  return {.user = in.Read<StoredPassword>() != StoredPassword{},
          .administrator = in.Read<StoredPassword>() != StoredPassword{}};
}

LogoMode ConfiguredLogoMode() { return LogoModeIn(ReadPasswordVariable()); }

LogoMode StoredLogoMode() { return LogoModeIn(ReadVariableAlloc(kSetupEngineVariable)); }

}  // namespace orvo
