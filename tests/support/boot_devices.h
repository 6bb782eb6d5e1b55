// Boot options, disks and a Legacy BIOS for the fake firmware.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/protocols/legacy_dev_order.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/global_variables.h"
#include "platform/uefi/legacy_bios.h"
#include "platform/uefi/load_option.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {

using Numbers = std::vector<uint16_t>;

inline constexpr uint32_t kInactive = 0;
inline constexpr uint32_t kActive = LOAD_OPTION_ACTIVE;
inline constexpr uint32_t kHidden = LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN;

// The mark of a disabled entry in the cached orders, unless an option has this number.
inline constexpr uint16_t kMark = 0xFFFF;

struct Node {
  NodeKind kind;
  Bytes data = {};
};

DevicePath PathOf(const std::vector<Node>& nodes);
Node FileNode(std::u16string_view name);
Node PartitionNode(uint8_t signature);

// Each option has its variable's name for a description, and a program of that name at its path.
DevicePath ProgramPath(uint16_t number);
void SetOption(std::u16string_view prefix, uint16_t number, const LoadOption& option);
void SetBootOption(uint16_t number, uint32_t attributes = kActive);
void SetDriverOption(uint16_t number, uint32_t attributes = kActive);
void SetLegacyOption(uint16_t number, BbsDeviceType type, std::optional<uint8_t> device = {});

// Nothing when the variable is absent.
std::optional<uint32_t> StoredAttributes(std::u16string_view prefix, uint16_t number);

void SetOrder(const VariableName& variable, const Numbers& order);
Numbers OrderIn(const VariableName& variable);

void SetLegacyGroups(const std::vector<LegacyDevOrderGroup>& groups);
std::vector<Numbers> GroupEntries(ByteView dev_order);

// Device n sits on USB port n, and so is named "USB n" and its type.
class FakeLegacyBios : public FakePart<FakeLegacyBios> {
 public:
  explicit FakeLegacyBios(const std::vector<BbsDeviceType>& devices);

  static DevicePath PathOfDevice(uint8_t index) { return PathOf({{kUsbNode, {index, 0}}}); }

  std::vector<BBS_TABLE> table;
  std::vector<HDD_INFO> channels;
  std::vector<Numbers> boots;  // The table's priorities at each.

 private:
  EFI_STATUS GetBbsInfo(uint16_t* channel_count, HDD_INFO** channel_table, uint16_t* device_count,
                        BBS_TABLE** devices);
  EFI_STATUS LegacyBoot(const EFI_DEVICE_PATH_PROTOCOL*, uint32_t, void*);

  EFI_LEGACY_BIOS_PROTOCOL protocol_ = {};
};

// Takes the place of the engine's message box and pop-up menu, as the graphical setup does.
class ScriptedDialogs : public FakePart<ScriptedDialogs> {
 public:
  void Install();

  std::u16string last_message;
  std::vector<std::u16string> menu;
  std::u16string choice;  // Empty for ESC.

 private:
  EFI_STATUS MessageBox(const char16_t*, const char16_t* text, BoxType, uint8_t*);
  EFI_STATUS PopupMenu(EFI_HII_HANDLE strings, EFI_STRING_ID, EFI_STRING_ID, PopupMenuItem* items,
                       uint16_t count, uint16_t* index);
};

class FakeDisks {
 public:
  // A path that ends in a partition's node makes a partition.
  EFI_HANDLE Add(const DevicePath& path, uint64_t blocks = 2048);

 private:
  std::deque<EFI_BLOCK_IO_MEDIA> media_;
  std::deque<EFI_BLOCK_IO_PROTOCOL> protocols_;
};

// Only its presence counts: the fake firmware's images are found by their paths.
void ProvideFileSystem(EFI_HANDLE handle);

}  // namespace orvo::test
