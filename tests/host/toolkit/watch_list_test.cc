#include "toolkit/base/watch_list.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orvo::test {
namespace {

using testing::ElementsAre;

struct Member : Watched {
  explicit Member(std::string name) : name(std::move(name)) {}
  std::string name;
};

// Each walk notes the names it visits; a visit may first change the list, once.
class Walk {
 public:
  explicit Walk(WatchList<Member>& list) : list_(list) {}

  std::vector<std::string> operator()() {
    std::vector<std::string> visited;
    list_.ForEach([&](Member& member) {
      if (auto reaction = reactions.extract(member.name)) reaction.mapped()();
      visited.push_back(member.name);
    });
    return visited;
  }

  std::map<std::string, std::function<void()>> reactions;

 private:
  WatchList<Member>& list_;
};

TEST(WatchListTest, AVisitMayChangeTheListAndTheWalkVisitsThoseThatAreStillMembers) {
  WatchList<Member> list;
  auto late = std::make_unique<Member>("late");
  Member a("a"), b("b"), c("c"), d("d"), e("e");
  for (Member* member : {&a, &b, &c, &d, &e}) list.Add(*member);
  Walk walk(list);
  walk.reactions["a"] = [&] {
    list.Remove(c);   // Not visited.
    list.Add(*late);  // Not yet.
    list.Remove(b);   // Leaves and comes back: still a member at its old place.
    list.Add(b);
  };
  walk.reactions["d"] = [&] {
    list.Remove(d);  // Itself, after its visit has begun.
    list.Add(e);     // Changes nothing.
  };
  EXPECT_THAT(walk(), ElementsAre("a", "b", "d", "e"));
  EXPECT_THAT(walk(), ElementsAre("a", "e", "late", "b"));

  walk.reactions["a"] = [&] { late.reset(); };
  walk.reactions["e"] = [&] {
    list.Add(c);
    EXPECT_THAT(walk(), ElementsAre("a", "e", "b", "c"));  // A walk within the walk.
    list.Remove(b);
  };
  EXPECT_THAT(walk(), ElementsAre("a", "e"));
  EXPECT_FALSE(list.Contains(b));
  EXPECT_TRUE(list.Any([](const Member& member) { return member.name == "c"; }));
  EXPECT_FALSE(list.Any([](const Member& member) { return member.name == "b"; }));
  EXPECT_THAT(walk(), ElementsAre("a", "e", "c"));
}

}  // namespace
}  // namespace orvo::test
