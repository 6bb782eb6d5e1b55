#include "core/strings/package_edit.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

// The kinds of block that the walk passes. Ids count from 1, one for each string, and a skip
// passes over as many as it says.
enum StringBlock : uint8_t { kEnd = 0x00, kStringUcs2 = 0x14, kSkip2 = 0x21, kSkip1 = 0x22 };

// What follows the header of a string package; its offsets count from the package's start.
struct StringPackageOffsets {
  uint32_t header_size;
  uint32_t string_info_offset;
};
static_assert(sizeof(StringPackageOffsets) == 8);

// A package's length has 24 bits.
constexpr size_t kLongestPackage = (size_t{1} << 24) - 1;

// An edited text, and where the old one lies in the list, terminator and all.
struct Splice {
  size_t at;
  size_t size;
  std::u16string text;

  ByteView bytes() const {
    return {reinterpret_cast<const uint8_t*>(text.c_str()), (text.size() + 1) * sizeof(char16_t)};
  }
};

// A package of the list, and the texts that change in it.
struct PackagePlan {
  size_t at;
  size_t size;
  std::vector<Splice> splices;

  size_t edited_size() const {
    size_t size_now = size;
    for (const Splice& splice : splices) size_now = size_now - splice.size + splice.bytes().size();
    return size_now;
  }
};

const StringEdit* EditFor(std::span<const StringEdit> edits, uint32_t id) {
  const auto found = std::ranges::find(edits, id, &StringEdit::id);
  return found != edits.end() ? &*found : nullptr;
}

// Walks the blocks of a string package as far as the last string to edit.
bool PlanStringPackage(ByteView list, std::span<const StringEdit> edits, PackagePlan& plan) {
  const ByteView package = list.subspan(plan.at, plan.size);
  ByteReader header(package, sizeof(EFI_HII_PACKAGE_HEADER));
  const auto offsets = header.Read<StringPackageOffsets>();
  if (!header.ok() || offsets.string_info_offset < header.position()) return false;

  const uint32_t last = std::ranges::max(edits, {}, &StringEdit::id).id;
  ByteReader in(package, offsets.string_info_offset);
  for (uint32_t id = 1; id <= last && in.ok();) {
    const uint8_t block = ByteReader(in).U8();
    if (block == kEnd) break;
    in.Skip(sizeof(block));
    if (block == kSkip1) {
      id += in.U8();
    } else if (block == kSkip2) {
      id += in.U16();
    } else if (block != kStringUcs2) {
      return false;
    } else {
      const size_t start = in.position();
      std::u16string text = in.Utf16Z();
      if (const StringEdit* edit = EditFor(edits, id++); edit != nullptr && in.ok()) {
        edit->edit(text);
        plan.splices.push_back({plan.at + start, in.position() - start, std::move(text)});
      }
    }
  }
  return in.ok() && plan.edited_size() <= kLongestPackage;
}

// The packages up to the end package, with the edits of each string package.
std::optional<std::vector<PackagePlan>> PlanList(ByteView list, std::span<const StringEdit> edits) {
  std::vector<PackagePlan> plans;
  ByteReader in(list, sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  for (uint8_t type = EFI_HII_PACKAGE_TYPE_ALL; type != EFI_HII_PACKAGE_END;) {
    const auto header = ByteReader(in).Read<EFI_HII_PACKAGE_HEADER>();
    PackagePlan& plan = plans.emplace_back(PackagePlan{in.position(), header.Length, {}});
    in.Skip(header.Length);
    type = header.Type;
    if (!in.ok() || header.Length < sizeof(header)) return std::nullopt;
    if (type == EFI_HII_PACKAGE_STRINGS && !edits.empty() &&
        !PlanStringPackage(list, edits, plan)) {
      return std::nullopt;
    }
  }
  return plans;
}

// Fills the block front to back.
class Filler {
 public:
  explicit Filler(MutableBytes bytes) : bytes_(bytes) {}

  // A call of memcpy, since the compiler makes a copy loop byte by byte of std::copy here. What
  // would not fit is not written, and the block is then not whole.
  void Put(ByteView bytes) {
    if (overflowed_ || bytes.size() > bytes_.size() - filled_) {
      overflowed_ = true;
      return;
    }
    if (!bytes.empty()) std::memcpy(bytes_.data() + filled_, bytes.data(), bytes.size());
    filled_ += bytes.size();
  }
  template <typename T>
  void Put(const T& value) {
    Put(BytesOf(value));
  }

  bool whole() const { return !overflowed_ && filled_ == bytes_.size(); }

 private:
  MutableBytes bytes_;
  size_t filled_ = 0;
  bool overflowed_ = false;
};

void PutPackage(ByteView list, const PackagePlan& plan, Filler& out) {
  auto header = ByteReader(list, plan.at).Read<EFI_HII_PACKAGE_HEADER>();
  header.Length = static_cast<uint32_t>(plan.edited_size());
  out.Put(header);
  size_t copied = plan.at + sizeof(header);
  for (const Splice& splice : plan.splices) {
    out.Put(list.subspan(copied, splice.at - copied));
    out.Put(splice.bytes());
    copied = splice.at + splice.size;
  }
  out.Put(list.subspan(copied, plan.at + plan.size - copied));
}

}  // namespace

PageBlock EditPackageListStrings(ByteView list, std::span<const StringEdit> edits) {
  const auto list_header = ByteReader(list).Read<EFI_HII_PACKAGE_LIST_HEADER>();
  const std::optional<std::vector<PackagePlan>> plans = PlanList(list, edits);
  if (!plans) return {};
  size_t length = sizeof(list_header);
  for (const PackagePlan& plan : *plans) length += plan.edited_size();
  if (length > UINT32_MAX) return {};

  // The filler writes every byte.
  PageBlock edited = PageBlock::AllocateToFill(length);
  if (!edited) return {};
  Filler out(edited.bytes());
  out.Put(EFI_HII_PACKAGE_LIST_HEADER{list_header.PackageListGuid, static_cast<uint32_t>(length)});
  for (const PackagePlan& plan : *plans) PutPackage(list, plan, out);
  // Left unzeroed, the block holds what its memory held before wherever the plan was short.
  if (!out.whole()) return {};
  return edited;
}

}  // namespace orvo
