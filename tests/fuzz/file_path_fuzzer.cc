// A volume label, a line feed and a path: no label takes over "fs0:", and no name reaches memory.
#include "core/strings/text_tools.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_drive.h"
#include "tests/support/fake_firmware.h"
#include "toolkit/files/file_stream.h"

namespace orvo::test {
namespace {

void ReadWhole(FileObject* file) {
  // A path that opens no file is a valid outcome. The files on both drives hold one or two bytes,
  // hence the bound on the size.
  if (file == nullptr) return;
  Check(file->size <= 2);
  Bytes bytes(file->size);
  size_t count = 0;
  Check(ReadFileObject(*file, bytes, count) == EFI_SUCCESS && count == bytes.size());
}

void Fuzz(std::string_view input) {
  FakeFirmware firmware;
  firmware.protocols.Withhold(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid);
  // Without a line feed the whole input is the label and the path is empty. The second min keeps
  // substr from throwing: for "ab", feed is 2 and feed + 1 would lie past the end.
  const size_t feed = std::min(input.find('\n'), input.size());
  const std::string path(input.substr(std::min(feed + 1, input.size())));
  FakeDrive own;
  FakeDrive stranger(AsciiToUnicodeString(input.substr(0, feed)));
  // The lengths tell the drives apart: a size of 1 below proves that "fs0:" still leads to this
  // one.
  own.files[u"\\a"] = {1};
  stranger.files[u"\\a"] = {2, 2};

  Check(OpenFileByPath("fs0:\\a")->size == 1);
  if (const auto stream = OpenFileByName("file://" + path)) ReadWhole(stream->file.get());
  if (!path.starts_with("a:") && !path.starts_with("A:")) ReadWhole(OpenFileByPath(path).get());
  // The stream and the temporary files are gone by now, so a count above zero is a leaked handle.
  Check(own.open_files + stranger.open_files == 0);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
