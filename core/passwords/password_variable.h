// Reads the record that holds the passwords and the logo mode.
#pragma once

#include "platform/protocols/password_record.h"

namespace orvo {

// The cached value if it is a whole PasswordRecord, else the stored one, of whatever size.
Buffer ReadPasswordVariable();

struct PasswordState {
  bool user = false;
  bool administrator = false;
  // The record exists but cannot be read, or is not a whole PasswordRecord. Both then count as
  // set, so that a torn write or a stranger's value locks the machine rather than opens it.
  bool damaged = false;
};

// Which passwords are set: none only when there is no record.
PasswordState PasswordStateBits();

// The logo mode in the record of ReadPasswordVariable, and in the setup driver's own variable,
// which on most boards is the same one. Off without a whole record.
LogoMode ConfiguredLogoMode();
LogoMode StoredLogoMode();

}  // namespace orvo
