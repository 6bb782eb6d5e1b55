// The application data: every formset of the platform as one flat model of pages, controls and
// variables. Whatever shows, evaluates, edits or saves a setting reads these records.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/variables/variable_index.h"
#include "platform/uefi/ifr_package.h"
#include "platform/uefi/variable.h"

namespace orvo {

// An index into the page list.
using PageNumber = uint16_t;
inline constexpr PageNumber kMainPage = 0;
inline constexpr PageNumber kNoPage = 0xFFFF;

enum class ControlType : uint16_t {
  kMarker = 0,  // A LOCKED or MODAL_TAG outside any question.
  kRef = 1,
  kTextLine = 2,
  kText = 3,
  kDate = 4,
  kTime = 5,
  kOneOf = 6,
  kSubtitle = 8,
  kInconsistentIf = 9,
  kCheckbox = 10,
  kNumeric = 11,
  kPassword = 13,
  kMenuItem = 14,
  kOrderedList = 15,
  kString = 19,
  kNoSubmitIf = 22,
  kAction = 27,
  kResetButton = 28,
  kRule = 29,
  kBuildTimeRef = 30,
  kTaggedCheckbox = 31,
};

struct ControlFlags {
  uint32_t visible : 1;
  uint32_t access_level : 2;
  uint32_t reset_required : 1;
  uint32_t read_only : 1;
  uint32_t interactive : 1;
  uint32_t default_is_expression : 1;
  uint32_t : 1;
  uint32_t refresh_period : 8;  // In fifths of a second; 0 for never.
  uint32_t has_refresh_group : 1;
  uint32_t has_read_write : 1;
};
static_assert(sizeof(ControlFlags) == 4);

// All of one width, which is 0 for a question without a default.
struct ControlDefaults {
  struct InStore {
    uint16_t default_id;
    std::vector<uint8_t> value;
  };

  std::vector<uint8_t> manufacturing;
  std::vector<uint8_t> standard;
  std::vector<InStore> stores;

  size_t width() const { return standard.size(); }
};

struct QuestionOption {
  EFI_STRING_ID text = 0;
  uint64_t value = 0;

  friend bool operator==(const QuestionOption&, const QuestionOption&) = default;
};

// A control keeps its address until the parsed forms are freed. When its formset is replaced it
// describes the same question of the new one, or is blank if there is none.
struct ControlRecord {
  EFI_HII_HANDLE hii_handle = nullptr;  // Null once its formset is gone.
  ControlType type = ControlType::kMarker;
  ControlFlags flags = {};
  PageNumber page = kMainPage;

  VariableIndex variable = 0;
  EFI_QUESTION_ID question_id = 0;
  EFI_STRING_ID prompt = 0;
  EFI_STRING_ID help = 0;
  EFI_STRING_ID device_path = 0;

  // Where a link leads.
  PageNumber destination_page = kNoPage;
  EFI_QUESTION_ID destination_question = 0;

  // With the form's id, these recognise the control from one boot to the next.
  uint16_t key_part = 0;
  uint16_t key = 0;

  ControlDefaults defaults;

  // Where its value lies in the variable. The width is 0 for a control that has no value.
  uint16_t value_offset = 0;
  uint32_t value_width = 0;

  // The package is held so that the opcodes stay valid in a copy of the record, too.
  IfrPackage package;
  IfrOpcode question;   // The control's own opcode, unless it is a check.
  IfrOpcode check;      // An INCONSISTENT_IF or NO_SUBMIT_IF.
  IfrOpcode condition;  // The outermost one that applies to it.

  // For a row that was copied from a template question: which element of the list it stands for,
  // and the options that it offers in place of those in the form.
  std::optional<uint16_t> template_element;
  std::optional<std::vector<QuestionOption>> options;
};

struct PageFlags {
  uint32_t entry_page : 1;
  uint32_t : 3;
  uint32_t modal : 1;
  uint32_t adopted : 1;  // The top page of a formset that the setup data does not list.
  uint32_t standard_map : 1;
};
static_assert(sizeof(PageFlags) == 4);

struct PageRecord {
  EFI_HII_HANDLE hii_handle = nullptr;  // Null while its formset is absent.
  uint16_t formset = 0;                 // An index into the formset-id list.
  EFI_FORM_ID form_id = 0;
  EFI_STRING_ID title = 0;
  PageNumber number = kMainPage;
  PageNumber parent = kMainPage;
  PageFlags flags = {};
  std::vector<ControlRecord*> controls;  // In display order; the forms engine owns them.
};

// The records below have the layout in which the setup data stores them.

struct FormsetIdRecord {
  EFI_GUID guid;
  uint16_t formset_class = 0;
  uint16_t subclass = 0;

  friend bool operator==(const FormsetIdRecord&, const FormsetIdRecord&) = default;
};
static_assert(sizeof(FormsetIdRecord) == 20);

// Always terminated.
using RecordName = std::array<char16_t, 40>;

struct VariableFlags {
  uint32_t : 1;
  uint32_t never_written : 1;
  uint32_t memory_only : 1;
  uint32_t : 9;
  uint32_t efi_varstore : 1;
  uint32_t name_value : 1;
};
static_assert(sizeof(VariableFlags) == 4);

struct VariableRecord {
  EFI_GUID vendor;
  RecordName name = {};
  uint32_t attributes = 0;  // 0 stands for kStoredRuntime.
  uint32_t varstore_id = 0;
  VariableFlags flags = {};
  EFI_STRING_ID name_id = 0;
  EFI_HII_HANDLE hii_handle = nullptr;
  uint16_t size = 0;

  VariableName Name() const { return {name.data(), vendor}; }
  uint32_t Attributes() const { return attributes != 0 ? attributes : kStoredRuntime; }
};
static_assert(sizeof(VariableRecord) == 128 && offsetof(VariableRecord, size) == 120);

enum class SpecialKind : uint32_t {
  kBootNow = 1,
  kSetupAction = 2,
  kNotifyDriver = 3,
  kLanguage = 5,
  kLegacyGroup = 7,
  kDriveSecurity = 8,
  kDeleteBootOption = 10,
  kAdoptedFormsets = 14,
  kDriverHealth = 16,
  kControllerHealth = 17,
  kDriverOrder = 18,
  kDeleteDriverOption = 20,
};

// Describes a variable whose questions act, or stand for a list of rows, in place of storing a
// value.
struct SpecialControlRecord {
  struct Flags {
    uint8_t has_kind : 1;
    uint8_t boots_firmware_file : 1;  // The one that the GUID names.
    uint8_t boots_path : 1;           // The first of the paths that starts.
    uint8_t notifies_driver : 1;      // Before its rows are made.
  };

  EFI_GUID guid;
  RecordName paths = {};  // Separated by '|'.
  Flags flags = {};
  SpecialKind kind = {};
};
static_assert(sizeof(SpecialControlRecord) == 104 && offsetof(SpecialControlRecord, kind) == 100);

}  // namespace orvo
