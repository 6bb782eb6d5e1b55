// Comparing and searching bytes.
#include <cstddef>
#include <cstdint>

extern "C" {

int memcmp(const void* left, const void* right, size_t size) {
  const auto* a = static_cast<const uint8_t*>(left);
  const auto* b = static_cast<const uint8_t*>(right);
  for (size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return a[i] - b[i];
  }
  return 0;
}

const void* memchr(const void* bytes, int value, size_t size) {
  for (const auto* at = static_cast<const uint8_t*>(bytes); size != 0; --size, ++at) {
    if (*at == static_cast<uint8_t>(value)) return at;
  }
  return nullptr;
}

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

}  // extern "C"
