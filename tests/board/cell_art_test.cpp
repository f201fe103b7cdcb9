#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pieces/BoardArt.h"
#include "platform/sdl/ProceduralArt.h"

namespace {

using platform::ProceduralArt;

constexpr int kSize = 64;

// Pixels whose colour or cover differs clearly between two drawings.
int ClearDifferences(const std::string& a, const std::string& b) {
  const platform::Pixmap pa = ProceduralArt::Render(a, kSize, kSize);
  const platform::Pixmap pb = ProceduralArt::Render(b, kSize, kSize);
  int n = 0;
  for (std::size_t i = 0; i < pa.pixels.size(); ++i) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const int ca = static_cast<int>((pa.pixels[i] >> shift) & 0xff);
      const int cb = static_cast<int>((pb.pixels[i] >> shift) & 0xff);
      most = std::max(most, std::abs(ca - cb));
    }
    n += most > 64;
  }
  return n;
}

TEST(CellArtTest, EveryCellPictureOfTheHitsIsDrawn) {
  BoardArt::Register();
  for (const char* name : {"cubeBackground", "cubeBackground1", "cubeBackground7",
                           "MushroomDowngradeEffect", "WallDestroyEffect"})
    EXPECT_TRUE(ProceduralArt::IsRegistered(name)) << name;
  // The cracked wall is not the plain wall, nor an empty panel.
  EXPECT_GT(ClearDifferences("cubeBackground7", "FruitBg3"), kSize * kSize / 50);
}

TEST(CellArtTest, MushroomGradesAndMudGradesLookApart) {
  BoardArt::Register();
  std::vector<std::string> names;
  for (const char* grade : {"", "1", "2"})
    for (const char* mud : {"", "Mud", "Mud1", "Mud2"})
      names.push_back(std::string("CubeMushroom") + grade + mud);
  // Every pair differs over a clear part of the picture, not by a shade.
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      EXPECT_GT(ClearDifferences(names[i], names[j]), kSize * kSize / 25)
          << names[i] << " and " << names[j];
}

}  // namespace
