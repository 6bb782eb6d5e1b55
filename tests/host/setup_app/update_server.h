// What the update server sends, for tests that download an image over the fake network.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tests/support/text.h"

namespace orvo::test {

// The name that the index and the archive give the newest image.
inline constexpr std::string_view kImageName = "KR7-B900-PRO2-ORVO-9999";

// An index whose newest entry is that image, of this version.
std::string IndexOf(std::string_view version);

// A ZIP archive of the image, under kImageName and ".CAP".
std::string ArchiveOf(const Bytes& image);

// Of which only the first `sent` bytes of the body arrive.
std::string ResponseOf(std::string_view body, size_t sent = SIZE_MAX);

// Every name that is looked up is the update server's.
std::optional<Bytes> AnswerQuery(const Bytes& query);

}  // namespace orvo::test
