#include "tests/support/wire.h"

#include "core/strings/characters.h"
#include "netupdate/ascii.h"
#include "platform/uefi/byte_writer.h"
#include "tests/support/fake_machine.h"

namespace orvo::test {

Bytes Wire(std::string_view description) {
  ByteWriter out;
  while (!(description = Trimmed(description)).empty()) {
    if (TakePrefix(description, "'")) {
      out.Append(ElementBytes(TakeUntil(description, '\'')));
    } else {
      out.U8(HexDigitValue(description[0]).value() << 4 | HexDigitValue(description.at(1)).value());
      description.remove_prefix(2);
    }
  }
  return out.Take();
}

Bytes Ppp(std::string_view description) {
  const Bytes bytes = Wire(description);
  const ByteView data = Clip(ByteView(bytes), 4);
  ByteWriter out;
  return out.Append(ByteView(bytes).first(4))
      .BigU16(kPppHeaderSize + data.size())
      .Append(data)
      .Take();
}

Bytes Zip(std::string_view name, ByteView content) {
  ByteWriter deflated;  // One last block that is stored as it is.
  deflated.U8(1).U16(content.size()).U16(~content.size()).Append(content);
  ByteWriter out;
  out.Append(Wire("'PK' 0304 1400 0000 0800 00000000"));
  out.U32(Crc32(content.data(), content.size())).U32(deflated.size()).U32(content.size());
  out.U16(name.size()).U16(2).Append(ElementBytes(name)).Zeros(2);
  return out.Append(deflated.bytes()).Take();
}

EFI_STATUS RecordedLink::SendPppPacket(PppProtocol protocol, std::span<const ByteView> pieces) {
  ByteWriter out;
  out.BigU16(static_cast<uint16_t>(protocol));
  for (const ByteView piece : pieces) out.Append(piece);
  sent.push_back(out.Take());
  return EFI_SUCCESS;
}

}  // namespace orvo::test
