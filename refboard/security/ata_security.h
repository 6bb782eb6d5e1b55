// The security feature set of an ATA drive, as the drive itself keeps it: two passwords, the lock,
// the freeze and the count of wrong attempts.
#pragma once

#include <string_view>

#include "platform/protocols/hdd_security.h"

namespace orvo::refboard {

class AtaSecurity {
 public:
  using Digest = std::array<uint8_t, 32>;

  // What lasts without power. All zeros where there is no password.
  struct Passwords {
    Digest user = {};
    Digest master = {};
  };

  static Digest DigestOf(std::string_view password);

  // As after power-on: locked if there is a user password.
  explicit AtaSecurity(const Passwords& passwords);

  const Passwords& passwords() const { return passwords_; }
  AtaSecurityStatus status() const;
  DrivePasswordFlags flags() const;

  // False when the drive aborts the command.
  bool SetPassword(DrivePasswordKind kind, std::string_view password);
  bool Unlock(DrivePasswordKind kind, std::string_view password);
  bool DisablePassword(DrivePasswordKind kind, std::string_view password);
  bool FreezeLock();

 private:
  Digest& PasswordOf(DrivePasswordKind kind);
  bool Verify(DrivePasswordKind kind, std::string_view password);

  Passwords passwords_;
  bool locked_;
  bool frozen_ = false;
  int wrong_attempts_ = 0;
};

}  // namespace orvo::refboard
