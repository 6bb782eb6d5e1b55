// Any format, over arguments of every kind: a bounded result is the start of the unbounded one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

#include "core/strings/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<char16_t> buffer(input.ConsumeIntegral<uint8_t>() + 1);
  const auto number = input.ConsumeIntegral<uint64_t>();
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const std::u16string format(bytes.begin(), bytes.end());
  const orvo::FormatArgument arguments[] = {number, u"wide", number, orvo::EFI_GUID{}, "narrow"};

  const size_t count = orvo::FormatWideV(buffer, format, arguments);
  const std::u16string whole = orvo::FormatWideV(format, arguments);
  if (buffer[count] != 0 ||
      std::u16string_view(buffer.data(), count) != whole.substr(0, buffer.size() - 1)) {
    std::abort();
  }
  return 0;
}
