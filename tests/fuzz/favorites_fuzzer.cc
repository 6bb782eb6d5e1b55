// Any bytes as `MyFav`: the list is bounded, and reads back as it is stored.
#include "setup_app/favorites/favorite_list.h"
#include "tests/fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvo;
  const std::vector<FavoriteEntry> entries = ParseFavorites({data, size});
  test::Check(entries.size() <= std::min(kMostFavorites, size / sizeof(FavoriteEntry)));
  test::Check(ParseFavorites(ElementBytes(entries)) == entries);
  return 0;
}
