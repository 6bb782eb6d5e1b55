#include "core/strings/version_strings.h"

#include <algorithm>

#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "platform/protocols/firmware_information.h"
#include "platform/uefi/protocol.h"
#include "resources/settings.h"

namespace orvo {
namespace {

// Digits of the board's record, and where they stand in "Version 1.00.0100. Copyright (C) 2018".
struct VersionField {
  size_t in_record;
  size_t in_line;
  size_t length;
};

constexpr VersionField kVersionFields[] = {{0, 8, 1}, {2, 10, 2}, {5, 13, 4}, {10, 33, 4}};
// Long enough to hold the last field.
constexpr size_t kShortestVersionLine = [] {
  size_t end = 0;
  for (const VersionField& field : kVersionFields) {
    end = std::max(end, field.in_line + field.length);
  }
  return end;
}();

}  // namespace

void SetVersionStrings() {
  EditStringInEveryLanguage(OwnPackage(), StringId(Text::kVersionLine), [](std::u16string& text) {
    text = FormatWideUnbounded(text, settings::kMajorVersion, settings::kMinorVersion,
                               settings::kBuildNumber, settings::kBuildYear);
  });
  EditStringInEveryLanguage(OwnPackage(), StringId(Text::kSetupTitle), [](std::u16string& text) {
    text = FormatWideUnbounded(text, settings::kBuildYear);
  });
}

void UpdateVersionString() {
  const auto* information = LocateProtocol<FirmwareInformationProtocol>();
  if (information == nullptr) return;
  const auto* record = static_cast<const FirmwareVersionRecord*>(
      information->GetRecord(FirmwareInformationProtocol::kVersionRecord));
  if (record == nullptr) return;
  EditStringInEveryLanguage(
      OwnPackage(), StringId(Text::kVersionLine), [record](std::u16string& text) {
        if (text.size() < kShortestVersionLine) return;
        for (const VersionField& field : kVersionFields) {
          std::copy_n(&(*record)[field.in_record], field.length, &text[field.in_line]);
        }
      });
}

}  // namespace orvo
