// Damaged defaults: the input changes bytes of a sound defaults image and of a sound list of user
// defaults. Whatever they then say, the cached passwords stay.
#include "core/defaults/defaults_caches.h"
#include "core/defaults/user_defaults.h"
#include "platform/protocols/defaults_images.h"
#include "platform/protocols/password_record.h"
#include "refboard/forms/board.forms.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/damage.h"
#include "tests/fuzz/forms_alone.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

void Fuzz(ByteView changes) {
  constexpr PasswordRecord kPasswords{{u'U'}, {u'A'}};
  const ByteView passwords = BytesOf(kPasswords).first(offsetof(PasswordRecord, logo));
  FakeFirmware firmware;
  firmware.variables.Set(kStdDefaults, kStoredRuntime,
                         ByteView(Damage(refboard::board_forms::kStandardDefaults, changes)));
  StartFormsAlone(refboard::board_forms::kSetupData);
  firmware.variables.Set(kSetupEngineVariable, kStoredBootOnly, kPasswords);
  ReloadVariable(var::kPasswords);

  Check(LoadDefaultBootOrders() == EFI_SUCCESS);
  Check(SameBytes(Clip(Caches().standard_defaults[var::kPasswords].view(), 0, passwords.size()),
                  passwords));

  Check(SaveUserDefaults() == EFI_SUCCESS);
  ReplaceCachedVariable(var::kUserDefaults, Damage(CachedBytes(var::kUserDefaults), changes));
  RestoreUserDefaults();
  Check(SameBytes(Clip(CachedBytes(var::kPasswords), 0, passwords.size()), passwords));
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
