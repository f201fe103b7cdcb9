/*
 * Checks that the pictures the board asks for by name are registered as drawn art, and that the
 * fruits can be told apart. Names are looked up after BoardArt::Register, then fruits are rendered
 * at 64 by 64 pixels. The seven kinds are compared by outline alone, so colour cannot stand in for
 * shape, while the variants of one kind are compared by their full pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pieces/BoardArt.h"
#include "platform/sdl/ProceduralArt.h"

namespace {

using platform::ProceduralArt;

// Opaque-enough pixels: the outline of a drawing.
std::vector<bool> Mask(const std::string& name) {
  const platform::Pixmap p = ProceduralArt::Render(name, 64, 64);
  std::vector<bool> mask;
  // Alpha is the top 8 bits of a pixel, so the shift leaves 0 to 255, and 128 itself still counts
  // as clear. Colour is dropped: two fruits of one shape in different hues give equal masks.
  for (std::uint32_t px : p.pixels) mask.push_back((px >> 24) > 128);
  return mask;
}

int Differences(const std::vector<bool>& a, const std::vector<bool>& b) {
  int n = 0;
  // The length of a rules the loop and b is indexed alike, so b must be at least as long. Here
  // both hold 64 * 64 = 4096 entries. A differing pair adds 1.
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(BoardArtTest, EveryBoardPictureHasItsOwnDrawing) {
  // Called in both tests so that either can run alone; run together, they register twice in one
  // process.
  BoardArt::Register();
  std::vector<std::string> names = {"FruitSuper",
                                    "FruitE1",
                                    "FruitE2",
                                    "FruitE3",
                                    "fruitBug",
                                    "cubeEgg1",
                                    "cubeEgg2",
                                    "cubeEgg3",
                                    "cubeFlower1",
                                    "cubeFlower2",
                                    "cubeFlower3",
                                    "FruitPig",
                                    "caseRedJewel",
                                    "caseBlueJewel",
                                    "caseWhiteJewel",
                                    "caseGreenJewel",
                                    "casePurpleJewel",
                                    "caseFull",
                                    "ChainKey",
                                    "blackHole",
                                    "blackHoleClose",
                                    "mine1",
                                    "mine2",
                                    "mine3",
                                    "CubeDiamond",
                                    "CubeDiamondGather",
                                    "FruitBg1",
                                    "FruitBg2",
                                    "FruitBg3",
                                    "FruitBgMud1",
                                    "FruitBgMud2",
                                    "FruitBgMud3",
                                    "CubeMushroom",
                                    "CubeMushroom1Mud2",
                                    "CubeMushroom2Mud",
                                    "TileBorder_1_3"};
  // Adds three names per kind, such as Fruit1, Fruit1Off and Fruit1Power, 21 in all.
  for (int k = 1; k <= 7; ++k)
    for (const char* v : {"", "Off", "Power"}) names.push_back("Fruit" + std::to_string(k) + v);
  for (const auto& name : names) EXPECT_TRUE(ProceduralArt::IsRegistered(name)) << name;
}

TEST(BoardArtTest, FruitKindsDifferInShapeAndPowerFruitsStandOut) {
  BoardArt::Register();
  std::vector<std::vector<bool>> masks;
  for (int k = 1; k <= 7; ++k) masks.push_back(Mask("Fruit" + std::to_string(k) + "Off"));
  // Takes each pair once, as b starts above a: 7 * 6 / 2 = 21 pairs. More than 150 of 4096 pixels,
  // about 3.7 percent, must differ, so a few stray edge pixels do not pass for another shape.
  for (int a = 0; a < 7; ++a)
    for (int b = a + 1; b < 7; ++b)
      EXPECT_GT(Differences(masks[a], masks[b]), 150) << "kinds " << a + 1 << " and " << b + 1;
  for (int k = 1; k <= 7; ++k) {
    const std::string base = "Fruit" + std::to_string(k);
    // Whole pixels are compared here, so a variant may keep its outline and differ in colour
    // alone.
    EXPECT_NE(ProceduralArt::Render(base + "Power", 64, 64).pixels,
              ProceduralArt::Render(base + "Off", 64, 64).pixels);
    EXPECT_NE(ProceduralArt::Render(base, 64, 64).pixels,
              ProceduralArt::Render(base + "Off", 64, 64).pixels);
  }
}

}  // namespace
