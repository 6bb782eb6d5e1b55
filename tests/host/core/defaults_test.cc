#include <numeric>

#include "core/defaults/default_legacy_order.h"
#include "core/defaults/defaults_caches.h"
#include "core/setup_data/engine_tables.h"
#include "platform/protocols/password_record.h"
#include "platform/uefi/byte_writer.h"
#include "tests/support/boot_devices.h"
#include "tests/support/engine_test.h"

namespace orvo::test {
namespace {

constexpr VariableName kFirst{u"A", Guid("11111111-0000-0000-0000-000000000000")};
constexpr VariableName kSecond{u"B", kFirst.vendor};

constexpr uint8_t kAscii = 0x02, kOwnGuid = 0x04, kDataOnly = 0x08, kExtended = 0x10, kValid = 0x80;
constexpr uint32_t kLast = 0xFFFFFF;
constexpr size_t kHeaderSize = 10;

Bytes Record(uint8_t flags, ByteView body, uint32_t next = kLast) {
  return ByteWriter()
      .U32(0x5241564E)
      .U16(kHeaderSize + body.size())
      .U32(next | flags << 24)
      .Append(body)
      .Take();
}

Bytes Named(const VariableName& variable, ByteView data, uint32_t next = kLast) {
  return Record(kValid | kOwnGuid,
                ByteWriter().Write(variable.vendor).Utf16Z(variable.name).Append(data).bytes(),
                next);
}

// The first variable with a checksum, which is off by the error.
Bytes Summed(uint8_t data, uint8_t error) {
  constexpr uint8_t kFlags = kValid | kAscii | kExtended;
  Bytes body = {0, 'A', 0, data, 1, 0, 4, 0};
  body[5] = error - std::accumulate(body.begin(), body.end(), kFlags + kHeaderSize + body.size());
  return Record(kFlags, body);
}

// With one GUID in the table at its end.
Bytes Image(std::initializer_list<Bytes> records) {
  ByteWriter image;
  for (const Bytes& record : records) image.Append(record);
  return image.U64(UINT64_MAX).U64(UINT64_MAX).Write(kFirst.vendor).Take();
}

TEST(ImageStoreTest, FindsTheCurrentValue) {
  const Bytes one = Named(kFirst, Bytes{1});
  const auto skip = static_cast<uint32_t>(one.size());
  Bytes endless = one;
  endless[4] = endless[5] = 0xFF;
  const std::tuple<const char*, Bytes, std::optional<Bytes>> cases[] = {
      {"after another", Image({Named(kSecond, Bytes{2}), one}), Bytes{1}},
      {"by GUID index and ASCII name", Image({Record(kValid | kAscii, Bytes{0, 'A', 0, 7})}),
       Bytes{7}},
      {"a GUID index outside the image",
       Image({Record(kValid | kAscii, Bytes{99, 'A', 0, 7})}),
       {}},
      {"at the end of its chain",
       Image({Named(kFirst, Bytes{1}, skip), Record(kValid | kDataOnly, Bytes{3, 4})}),
       Bytes{3, 4}},
      {"a chain that breaks off", Image({Named(kFirst, Bytes{1}, skip)}), Bytes{1}},
      {"a chain that leads to itself", Image({Named(kFirst, Bytes{2}, 0), one}), Bytes{1}},
      {"a right checksum", Image({Summed(5, 0), one}), Bytes{5}},
      {"a wrong checksum", Image({Summed(5, 1), one}), Bytes{1}},
      {"a deleted record", Image({Record(kAscii, Bytes{0, 'A', 0, 7}), one}), Bytes{1}},
      {"an extended header too large", Image({Record(kValid | kExtended, Bytes{0, 99, 0}), one}),
       Bytes{1}},
      {"a name without its end", Image({Record(kValid | kAscii, Bytes{0, 'A'})}), {}},
      {"after an erased record", Image({endless, one}), {}},
      {"cut short", Bytes(one.begin(), one.end() - 1), {}},
  };
  for (const auto& [name, image, expected] : cases) {
    const std::optional<ByteView> value = ImageStore::InitImageStore(image).GetStoreData(kFirst);
    EXPECT_EQ(value ? std::optional(ToBytes(*value)) : std::nullopt, expected) << name;
  }
}

TEST_F(EngineTest, AnImageOverlaysAnEntryButNotItsPasswords) {
  const auto overlaid = [](VariableIndex index, ByteView entry, ByteView value) {
    Buffer buffer = Buffer::CopyOf(entry);
    const Bytes image = Image({Named(Tables().variables[index].Name(), value)});
    ApplyDefaultsImage(index, ImageStore::InitImageStore(image), buffer);
    return ToBytes(buffer.view());
  };
  EXPECT_EQ(overlaid(var::kSetup, Bytes{1, 1, 1}, Bytes{2, 2}), (Bytes{2, 2, 1}));
  EXPECT_EQ(overlaid(var::kSetup, Bytes{1}, Bytes{2, 2}), (Bytes{2, 2}));
  EXPECT_EQ(overlaid(var::kPasswords, BytesOf(PasswordRecord{.user = {u'U'}}),
                     BytesOf(PasswordRecord{{u'X'}, {u'Y'}, LogoMode::kScaled})),
            ToBytes(BytesOf(PasswordRecord{.user = {u'U'}, .logo = LogoMode::kScaled})));
  // However short the image's record is.
  const PasswordRecord whole{{u'U'}, {u'A'}, LogoMode::kOwnSize};
  for (const size_t given : {size_t{1}, size_t{6}, offsetof(PasswordRecord, logo)}) {
    EXPECT_EQ(overlaid(var::kPasswords, BytesOf(whole), Bytes(given, 0x55)),
              ToBytes(BytesOf(whole)))
        << given;
  }
  // A record too short to hold both passwords keeps none of its own.
  const PasswordRecord image{{u'X'}, {u'Y'}, LogoMode::kScaled};
  for (const size_t stored : {size_t{1}, size_t{79}, offsetof(PasswordRecord, logo)}) {
    EXPECT_EQ(overlaid(var::kPasswords, Bytes(stored, 0x55), BytesOf(image)),
              ToBytes(BytesOf(image)))
        << stored;
  }
}

TEST_F(EngineTest, ADefaultLegacyOrderIsFittedToTheGroupsThatAreThere) {
  FakeLegacyBios bios({BBS_HARDDISK, BBS_HARDDISK, BBS_HARDDISK, BBS_HARDDISK, BBS_CDROM});
  // Disks 0 and 1 are on SATA; 2 and 3 are USB drives, which are hard disks too.
  for (const uint8_t port : {0, 1}) {
    bios.table[port].DeviceHandle =
        firmware.protocols.ProvidePath(PathOf({{kSataNode, {port, 0, 0, 0, 0, 0}}}).view());
  }
  SetLegacyGroups({{BBS_HARDDISK, {0, 1}}, {BBS_HARDDISK, {2, 3}}, {BBS_CDROM, {4}}});
  const auto mapped = [](const std::vector<LegacyDevOrderGroup>& image) {
    return GroupEntries(MapLegacyDevOrderToBbs(LegacyGroupsBytes(image)).view());
  };

  using Groups = std::vector<Numbers>;
  EXPECT_EQ(mapped({{BBS_CDROM, {4}}, {BBS_HARDDISK, {3, 2}}, {BBS_HARDDISK, {1, 0}}}),
            (Groups{{1, 0}, {3, 2}, {4}}));
  // The image has no group for the USB drives.
  EXPECT_EQ(mapped({{BBS_HARDDISK, {1, 0}}, {BBS_HARDDISK, {0, 1}}, {BBS_CDROM, {4}}}),
            (Groups{{0, 1}, {2, 3}, {4}}));
  // The image is of another size than the stored order.
  EXPECT_EQ(mapped({{BBS_HARDDISK, {1, 0}}, {BBS_CDROM, {4}}}), Groups());
}

}  // namespace
}  // namespace orvo::test
