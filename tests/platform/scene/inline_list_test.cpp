#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene/InlineList.h"

namespace platform {
namespace {

// Past its inline room the list moves to the heap, twice here: the entries
// keep their order and values, and each is released once, with the list.
TEST(InlineListTest, GrowingPastItsRoomKeepsOrderAndReleasesOnce) {
  auto held = std::make_shared<int>(0);
  {
    InlineList<std::shared_ptr<int>, 2> list;
    std::vector<int*> seen;
    for (int i = 0; i < 7; ++i) {
      list.push_back(i % 2 == 0 ? held : std::make_shared<int>(i));
      ASSERT_EQ(list.size(), static_cast<std::size_t>(i + 1));
      for (std::size_t k = 0; k < list.size(); ++k) {
        EXPECT_EQ(*list[k], k % 2 == 0 ? 0 : static_cast<int>(k)) << i << " " << k;
      }
    }
    EXPECT_EQ(held.use_count(), 5);
    int walked = 0;
    for (const auto& p : list) walked += p == held ? 1 : 0;
    EXPECT_EQ(walked, 4);
    EXPECT_EQ(list.view().size(), 7u);
  }
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace platform
