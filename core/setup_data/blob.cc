#include "core/setup_data/blob.h"

#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

// Its offsets count from the start of the blob.
struct StoredHeader {
  std::array<uint8_t, 20> unused;
  EFI_GUID formset_guid;
  uint32_t reserved;
  uint32_t screen_strings;
  uint32_t page_list;
  uint32_t control_data;
  uint32_t variable_list;
  uint32_t formset_lengths;
  uint32_t special_control_list;
  uint32_t formset_id_list;
};
static_assert(sizeof(StoredHeader) == 68);

struct StoredScreenStrings {
  std::array<uint8_t, 8> unused;
  ScreenStrings ids;
};
static_assert(sizeof(StoredScreenStrings) == 14);

struct StoredFormsetLength {
  uint32_t length;
  uint32_t unused;
};

// The offsets of its controls follow, counted from the control data.
struct StoredPage {
  uint64_t hii_handle;
  uint16_t formset;
  EFI_FORM_ID form_id;
  uint16_t reserved_0;
  EFI_STRING_ID title;
  PageNumber number;
  PageNumber parent;
  PageFlags flags;
  uint32_t reserved_1;
  uint32_t control_count;
};
static_assert(sizeof(StoredPage) == 32);

// Its default values follow.
struct StoredControl {
  uint64_t hii_handle;
  VariableIndex variable;
  EFI_QUESTION_ID question_id;
  EFI_STRING_ID device_path;
  uint8_t default_store_count;
  uint8_t reserved_0;
  EFI_QUESTION_ID destination_question;
  ControlType type;
  PageNumber page;
  PageNumber destination_page;
  uint16_t reserved_1;
  ControlFlags flags;
  EFI_STRING_ID help;
  uint16_t key_part;
  uint16_t key;
  uint16_t reserved_2;
  uint64_t question;
  uint64_t condition;
  uint16_t default_width;
  uint16_t stored_width;
  EFI_STRING_ID prompt;
  uint16_t reserved_3;
};
static_assert(sizeof(StoredControl) == 64);

// Offsets may name one record many times, so what is read is bounded apart from where it lies.
constexpr size_t kMostBytesReadPerByte = 16;

class BlobParser {
 public:
  explicit BlobParser(ByteView bytes)
      : bytes_(bytes), budget_(bytes.size() * kMostBytesReadPerByte) {}

  std::optional<SetupDataBlob> Parse() {
    header_ = At<StoredHeader>(0);
    blob_.formset_guid = header_.formset_guid;
    blob_.screen_strings = At<StoredScreenStrings>(header_.screen_strings).ids;
    blob_.formset_ids = List<FormsetIdRecord>(header_.formset_id_list);
    ReadVariables();
    ReadSpecialControls();
    ReadFormsetLengths();
    const std::vector<uint32_t> pages = Offsets(header_.page_list);
    blob_.pages.reserve(pages.size());
    for (const uint32_t offset : pages) {
      if (ok_) blob_.pages.push_back(Page(offset));
    }
    if (!ok_) return std::nullopt;
    return std::move(blob_);
  }

 private:
  // Runs `read` over the bytes from the offset on, and answers for what it read.
  template <typename Read>
  auto ReadAt(size_t offset, Read read) {
    ByteReader in(bytes_, offset);
    auto result = read(in);
    const size_t used = in.position() - offset;
    ok_ = ok_ && in.ok() && used <= budget_;
    if (ok_) budget_ -= used;
    return result;
  }

  template <typename T>
  T At(size_t offset) {
    return ReadAt(offset, [](ByteReader& in) { return in.Read<T>(); });
  }

  std::vector<uint32_t> Offsets(size_t list) {
    return ReadAt(list, [](ByteReader& in) { return in.ReadArray<uint32_t>(in.U32()); });
  }

  // A list whose offsets count from its own start.
  template <typename T>
  std::vector<T> List(size_t list) {
    const std::vector<uint32_t> offsets = Offsets(list);
    std::vector<T> records;
    records.reserve(offsets.size());
    for (const uint32_t offset : offsets) {
      if (ok_) records.push_back(At<T>(list + offset));
    }
    return records;
  }

  void ReadVariables() {
    blob_.variables = List<VariableRecord>(header_.variable_list);
    for (VariableRecord& variable : blob_.variables) {
      variable.name.back() = 0;
      variable.hii_handle = nullptr;
    }
  }

  void ReadSpecialControls() {
    blob_.special_controls = List<SpecialControlRecord>(header_.special_control_list);
    for (SpecialControlRecord& special : blob_.special_controls) special.paths.back() = 0;
  }

  // The table has no count: it runs up to the special-control list.
  void ReadFormsetLengths() {
    const uint32_t size = header_.special_control_list - header_.formset_lengths;
    const ByteView table =
        ReadAt(header_.formset_lengths, [size](ByteReader& in) { return in.Take(size); });
    for (const StoredFormsetLength& entry : ArrayFrom<StoredFormsetLength>(table)) {
      blob_.FormsetLengthTable.push_back(entry.length);
    }
  }

  BuildTimePage Page(size_t offset) {
    const auto stored = At<StoredPage>(offset);
    ok_ = ok_ && stored.formset < blob_.formset_ids.size();
    BuildTimePage page{{.formset = stored.formset,
                        .form_id = stored.form_id,
                        .title = stored.title,
                        .number = stored.number,
                        .parent = stored.parent,
                        .flags = stored.flags}};
    const std::vector<uint32_t> controls = ReadAt(offset + sizeof(stored), [&](ByteReader& in) {
      return in.ReadArray<uint32_t>(stored.control_count);
    });
    page.controls.reserve(controls.size());
    for (const size_t control : controls) {
      if (ok_) page.controls.push_back(Control(header_.control_data + control));
    }
    return page;
  }

  BuildTimeControl Control(size_t offset) {
    const auto stored = At<StoredControl>(offset);
    ok_ = ok_ && stored.variable < blob_.variables.size();
    return {{.type = stored.type,
             .flags = stored.flags,
             .page = stored.page,
             .variable = stored.variable,
             .question_id = stored.question_id,
             .prompt = stored.prompt,
             .help = stored.help,
             .device_path = stored.device_path,
             .destination_page = stored.destination_page,
             .destination_question = stored.destination_question,
             .key_part = stored.key_part,
             .key = stored.key,
             .defaults = ReadAt(offset + sizeof(stored),
                                [&](ByteReader& in) { return Defaults(in, stored); })},
            stored.question,
            stored.condition};
  }

  static ControlDefaults Defaults(ByteReader& in, const StoredControl& control) {
    const auto value = [&] { return in.ReadArray<uint8_t>(control.stored_width); };
    ControlDefaults defaults{.manufacturing = value(), .standard = value()};
    defaults.stores.reserve(control.default_store_count);
    for (size_t i = 0; i < control.default_store_count; ++i) {
      defaults.stores.push_back({.default_id = in.U16(), .value = value()});
    }
    return defaults;
  }

  ByteView bytes_;
  size_t budget_;
  bool ok_ = true;
  StoredHeader header_ = {};
  SetupDataBlob blob_;
};

}  // namespace

std::optional<SetupDataBlob> ParseSetupDataBlob(ByteView bytes) {
  return BlobParser(bytes).Parse();
}

}  // namespace orvo
