#include "tests/host/setup_app/spoilt_profiles.h"

#include "platform/uefi/byte_reader.h"
#include "refboard/profile/profile_file.h"

namespace orvo::test {
namespace {

constexpr size_t kSignatureSize = 8;

}  // namespace

std::vector<SpoiltProfile> SpoiltProfiles(const Bytes& good) {
  using refboard::ProfileOrigin;
  const auto origin = ByteReader(good, kSignatureSize).Read<ProfileOrigin>();
  const auto forged = [origin](auto change) {
    ProfileOrigin other = origin;
    change(other);
    return refboard::BuildProfileFile(other, Bytes(other.settings_size, 1));
  };
  Bytes flipped = good;
  flipped[good.size() / 2] ^= 1;
  return {
      {{}, Text::kProfileReadFailed},
      {flipped, Text::kProfileDamaged},
      {Bytes(good.begin(), good.end() - 1), Text::kProfileDamaged},
      {forged([](ProfileOrigin& other) { other.platform = {}; }), Text::kProfileOfOtherPlatform},
      {forged([](ProfileOrigin& other) { ++other.processor_family; }),
       Text::kProfileOfOtherProcessor},
      {forged([](ProfileOrigin& other) { ++other.settings_version; }),
       Text::kProfileOfOtherVersion},
      {forged([](ProfileOrigin& other) { --other.settings_size; }), Text::kProfileOfOtherVersion},
  };
}

}  // namespace orvo::test
