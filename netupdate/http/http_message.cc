#include "netupdate/http/http_message.h"

#include <algorithm>

#include "netupdate/ascii.h"

namespace orvo {
namespace {

constexpr size_t kMaxRequestLength = 1023;
constexpr uint8_t kDelete = 0x7F;

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr size_t kStatusCodeOffset = sizeof("HTTP/1.1 ") - 1;
constexpr size_t kStatusCodeLength = 3;

std::optional<uint64_t> WholeNumber(std::string_view text) {
  const std::optional<uint64_t> number = TakeDecimal(text);
  return text.empty() ? number : std::nullopt;
}

}  // namespace

bool IsRequestWord(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](uint8_t c) { return c > ' ' && c != kDelete; });
}

std::optional<std::string> BuildGetRequest(std::string_view host, std::string_view path) {
  if (!IsRequestWord(host) || !IsRequestWord(path)) return std::nullopt;
  std::string request = "GET ";
  request.append(path).append(" HTTP/1.1\r\n");
  request.append("Accept: */*\r\n");
  request.append("Accept-Encoding: gzip, deflate\r\n");
  request.append("Host: ").append(host).append("\r\n");
  request.append("Connection: Keep-Alive\r\n\r\n");
  if (request.size() > kMaxRequestLength) return std::nullopt;
  return request;
}

std::optional<size_t> HeaderLength(std::string_view response) {
  const size_t end = response.find(kHeaderEnd);
  if (end == std::string_view::npos) return std::nullopt;
  return end + kHeaderEnd.size();
}

std::optional<uint64_t> GetResponseCode(std::string_view header) {
  const size_t start = header.find("HTTP/");
  if (start == std::string_view::npos) return std::nullopt;
  if (header.size() - start < kStatusCodeOffset + kStatusCodeLength) return std::nullopt;
  return WholeNumber(header.substr(start + kStatusCodeOffset, kStatusCodeLength));
}

std::optional<uint64_t> GetContentLength(std::string_view header) {
  std::optional<uint64_t> length;
  while (!header.empty()) {
    std::string_view line = TakeUntil(header, '\n');
    if (!EqualIgnoringCase(TakeUntil(line, ':'), "Content-Length")) continue;
    const std::optional<uint64_t> stated = WholeNumber(Trimmed(line));
    if (!stated || (length && length != stated)) return std::nullopt;
    length = stated;
  }
  return length;
}

bool IsCompressed(std::string_view header) {
  while (!header.empty()) {
    std::string_view line = TakeUntil(header, '\n');
    if (!EqualIgnoringCase(TakeUntil(line, ':'), "Content-Encoding")) continue;
    const std::string_view coding = Trimmed(line);
    if (EqualIgnoringCase(coding, "gzip") || EqualIgnoringCase(coding, "deflate")) return true;
  }
  return false;
}

}  // namespace orvo
