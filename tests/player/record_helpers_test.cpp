/*
 * Checks three small helpers: a byte copy that stays within both arrays, the random coins paid for
 * a level, and JSON arrays read into lists and written back. The JSON tests go through Game, whose
 * two conversion functions the library calls for each element.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/Random.h"
#include "player/BufferTool.h"
#include "player/CornsManager.h"
#include "player/JsonHelper.h"
#include "player/JsonHelper1.h"

namespace {

struct Game {
  std::string name;
  int id = 0;
  bool operator==(const Game&) const = default;
};
// nlohmann::json finds this pair by argument-dependent lookup, so both must stay in Game's
// namespace.
void to_json(nlohmann::json& j, const Game& g) { j = {{"name", g.name}, {"id", g.id}}; }
void from_json(const nlohmann::json& j, Game& g) {
  // at() throws on a missing key and get_to() on a wrong type; the helpers have to turn either
  // into an empty list.
  j.at("name").get_to(g.name);
  j.at("id").get_to(g.id);
}

TEST(BufferToolTest, CopiesInsideBothArraysOnly) {
  const std::vector<std::uint8_t> src = {1, 2, 3, 4, 5};
  struct Case {
    int destPos, srcPos, count;
    int copied;
    std::vector<std::uint8_t> dest;
  };
  // The count is cut to what both arrays allow: position 4 of 6 leaves room for 2, so 5 asked
  // become 2 copied. A negative count or a position outside the array copies nothing.
  const Case cases[] = {
      {1, 2, 3, 3, {0, 3, 4, 5, 0, 0}},
      {0, 0, 0, 0, {0, 0, 0, 0, 0, 0}},
      {0, 0, -4, 0, {0, 0, 0, 0, 0, 0}},
      {4, 0, 5, 2, {0, 0, 0, 0, 1, 2}},  // would run past the end of dest
      {0, 3, 5, 2, {4, 5, 0, 0, 0, 0}},  // would read past the end of src
      {7, 0, 2, 0, {0, 0, 0, 0, 0, 0}},
      {-1, 0, 2, 0, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> dest(6, 0);
    EXPECT_EQ(BufferTool::CopyMemory(dest, c.destPos, src, c.srcPos, c.count), c.copied);
    EXPECT_EQ(dest, c.dest);
  }
  EXPECT_EQ(BufferTool::GetInstance(), BufferTool::GetInstance());
}

TEST(CornsManagerTest, LevelCoinsStayInTheirBand) {
  platform::Random rng(9);
  platform::Random::SetCurrent(&rng);
  int low = 1 << 30, high = 0;
  // With 40 possible values, 2000 draws from a fixed seed are enough to meet both ends of the
  // band.
  for (int i = 0; i < 2000; ++i) {
    const int c = CornsManager::LevelToCorns(3, 10);  // x = 100: 80 .. 119
    low = std::min(low, c);
    high = std::max(high, c);
  }
  EXPECT_EQ(low, 80);
  EXPECT_EQ(high, 119);
  EXPECT_EQ(CornsManager::LevelToCorns(1, 0), 0);
  platform::Random::SetCurrent(nullptr);
}

TEST(JsonHelperTest, WrapsAndUnwrapsArrays) {
  const std::vector<Game> games = {{"Brimvale", 1}, {"Other", 2}};
  const std::string text = JsonHelper::arrayToJson(games);
  // Comparing parsed values keeps key order and spacing out of the check.
  EXPECT_EQ(nlohmann::json::parse(text),
            nlohmann::json::parse(R"({"array":[{"id":1,"name":"Brimvale"},)"
                                  R"({"id":2,"name":"Other"}]})"));
  EXPECT_EQ(
      JsonHelper::getJsonArray<Game>(R"([{"name":"Brimvale","id":1},{"name":"Other","id":2}])"),
      games);
  // This reader expects the object with the "array" key, while getJsonArray takes the bare array.
  EXPECT_EQ(JsonHelper1::getJsonArrayPure<Game>(text), games);
  EXPECT_EQ(JsonHelper1::getJsonArray<Game>("[]"), std::vector<Game>{});
  EXPECT_EQ(JsonHelper1::arrayToJson(games), text);
}

TEST(JsonHelperTest, BadTextGivesAnEmptyList) {
  // Covers text that does not parse as well as valid JSON of the wrong shape, such as a number for
  // a name or for the array.
  for (const char* bad : {"", "[", "not json", R"([{"name":1}])", R"({"array":3})", "]}{["}) {
    EXPECT_TRUE(JsonHelper::getJsonArray<Game>(bad).empty()) << bad;
    EXPECT_TRUE(JsonHelper1::getJsonArrayPure<Game>(bad).empty()) << bad;
  }
}

}  // namespace
