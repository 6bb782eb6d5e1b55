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

template <typename Visit>
void ForEachListItem(std::string_view list, Visit visit) {
  while (!list.empty()) {
    const std::string_view item = Trimmed(TakeUntil(list, ','));
    if (!item.empty()) visit(item);
  }
}

std::optional<BodyCoding> CodingNamed(std::string_view name) {
  if (EqualIgnoringCase(name, "identity")) return BodyCoding::kIdentity;
  if (EqualIgnoringCase(name, "gzip") || EqualIgnoringCase(name, "x-gzip"))
    return BodyCoding::kGzip;
  if (EqualIgnoringCase(name, "deflate")) return BodyCoding::kDeflate;
  return std::nullopt;
}

// One coding at most: two would be undone one after the other, which no server here needs.
bool TakeCodings(std::string_view list, BodyCoding& coding) {
  bool known = true;
  ForEachListItem(list, [&](std::string_view name) {
    const std::optional<BodyCoding> named = CodingNamed(name);
    if (named == BodyCoding::kIdentity) return;
    known = known && named && coding == BodyCoding::kIdentity;
    if (named) coding = *named;
  });
  return known;
}

// Chunked must come last, so that the body ends where its framing says.
bool TakeTransferCodings(std::string_view list, bool& chunked, std::optional<BodyCoding>& coding) {
  bool known = true;
  ForEachListItem(list, [&](std::string_view name) {
    if (chunked) known = false;
    if (EqualIgnoringCase(name, "chunked")) {
      chunked = true;
      return;
    }
    const std::optional<BodyCoding> named = CodingNamed(name);
    known = known && named && named != BodyCoding::kIdentity && !coding;
    coding = named;
  });
  return known && chunked;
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

// The code is three digits, and the reason, which may be empty, follows it behind a space.
std::optional<uint64_t> GetResponseCode(std::string_view header) {
  const size_t start = header.find("HTTP/");
  if (start == std::string_view::npos) return std::nullopt;
  if (header.size() - start < kStatusCodeOffset + kStatusCodeLength) return std::nullopt;
  std::string_view rest = header.substr(start + kStatusCodeOffset);
  const std::string_view code = rest.substr(0, kStatusCodeLength);
  rest.remove_prefix(kStatusCodeLength);
  if (!rest.empty() && rest.front() != ' ' && rest.front() != '\r') return std::nullopt;
  return WholeNumber(code);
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

std::optional<BodyForm> ReadBodyForm(std::string_view header) {
  BodyForm form;
  std::optional<BodyCoding> transfer_coding;
  // Where GetResponseCode finds the status line.
  std::string_view version = header.substr(std::min(header.find("HTTP/"), header.size()));
  version = version.substr(0, version.find(' '));
  bool says_close = false;
  bool says_keep_alive = false;
  for (std::string_view lines = header; !lines.empty();) {
    std::string_view line = TakeUntil(lines, '\n');
    const std::string_view name = TakeUntil(line, ':');
    if (EqualIgnoringCase(name, "Connection")) {
      ForEachListItem(line, [&](std::string_view option) {
        says_close |= EqualIgnoringCase(option, "close");
        says_keep_alive |= EqualIgnoringCase(option, "keep-alive");
      });
    } else if (EqualIgnoringCase(name, "Content-Encoding")) {
      if (!TakeCodings(line, form.coding)) return std::nullopt;
    } else if (EqualIgnoringCase(name, "Transfer-Encoding")) {
      if (form.chunked || !TakeTransferCodings(line, form.chunked, transfer_coding)) {
        return std::nullopt;
      }
    }
  }
  if (transfer_coding) {
    if (form.coding != BodyCoding::kIdentity) return std::nullopt;
    form.coding = *transfer_coding;
  }
  form.keeps_connection = !says_close && (version != "HTTP/1.0" || says_keep_alive);
  if (form.chunked) return form;
  const std::optional<uint64_t> length = GetContentLength(header);
  if (!length) return std::nullopt;
  form.length = *length;
  return form;
}

}  // namespace orvo
