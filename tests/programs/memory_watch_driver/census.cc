/*
 * Replaces seven boot services with wrappers that keep a hash table of the pool blocks, page
 * ranges and events still held, each with its caller's return address. A wrapper calls the saved
 * original and notes a success, or drops the note before it frees. The start sets up the table
 * first and then swaps the pointers; the report matches callers to loaded images and logs a sum
 * for each. Timer code can allocate in the middle of all this, so the table is touched with
 * interrupts off.
 */
#include "tests/programs/memory_watch_driver/census.h"

#include <array>
#include <cstring>
#include <vector>

#include "platform/runtime/debug.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/system_table.h"

namespace orvo::test {
namespace {

// An empty slot has kind kNone, which is zero, so clearing the table's memory empties it.
enum class Kind : uint8_t { kNone, kPool, kPages, kEvent };

struct Block {
  uintptr_t address;
  uint64_t bytes;
  // Return address of the wrapper's call, later matched against the images' address ranges.
  uintptr_t caller;
  Kind kind;
};

constexpr size_t kCapacity = size_t{1} << 17;

// Filled before the boot services are wrapped, and read only through them afterwards.
struct Census {
  // Copied before the pointers are swapped. The wrappers must call through this copy, or they
  // would call themselves.
  EFI_BOOT_SERVICES original = {};
  Block* blocks = nullptr;
  size_t held = 0;
  size_t lost = 0;  // Blocks that found no room in the table.
};
constinit Census g_census;

// Saves the flags and puts them back, rather than just enabling interrupts, so that it can be used
// where they are already off.
class InterruptsOff {
 public:
  InterruptsOff() { asm volatile("pushfq\n\tpopq %0\n\tcli" : "=r"(flags_) : : "memory"); }
  ~InterruptsOff() { asm volatile("pushq %0\n\tpopfq" : : "r"(flags_) : "memory", "cc"); }

 private:
  uintptr_t flags_ = 0;
};

// Multiplicative hash: of the 64-bit product the shift by 47 leaves the top 17 bits, 0 to 131071,
// which is exactly the range of kCapacity. The two must change together.
size_t Home(uintptr_t address) { return (address >> 3) * 0x9E37'79B9'7F4A'7C15 >> 47; }
size_t Next(size_t slot) { return (slot + 1) % kCapacity; }

void Note(const void* address, uint64_t bytes, const void* caller, Kind kind) {
  const InterruptsOff off;
  // At most 65535 of the 131072 slots are filled. The probing loops here and in Forget end only at
  // a match or an empty slot, so the table must never be full.
  if (g_census.held + 1 >= kCapacity / 2) {
    ++g_census.lost;
    return;
  }
  const auto key = reinterpret_cast<uintptr_t>(address);
  size_t slot = Home(key);
  while (g_census.blocks[slot].kind != Kind::kNone && g_census.blocks[slot].address != key) {
    slot = Next(slot);
  }
  // An address that is already in the table has its entry overwritten and is not counted twice.
  if (g_census.blocks[slot].kind == Kind::kNone) ++g_census.held;
  g_census.blocks[slot] = {key, bytes, reinterpret_cast<uintptr_t>(caller), kind};
}

// Linear probing, so a removed block's slot takes the next one that would have wanted it.
void Forget(const void* address) {
  const InterruptsOff off;
  const auto key = reinterpret_cast<uintptr_t>(address);
  size_t hole = Home(key);
  while (g_census.blocks[hole].kind != Kind::kNone && g_census.blocks[hole].address != key) {
    hole = Next(hole);
  }
  // Blocks handed out before the census began, and those counted as lost, are not in the table.
  if (g_census.blocks[hole].kind == Kind::kNone) return;
  --g_census.held;
  for (size_t slot = Next(hole); g_census.blocks[slot].kind != Kind::kNone; slot = Next(slot)) {
    const size_t home = Home(g_census.blocks[slot].address);
    // An entry stays if its home lies after the hole and up to its own slot, going round the end
    // of the table. With the hole at 5, an entry in slot 7 with home 6 stays, while one with home
    // 5 moves to 5 and leaves the hole at 7. Without the move, a search from 5 would stop at the
    // hole and miss it.
    const bool stays = hole <= slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
    if (stays) continue;
    g_census.blocks[hole] = g_census.blocks[slot];
    hole = slot;
  }
  g_census.blocks[hole].kind = Kind::kNone;
}

EFI_STATUS EFIAPI AllocatePool(EFI_MEMORY_TYPE type, size_t size, void** block) {
  const EFI_STATUS status = g_census.original.AllocatePool(type, size, block);
  // The return address is taken here because inside Note it would point into this wrapper.
  if (!Failed(status)) Note(*block, size, __builtin_return_address(0), Kind::kPool);
  return status;
}

EFI_STATUS EFIAPI FreePool(void* block) {
  // Forgotten before it is freed: once freed, the address could go to an allocation by a timer's
  // notify function, whose new note would then be removed instead.
  Forget(block);
  return g_census.original.FreePool(block);
}

EFI_STATUS EFIAPI AllocatePages(EFI_ALLOCATE_TYPE how, EFI_MEMORY_TYPE type, size_t pages,
                                EFI_PHYSICAL_ADDRESS* address) {
  const EFI_STATUS status = g_census.original.AllocatePages(how, type, pages, address);
  if (!Failed(status)) {
    Note(reinterpret_cast<void*>(*address), pages * EFI_PAGE_SIZE, __builtin_return_address(0),
         Kind::kPages);
  }
  return status;
}

EFI_STATUS EFIAPI FreePages(EFI_PHYSICAL_ADDRESS address, size_t pages) {
  Forget(reinterpret_cast<void*>(address));
  return g_census.original.FreePages(address, pages);
}

EFI_STATUS EFIAPI CreateEvent(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context,
                              EFI_EVENT* event) {
  const EFI_STATUS status = g_census.original.CreateEvent(type, tpl, notify, context, event);
  if (!Failed(status)) Note(*event, 0, __builtin_return_address(0), Kind::kEvent);
  return status;
}

EFI_STATUS EFIAPI CreateEventEx(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context,
                                const EFI_GUID* group, EFI_EVENT* event) {
  const EFI_STATUS status =
      g_census.original.CreateEventEx(type, tpl, notify, context, group, event);
  if (!Failed(status)) Note(*event, 0, __builtin_return_address(0), Kind::kEvent);
  return status;
}

EFI_STATUS EFIAPI CloseEvent(EFI_EVENT event) {
  Forget(event);
  return g_census.original.CloseEvent(event);
}

struct Image {
  uintptr_t base = 0;
  uint64_t size = 0;
  EFI_GUID file = {};  // Of the firmware file that it was loaded from, where it was.
};

std::vector<Image> LoadedImages() {
  std::vector<Image> images;
  for (EFI_HANDLE handle : HandlesWith<EFI_LOADED_IMAGE_PROTOCOL>()) {
    const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(handle);
    if (loaded == nullptr) continue;
    images.push_back({reinterpret_cast<uintptr_t>(loaded->ImageBase), loaded->ImageSize,
                      FirmwareFileOf(*loaded).value_or(EFI_GUID{})});
  }
  return images;
}

struct Sum {
  // Null is a valid key, so the flag below tells an unused sum from the one for no image.
  const Image* image = nullptr;
  bool used = false;
  uint64_t pool = 0, pool_blocks = 0, pages = 0, page_blocks = 0, events = 0;

  void Add(const Block& block) {
    switch (block.kind) {
      case Kind::kPool:
        pool += block.bytes, ++pool_blocks;
        break;
      case Kind::kPages:
        pages += block.bytes, ++page_blocks;
        break;
      case Kind::kEvent:
        ++events;
        break;
      case Kind::kNone:
        break;
    }
  }
};

// Blocks of code outside every image, such as the firmware's core, are summed under none.
template <size_t kCount>
void AddTo(std::array<Sum, kCount>& sums, const Image* image, const Block& block) {
  // Sums are filled from the front, so the first unused one proves that the image has none yet.
  // Once all are taken, blocks of further images are left out.
  for (Sum& sum : sums) {
    if (sum.used && sum.image != image) continue;
    sum.used = true;
    sum.image = image;
    sum.Add(block);
    return;
  }
}

}  // namespace

void StartCensus() {
  EFI_BOOT_SERVICES& boot = Boot();
  g_census.original = boot;
  EFI_PHYSICAL_ADDRESS table = 0;
  constexpr size_t kPages = kCapacity * sizeof(Block) / EFI_PAGE_SIZE;
  // On failure nothing is wrapped, and the null table makes ReportCensus return at once. Coming
  // before the swap, this allocation is not in the census itself.
  if (Failed(boot.AllocatePages(AllocateAnyPages, EfiBootServicesData, kPages, &table))) return;
  g_census.blocks = reinterpret_cast<Block*>(table);
  memset(g_census.blocks, 0, kPages * EFI_PAGE_SIZE);

  const InterruptsOff off;
  boot.AllocatePool = AllocatePool;
  boot.FreePool = FreePool;
  boot.AllocatePages = AllocatePages;
  boot.FreePages = FreePages;
  boot.CreateEvent = CreateEvent;
  boot.CreateEventEx = CreateEventEx;
  boot.CloseEvent = CloseEvent;
  // The header's checksum is defined over the table with this field as zero, and the new pointers
  // have changed it.
  boot.Hdr.CRC32 = 0;
  uint32_t crc = 0;
  g_census.original.CalculateCrc32(&boot, boot.Hdr.HeaderSize, &crc);
  boot.Hdr.CRC32 = crc;
}

void ReportCensus() {
  if (g_census.blocks == nullptr) return;
  // Built while interrupts are still on, as it allocates; the walk over the table below does not.
  const std::vector<Image> images = LoadedImages();
  auto image_of = [&](uintptr_t caller) -> const Image* {
    for (const Image& image : images) {
      if (caller >= image.base && caller < image.base + image.size) return &image;
    }
    return nullptr;
  };

  // Kept off the stack, which a timer's notify function shares with the code that it interrupts.
  static std::array<Sum, 96> by_image;
  // The array outlives the call, and its old sums point into the image list of the previous
  // report.
  by_image = {};
  size_t held = 0, lost = 0;
  {
    const InterruptsOff off;
    // Copied here so that the printing can wait until interrupts are on again.
    held = g_census.held, lost = g_census.lost;
    for (size_t slot = 0; slot < kCapacity; ++slot) {
      const Block& block = g_census.blocks[slot];
      if (block.kind == Kind::kNone) continue;
      AddTo(by_image, image_of(block.caller), block);
    }
  }
  DebugPrint("memory census: %ld blocks, %ld not noted\n", held, lost);
  for (const Sum& sum : by_image) {
    if (!sum.used) continue;
    DebugPrint("memory census: image %g pool %ld in %ld, pages %ld in %ld, events %ld\n",
               sum.image != nullptr ? sum.image->file : EFI_GUID{}, sum.pool, sum.pool_blocks,
               sum.pages, sum.page_blocks, sum.events);
  }
}

}  // namespace orvo::test
