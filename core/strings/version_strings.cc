#include "core/strings/version_strings.h"

#include <algorithm>

#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "core/strings/package_edit.h"
#include "platform/protocols/firmware_information.h"
#include "platform/runtime/module_state.h"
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

void FormatVersionLine(std::u16string& text) {
  text = FormatWideUnbounded(text, settings::kMajorVersion, settings::kMinorVersion,
                             settings::kBuildNumber, settings::kBuildYear);
}

void FormatSetupTitle(std::u16string& text) {
  text = FormatWideUnbounded(text, settings::kBuildYear);
}

// The package whose lines were filled in before it was registered.
ModuleState<EFI_HII_HANDLE> g_filled_in;

constexpr StringEdit kVersionEdits[] = {
    {StringId(Text::kVersionLine), FormatVersionLine},
    {StringId(Text::kSetupTitle), FormatSetupTitle},
};

}  // namespace

void SetVersionStrings() {
  if (OwnPackage() != nullptr && OwnPackage() == *g_filled_in) return;
  for (const StringEdit& edit : kVersionEdits) {
    EditStringInEveryLanguage(OwnPackage(), edit.id, edit.edit);
  }
}

PageBlock WithVersionStrings(ByteView package_list) {
  return EditPackageListStrings(package_list, kVersionEdits);
}

void NoteVersionStringsRegistered(EFI_HII_HANDLE package) { *g_filled_in = package; }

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
