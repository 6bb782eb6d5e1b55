// The functions through which Skia reads files. Its FILE is our FileStream.
#include <SkOSFile.h>

#include "toolkit/files/file_stream.h"

namespace {

orvo::FileStream& StreamOf(FILE* file) { return *reinterpret_cast<orvo::FileStream*>(file); }

size_t BytesLeft(FILE* file) { return sk_fgetsize(file) - sk_ftell(file); }

}  // namespace

FILE* sk_fopen(const char path[], SkFILE_Flags /*flags*/) {
  return reinterpret_cast<FILE*>(orvo::OpenFileByName(path).release());
}

void sk_fclose(FILE* file) { delete &StreamOf(file); }

size_t sk_fgetsize(FILE* file) { return StreamOf(file).size(); }

size_t sk_ftell(FILE* file) { return StreamOf(file).file->position; }

int sk_feof(FILE* file) { return BytesLeft(file) == 0 ? 1 : 0; }

// Skia asks for more than there is, and skips bytes by reading them into no buffer.
size_t sk_fread(void* buffer, size_t size, FILE* file) {
  size = std::min(size, BytesLeft(file));
  if (buffer == nullptr) return sk_fmove(file, static_cast<long>(size)) ? size : 0;
  return FileStreamRead(StreamOf(file), {static_cast<uint8_t*>(buffer), size});
}

bool sk_fseek(FILE* file, size_t position) {
  return !orvo::Failed(
      FileStreamSeek(StreamOf(file), static_cast<int64_t>(position), orvo::SeekOrigin::kStart));
}

bool sk_fmove(FILE* file, long offset) {
  return !orvo::Failed(FileStreamSeek(StreamOf(file), offset, orvo::SeekOrigin::kCurrent));
}

bool sk_frewind(FILE* file) { return sk_fseek(file, 0); }
