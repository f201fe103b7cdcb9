/*
 * These tests encode a small generated picture as PNG or JPEG, pass the bytes to ImageCodec and
 * compare what comes back. The successful path goes through PeekSize first and Decode second, so
 * the size read from the header is checked apart from the pixels. A parameterised suite then feeds
 * Decode damaged, oversized or foreign bytes and expects a null result with a reason text. The
 * pictures are built in memory; only the JPEG helper goes through a temporary file.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/services/ImageCodec.h"

namespace {

using platform::Image;
using platform::ImageCodec;

// Pixels are laid out row by row, four bytes each. Red and alpha follow the checker pattern while
// green grows with x, so swapped channels or shifted columns show up in a comparison. Pixel (1, 0)
// is off and becomes 10, 7, 40, 128.
Image Checker(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool on = (x + y) % 2 == 0;
      img.rgba.insert(img.rgba.end(),
                      {static_cast<std::uint8_t>(on ? 255 : 10), static_cast<std::uint8_t>(x * 7),
                       40, static_cast<std::uint8_t>(on ? 255 : 128)});
    }
  }
  return img;
}

std::string Jpeg(int w, int h) {
  Image img = Checker(w, h);
  // The surface borrows the pixel buffer instead of copying it, so img has to stay alive until
  // SDL_FreeSurface. The pitch is w * 4 because the rows have no padding.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  const std::string path = ::testing::TempDir() + "/codec_test.jpg";
  EXPECT_EQ(IMG_SaveJPG(s, path.c_str(), 90), 0);
  SDL_FreeSurface(s);
  SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
  std::string bytes(static_cast<std::size_t>(SDL_RWsize(in)), '\0');
  SDL_RWread(in, bytes.data(), 1, bytes.size());
  SDL_RWclose(in);
  return bytes;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixel) {
  const Image img = Checker(13, 7);
  const std::string png = ImageCodec::EncodePng(img);
  ASSERT_FALSE(png.empty());
  const auto size = ImageCodec::PeekSize(png);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 13);
  EXPECT_EQ(size->height, 7);
  auto back = ImageCodec::Decode(png, {});
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width, 13);
  EXPECT_EQ(back->height, 7);
  EXPECT_EQ(back->rgba, img.rgba);
}

TEST(ImageCodecTest, JpegDecodesAndItsHeaderSizeIsReadBeforeDecoding) {
  const std::string jpeg = Jpeg(40, 24);
  const auto size = ImageCodec::PeekSize(jpeg);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 40);
  EXPECT_EQ(size->height, 24);
  auto img = ImageCodec::Decode(jpeg, {});
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->rgba.size(), 40u * 24u * 4u);

  // Only the width limit is lowered, to one less than the picture's 40. The 512 in the expected
  // message is the height limit that Limits starts with.
  ImageCodec::Limits narrow;
  narrow.maxWidth = 39;
  std::string why;
  EXPECT_EQ(ImageCodec::Decode(jpeg, narrow, &why), nullptr);
  EXPECT_EQ(why, "picture of 40x24 is larger than 39x512");
}

struct Refused {
  const char* name;
  std::string bytes;
  ImageCodec::Limits limits;
  const char* why;
};

// GoogleTest picks this overload up by argument type and prints the case name instead of the raw
// picture bytes.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

// Overwrites the size in a real 4x4 PNG header. The signature takes 8 bytes, and the chunk length
// and type 4 each, so width starts at 16 and height at 20, both big-endian: 70000 is written as 00
// 01 11 70. The pixel data still describes 4x4.
std::string Resized(unsigned w, unsigned h) {
  std::string png = ImageCodec::EncodePng(Checker(4, 4));
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xff);
    png[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xff);
  }
  return png;
}

ImageCodec::Limits Bytes(std::size_t n) {
  ImageCodec::Limits l;
  l.maxBytes = n;
  return l;
}

class ImageCodecRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ImageCodecRefuses, BeforeOrInsteadOfDecoding) {
  std::string why;
  EXPECT_EQ(ImageCodec::Decode(GetParam().bytes, GetParam().limits, &why), nullptr);
  // A match at position 0 means that why starts with the expected text, so a case may leave out
  // the tail of the message.
  EXPECT_EQ(why.rfind(GetParam().why, 0), 0u) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Bad, ImageCodecRefuses,
    ::testing::Values(
        Refused{"Empty", "", {}, "not a PNG or JPEG picture"},
        Refused{"Gif", "GIF89a\x01\x00\x01\x00", {}, "not a PNG or JPEG picture"},
        Refused{"TooManyBytes", ImageCodec::EncodePng(Checker(8, 8)), Bytes(20),
                "picture larger than 20 bytes"},
        Refused{"HeaderClaimsAGiant", Resized(70000, 70000), {}, "picture of 70000x70000"},
        Refused{"HeaderSizeZero", Resized(0, 5), {}, "picture header cannot be read"},
        Refused{
            "HeaderSizeBeyondInt", Resized(0x80000000u, 5), {}, "picture header cannot be read"},
        Refused{"OnlyTheMagic",
                std::string("\x89PNG\r\n\x1a\n", 8),
                {},
                "picture header cannot be read"},
        Refused{"HeaderLiesAboutTheSize", Resized(8, 8), {}, "picture does not decode"},
        Refused{"JpegWithoutAFrame",
                std::string("\xFF\xD8\xFF\xD9", 4),
                {},
                "picture header cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageCodecTest, AnImageWithoutPixelsIsNotEncoded) {
  Image empty;
  EXPECT_TRUE(ImageCodec::EncodePng(empty).empty());
  Image lying;
  lying.width = 4;
  lying.height = 4;
  // A 4x4 picture needs 64 bytes, so 10 contradict the stated size.
  lying.rgba.resize(10);
  EXPECT_TRUE(ImageCodec::EncodePng(lying).empty());
}

}  // namespace
