// The text of a GET request, and what is read from the header of its response.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvo {

// Whether the text can stand in a request as a path or a host and be nothing else: it has no
// blank and no control character.
bool IsRequestWord(std::string_view text);

// Nothing when the host or the path is no such word, or when the two are too long.
std::optional<std::string> BuildGetRequest(std::string_view host, std::string_view path);

// The length of the header with its blank line, once the text holds all of it.
std::optional<size_t> HeaderLength(std::string_view response);

std::optional<uint64_t> GetResponseCode(std::string_view header);

// Nothing unless the header states it as a plain number, and as one number only.
std::optional<uint64_t> GetContentLength(std::string_view header);

// How the bytes of a body are to be taken: one of the codings that the request offers, or none.
enum class BodyCoding { kIdentity, kGzip, kDeflate };

struct BodyForm {
  bool chunked = false;
  uint64_t length = 0;  // Of a body that is not chunked.
  BodyCoding coding = BodyCoding::kIdentity;

  // Whether the server keeps the connection open for the next request.
  bool keeps_connection = true;
};

// Nothing for a body that could not be told apart from what follows it, or that is coded in a way
// that the request does not offer.
std::optional<BodyForm> ReadBodyForm(std::string_view header);

}  // namespace orvo
