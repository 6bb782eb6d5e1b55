// The fan-control chip, whose four channels follow curves of up to two straight segments.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

struct FanControllerProtocol {
  static constexpr EFI_GUID kGuid = Guid("6903637D-EDB3-4B98-A0C3-D4AC7E878BC3");

  std::array<void*, 4> other;
  EFI_STATUS(EFIAPI* Read)(uint8_t bank, uint8_t number, uint8_t* value);
  EFI_STATUS(EFIAPI* Write)(uint8_t bank, uint8_t number, uint8_t value);
};

namespace fan_chip {

struct Register {
  uint8_t bank;
  uint8_t number;
};

// In a control register: follow the curve, and never stop. Otherwise it holds the temperature below
// which the fan stops.
inline constexpr uint8_t kAutomatic = 0x80;

// A slope counts eighths of a duty step for each degree.
inline constexpr int32_t kSlopeUnit = 8;
inline constexpr uint8_t kSlopeMask = 0x7F;

inline constexpr uint8_t kEnable = 0x80;
inline constexpr Register kApply = {0, 0x0A};  // By a pulse of kEnable.

// The registers of one channel, which is numbered from 1.
struct Channel {
  explicit constexpr Channel(uint8_t number)
      : number_(number), first_(0x60 + 8 * (number - 1)), second_(0x10 + 16 * (number - 1)) {}

  constexpr Register Control() const { return First(0); }
  constexpr Register StartTemperature() const { return First(1); }
  constexpr Register FullSpeedTemperature() const { return First(2); }
  constexpr Register StartDuty() const { return First(3); }
  constexpr Register Slope() const { return First(4); }
  constexpr Register Hysteresis() const { return First(5); }

  constexpr Register BendTemperature() const { return Second(0); }
  constexpr Register BendSlopeChange() const { return Second(1); }  // Counts with kEnable.
  constexpr Register BendHysteresis() const { return Second(3); }
  constexpr Register ThirdSegment() const { return Second(5); }
  constexpr Register FourthSegment() const { return Second(9); }

  constexpr Register Mode() const {
    return {0, static_cast<uint8_t>((number_ < 4 ? 0x14 : 0x1A) + number_)};
  }

 private:
  constexpr Register First(int offset) const { return {0, static_cast<uint8_t>(first_ + offset)}; }
  constexpr Register Second(int offset) const {
    return {2, static_cast<uint8_t>(second_ + offset)};
  }

  int number_;
  int first_;
  int second_;
};

// Memory-mapped, with a bit for each controlled fan. The second chooses PWM over DC.
inline constexpr EFI_PHYSICAL_ADDRESS kDriveEnable = 0xFEC30000;
inline constexpr EFI_PHYSICAL_ADDRESS kDrivePwm = 0xFEC30008;
inline constexpr uint32_t kFirstDriveBit = 1 << 2;

}  // namespace fan_chip
}  // namespace orvo
