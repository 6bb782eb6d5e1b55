// Brings rows of the console up to date with few calls and few characters: a console draws slowly,
// and may be a serial line.
#pragma once

#include <optional>
#include <span>

#include "core/text_screen/text_screen.h"

namespace orvo {

class RowWriter {
 public:
  using Cells = std::span<const TextCell>;

  explicit RowWriter(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console) : console_(console) {}

  // Both are as long as the part of the row that may be written.
  void Write(size_t row, Cells wanted, Cells shown);

 private:
  // Cells from `begin` up to `end`.
  struct Run {
    size_t begin;
    size_t end;

    size_t size() const { return end - begin; }
  };

  size_t NextCharacter(size_t column) const;
  Run RunAt(size_t column) const;
  std::optional<Run> ChangedPart(Run run) const;
  size_t WriteRun(Run run);
  void Output(Run run);

  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console_;
  size_t row_ = 0;
  Cells wanted_;
  Cells shown_;
  std::optional<uint8_t> console_attribute_;
  std::optional<size_t> console_column_;
};

}  // namespace orvo
