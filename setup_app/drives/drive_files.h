// Whole files on the volumes of a drive list. A path is written as "fs2:\folder\name".
#pragma once

#include <string_view>

#include "platform/uefi/file_system.h"
#include "setup_app/drives/drive_list.h"

namespace orvo {

inline constexpr char16_t kPathSeparator = u'\\';

// The text without the character at either end.
std::u16string_view TrimChar(std::u16string_view text, char16_t character);

// SIZE_MAX for a number that is too large.
size_t DriveNumberFromPath(std::u16string_view path);

// Whether it can only name an entry of the directory to whose path it is appended.
bool IsPlainFileName(std::u16string_view name);

// Null after any failure.
FilePtr OpenDriveFile(const DriveList& list, std::u16string_view path, uint64_t mode);

enum class ReadResult { kRead, kNotOpened, kNotRead, kTooLarge };

// The bytes are the whole file's after kRead, and empty otherwise. One that is larger than
// `largest` is not read.
ReadResult ReadDriveFile(const DriveList& list, std::u16string_view path, uint64_t largest,
                         Buffer& bytes, const ReadProgress& progress = {});

enum class SaveResult { kSaved, kNotCreated, kNotWritten };

// A file of that name is replaced only once the new one is whole, and no part of one is left.
SaveResult SaveDriveFile(const DriveList& list, std::u16string_view path, ByteView bytes);

}  // namespace orvo
