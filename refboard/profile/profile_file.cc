#include "refboard/profile/profile_file.h"

#include <array>

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/system_table.h"

namespace orvo::refboard {
namespace {

using Signature = std::array<char, 8>;
constexpr Signature kSignature = {'O', 'R', 'V', 'O', '.', 'C', 'M', 'O'};

uint32_t ChecksumOf(ByteView bytes) {
  uint32_t checksum = 0;
  Boot().CalculateCrc32(bytes.data(), bytes.size(), &checksum);
  return checksum;
}

ProfileVerdict Compare(const ProfileOrigin& file, const ProfileOrigin& machine) {
  if (file.platform != machine.platform) return ProfileVerdict::kOtherPlatform;
  if (file.processor_family != machine.processor_family) return ProfileVerdict::kOtherProcessor;
  const bool same_layout = file.settings_version == machine.settings_version &&
                           file.settings_size == machine.settings_size;
  return same_layout ? ProfileVerdict::kLoaded : ProfileVerdict::kOtherVersion;
}

}  // namespace

std::vector<uint8_t> BuildProfileFile(const ProfileOrigin& origin, ByteView settings) {
  ByteWriter file;
  file.Write(kSignature).Write(origin).Append(settings);
  return file.U32(ChecksumOf(file.bytes())).Take();
}

ParsedProfile ParseProfileFile(ByteView file, const ProfileOrigin& machine) {
  ByteReader in(file);
  const auto signature = in.Read<Signature>();
  const auto origin = in.Read<ProfileOrigin>();
  const ByteView settings = in.Take(origin.settings_size);
  const ByteView checked = file.first(in.position());
  const uint32_t checksum = in.U32();
  if (!in.ok() || !in.at_end() || signature != kSignature || checksum != ChecksumOf(checked)) {
    return {ProfileVerdict::kDamaged};
  }
  const ProfileVerdict verdict = Compare(origin, machine);
  return {verdict, verdict == ProfileVerdict::kLoaded ? settings : ByteView()};
}

}  // namespace orvo::refboard
