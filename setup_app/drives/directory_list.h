// The entries of a directory, and the way from one directory to the next.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "setup_app/drives/drive_list.h"

namespace orvo {

inline constexpr std::u16string_view kParentDirectory = u"..";
inline constexpr size_t kMaxDirectoryPath = 349;
inline constexpr size_t kMaxListedEntries = 4096;

struct DirectoryEntry {
  std::u16string name;
  bool is_directory = false;
  uint64_t size = 0;
  EFI_TIME modified;
};

using DirectoryListing = std::vector<DirectoryEntry>;

// A file is listed when its name contains either.
using NameFilters = std::array<std::u16string_view, 2>;

// In the directory's own order, with ".." but without ".". Nothing when it cannot be opened.
std::optional<DirectoryListing> ReadDirectoryList(const DriveList& list, std::u16string_view path,
                                                  const NameFilters& filters);

// Moves a path that ends in a backslash down to the named directory, or up. False, with the path as
// it was, above the root and beyond kMaxDirectoryPath.
bool ChangeDirectory(std::u16string& path, std::u16string_view name);

}  // namespace orvo
