#include "refboard/security/ata_security.h"

#include <mbedtls/sha256.h>

namespace orvo::refboard {
namespace {

constexpr int kAttempts = 5;
constexpr AtaSecurity::Digest kNone = {};

}  // namespace

AtaSecurity::Digest AtaSecurity::DigestOf(std::string_view password) {
  Digest digest = {};
  if (!password.empty()) {
    mbedtls_sha256_ret(ElementBytes(password).data(), password.size(), digest.data(), /*is224=*/0);
  }
  return digest;
}

AtaSecurity::AtaSecurity(const Passwords& passwords)
    : passwords_(passwords), locked_(passwords.user != kNone) {}

AtaSecurityStatus AtaSecurity::status() const {
  return {.supported = true,
          .enabled = passwords_.user != kNone,
          .locked = locked_,
          .frozen = frozen_,
          .attempts_expired = wrong_attempts_ >= kAttempts};
}

DrivePasswordFlags AtaSecurity::flags() const {
  return {.master_set = passwords_.master != kNone, .user_set = passwords_.user != kNone};
}

bool AtaSecurity::SetPassword(DrivePasswordKind kind, std::string_view password) {
  if (locked_ || frozen_) return false;
  PasswordOf(kind) = DigestOf(password);
  return true;
}

bool AtaSecurity::Unlock(DrivePasswordKind kind, std::string_view password) {
  if (!Verify(kind, password)) return false;
  locked_ = false;
  return true;
}

// Either password removes the user's, and the master's also itself.
bool AtaSecurity::DisablePassword(DrivePasswordKind kind, std::string_view password) {
  if (locked_ || !Verify(kind, password)) return false;
  passwords_.user = PasswordOf(kind) = kNone;
  return true;
}

bool AtaSecurity::FreezeLock() {
  if (!locked_) frozen_ = true;
  return frozen_;
}

AtaSecurity::Digest& AtaSecurity::PasswordOf(DrivePasswordKind kind) {
  return kind == DrivePasswordKind::kUser ? passwords_.user : passwords_.master;
}

bool AtaSecurity::Verify(DrivePasswordKind kind, std::string_view password) {
  if (frozen_ || wrong_attempts_ >= kAttempts) return false;
  if (PasswordOf(kind) != kNone && PasswordOf(kind) == DigestOf(password)) return true;
  if (locked_) ++wrong_attempts_;
  return false;
}

}  // namespace orvo::refboard
