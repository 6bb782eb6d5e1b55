// Small update images, built part by part, and a flash driver that does as a test says.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/protocols/flash.h"
#include "platform/uefi/firmware_file.h"
#include "tests/support/text.h"

namespace orvo::test {

Bytes Joined(const std::vector<Bytes>& parts, size_t alignment = 1);
Bytes SectionOf(EFI_SECTION_TYPE type, ByteView body);
Bytes FileOf(const EFI_GUID& name, uint8_t type, const std::vector<Bytes>& sections);
Bytes VolumeOf(const std::vector<Bytes>& files);

// A volume whose flash driver has these sections.
Bytes UpdaterVolume(const std::vector<Bytes>& sections);

// The image behind a capsule header of 32 bytes.
Bytes CapsuleOf(ByteView image);

// A whole file whose flash driver is the program.
Bytes UpdateFile(ByteView program);

// The protocol's members have no context, so each kind is there once.
enum class FlashKind { kResident, kCarried };

template <FlashKind kKind>
class FakeFlash {
 public:
  static constexpr uint32_t kWork = 5000;

  FakeFlash() { current_ = this; }

  bool accepts = true;
  std::vector<const void*> validated;
  std::vector<const void*> flashed;
  // Runs after each unit of work, before the progress is reported. False fails the flash.
  std::function<bool(uint32_t done)> on_work = [](uint32_t) { return true; };

  uint32_t options = 0;
  uint32_t remaining = kWork;
  FlashImageInfo info = {.version_high = "42",
                         .version_low = "07",
                         .date = "12/07/2018",
                         .options = &options,
                         .remaining_work = &remaining,
                         .model = "TEST BOARD",
                         .failure = "Worn out"};
  FlashProtocol protocol = {nullptr, &info, Flash, Validate};

 private:
  static uint32_t EFIAPI Validate(const void* image, FlashProtocol::Progress progress, size_t) {
    progress();
    current_->validated.push_back(image);
    current_->remaining = kWork;
    return std::exchange(current_->options, 0) != kFlashOptions || !current_->accepts;
  }

  static uint32_t EFIAPI Flash(const void* image, FlashProtocol::Progress progress, size_t) {
    if (std::exchange(current_->options, 0) != kFlashOptions) return 1;
    for (uint32_t done = 1; done <= kWork; ++done) {
      current_->remaining = kWork - done;
      if (!current_->on_work(done)) return 1;
      progress();
    }
    current_->flashed.push_back(image);
    return 0;
  }

  static inline FakeFlash* current_ = nullptr;
};

}  // namespace orvo::test
