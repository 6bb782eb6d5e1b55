// Refreshes what the secure-boot and TPM pages show, once defaults or a discard have replaced it.
// No key is ever written.
#pragma once

namespace orvo {

// Changes nothing when a key store is not valid.
void UpdateSecureVarPresent();

// Copies the state of the key stores and the secure-boot mode to where the forms read them.
void DeriveSecureBootMode();

void CopyTpmStateToSetup();

}  // namespace orvo
