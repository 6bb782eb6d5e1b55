// The update index: the text file in which the server lists a board's images.
//
//   <version>4102
//   <release-date>15/07/2019
//   <path>\pub\ORVO\mb\IMAGE.zip
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

struct UpdateIndexEntry {
  uint64_t Version = 0;
  uint16_t year = 0;  // Counted from 2000.
  uint8_t month = 0;
  uint8_t day = 0;
  std::u16string ROMPath = {};
  std::u16string Name = {};
};

struct UpdateIndex {
  // The newest image. An index without any gives a version below every real one, and no name.
  UpdateIndexEntry summary() const;

  // The complete entries. The first has taken on the version, path and name of the newest.
  std::vector<UpdateIndexEntry> entries;
};

UpdateIndex AnalyzeIdx(std::string_view text);

// The path to request the entry's archive by. Nothing when it has more than 99 characters, or a
// blank or a control character.
std::optional<std::string> DownloadPathOf(const UpdateIndexEntry& entry);

}  // namespace orvo
