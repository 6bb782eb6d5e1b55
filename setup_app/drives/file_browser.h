// What the update page and the profile page share: the running BIOS, a list of drives, the path and
// the entries of a folder, a help box and an Exit button.
#pragma once

#include "setup_app/drives/directory_list.h"
#include "setup_app/tree/page_table.h"

namespace orvo {

enum class BrowserNode { kRoot, kWordmark, kPath, kDrives, kFiles, kHelp };

namespace look {

// For a page container: one of the panels that stand under each other.
struct BrowserPanel {
  int y;
  int height;

  constexpr PropertyTable<16> properties() const {
    return {Box{42, y, 940, height}, kOutline, property::kFillColor.normal(theme::kPanel),
            property::kBorderColor.normal(theme::kHairline)};
  }
};

inline constexpr Properties kBrowserList{kText,
                                         property::kTextSize(theme::kDialogTextSize),
                                         property::kFitRows(false),
                                         property::kFill(false),
                                         property::kBorder(false),
                                         property::kShadow(false)};

// Where a BIOS's model, version and date stand.
inline constexpr int kModelColumn = 105;
inline constexpr int kVersionColumn = 400;
inline constexpr int kDateColumn = 818;

}  // namespace look

struct BiosTexts {
  Text model;
  Text version;
  Text date;
};

struct BrowserTexts {
  Text section;
  BiosTexts running;
  Text path;
  Text drive;
  Text folder;
  Text help;
  Text keys;
  Text exit;
};

struct BrowserLayout {
  BrowserTexts texts;
  NameFilters filters;
  int lists_bottom;  // Where the panel of the two lists ends.
  PageTable own;     // The page's own lines, with the lists kDrives and kFiles.
  void (*on_escape)();
  void (*on_exit_button)();
};

class FileBrowser {
 public:
  // The layout must outlive it.
  FileBrowser(const BrowserLayout& layout, DriveList drives);

  PageNode& page() const { return *page_; }
  const DriveList& drives() const { return drives_; }
  const std::u16string& path() const { return path_; }

  // Lists the folder, and gives the list the focus if the page is on top.
  void FillFileBrowser(std::u16string path);

  // For the list of files.
  OptionList Rows() const;

  // Opens the folder in that row of it, or gives the path of the file.
  std::optional<std::u16string> ChooseRow(const DisplayValue& row);

  // Lists the drives afresh once one has gone, and then the root of the first.
  void ForgetGoneDrives();

  void ShowRunningBios(std::string_view model);
  void ShowPath(std::u16string_view path);

 private:
  const BrowserLayout& layout_;
  DriveList drives_;
  std::u16string path_;
  DirectoryListing listing_;
  Ref<PageNode> page_;
};

}  // namespace orvo
