/*
 * Reads the size of a PNG or JPEG from its header, decodes such bytes into tightly packed RGBA and
 * encodes RGBA back to PNG. Decode goes from cheap checks to costly work: byte count, signature,
 * header size against the limits, then the codec library, which is opened on first need and shared
 * with EncodePng. The decoded size is compared with the header before pixels are copied out.
 * Encoding writes through a custom SDL stream that grows a string.
 */
#include "platform/services/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr unsigned char kPngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each byte is widened before the shift, since a plain byte promotes to int and 0x80 or more
// shifted by 24 would not fit. Bytes 00 00 02 00 give 512.
std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

bool IsPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), kPngMagic, 8) == 0; }

bool IsJpeg(std::string_view b) {
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF &&
         static_cast<unsigned char>(b[1]) == 0xD8 && static_cast<unsigned char>(b[2]) == 0xFF;
}

std::optional<ImageCodec::Size> PngSize(std::string_view b) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (b.size() < 24) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(b.data());
  if (std::memcmp(p + 12, "IHDR", 4) != 0) return std::nullopt;
  const std::uint32_t w = BigEndian32(p + 16), h = BigEndian32(p + 20);
  // The upper bound keeps both casts to int in range.
  if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
  return ImageCodec::Size{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<ImageCodec::Size> JpegSize(std::string_view b) {
  // Walk the marker segments up to the first start-of-frame.
  const auto* p = reinterpret_cast<const unsigned char*>(b.data());
  // Skips the two-byte start marker that IsJpeg matched. The loop condition covers a marker and
  // its length field, p[i] to p[i + 3].
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (p[i] != 0xFF) return std::nullopt;
    const unsigned char marker = p[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone with no length field, so just their two bytes are skipped.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker. A segment at 2 with length 16 ends
    // at 2 + 2 + 16 = 20, where the next marker is expected.
    const std::size_t length = (std::size_t{p[i + 2]} << 8) | p[i + 3];
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie within the range but do not start a frame, so their bytes hold no picture
    // size.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Height comes before width, after the length and one precision byte; the last byte read is
      // p[i + 8], hence 9.
      if (i + 9 > b.size()) return std::nullopt;
      const int h = (p[i + 5] << 8) | p[i + 6];
      const int w = (p[i + 7] << 8) | p[i + 8];
      if (w == 0 || h == 0) return std::nullopt;
      return ImageCodec::Size{w, h};
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
    i += 2 + length;
  }
  return std::nullopt;
}

void SetWhy(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
}

// SDL_image and its codecs (JPEG, TIFF, WebP and theirs) are opened when the
// first picture is decoded or encoded: most sessions never show one, and
// loading them all at start costs resident memory for nothing.
struct ImageLibrary {
  decltype(&IMG_LoadTyped_RW) loadTyped = nullptr;
  decltype(&IMG_SavePNG_RW) savePng = nullptr;
  std::string error;  // why it could not be opened; empty when it was
};

// The function-local static runs the loader once, even with several threads calling, and a failed
// open is remembered, not retried. The handle stays open because the function pointers are used
// for the rest of the run.
const ImageLibrary& Images() {
  static const ImageLibrary images = [] {
    ImageLibrary lib;
    void* handle = nullptr;
    for (const char* name : {"libSDL2_image-2.0.so.0", "libSDL2_image.so"}) {
      handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
      if (handle != nullptr) break;
    }
    if (handle == nullptr) {
      const char* why = dlerror();
      lib.error = std::string("no picture library (libSDL2_image-2.0.so.0)") +
                  (why ? ": " + std::string(why) : "");
      return lib;
    }
    lib.loadTyped = reinterpret_cast<decltype(lib.loadTyped)>(dlsym(handle, "IMG_LoadTyped_RW"));
    lib.savePng = reinterpret_cast<decltype(lib.savePng)>(dlsym(handle, "IMG_SavePNG_RW"));
    if (lib.loadTyped == nullptr || lib.savePng == nullptr) {
      // Clears both pointers, so a caller may test just the one it needs and a half-usable library
      // counts as absent.
      lib = ImageLibrary{};
      lib.error = "the picture library lacks IMG_LoadTyped_RW or IMG_SavePNG_RW";
    }
    return lib;
  }();
  return images;
}

// SDL_RWops that appends what is written to a string.
Sint64 GrowSize(SDL_RWops* ctx) {
  return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
}
// Seeking and reading are refused: the string can only be appended to, so the writer has to go
// front to back.
Sint64 GrowSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t GrowRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// SDL expects the number of objects written, not bytes: size 4 and count 10 append 40 bytes and
// return 10.
size_t GrowWrite(SDL_RWops* ctx, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::string*>(ctx->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  return count;
}
int GrowClose(SDL_RWops* ctx) {
  SDL_FreeRW(ctx);
  return 0;
}

}  // namespace

std::optional<ImageCodec::Size> ImageCodec::PeekSize(std::string_view bytes) {
  if (IsPng(bytes)) return PngSize(bytes);
  if (IsJpeg(bytes)) return JpegSize(bytes);
  return std::nullopt;
}

std::shared_ptr<const Image> ImageCodec::Decode(std::string_view bytes, const Limits& limits,
                                                std::string* why) {
  if (bytes.size() > limits.maxBytes) {
    SetWhy(why, "picture larger than " + std::to_string(limits.maxBytes) + " bytes");
    return nullptr;
  }
  const bool png = IsPng(bytes);
  if (!png && !IsJpeg(bytes)) {
    SetWhy(why, "not a PNG or JPEG picture");
    return nullptr;
  }
  const std::optional<Size> size = PeekSize(bytes);
  if (!size) {
    SetWhy(why, "picture header cannot be read");
    return nullptr;
  }
  if (size->width > limits.maxWidth || size->height > limits.maxHeight) {
    SetWhy(why, "picture of " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                    " is larger than " + std::to_string(limits.maxWidth) + "x" +
                    std::to_string(limits.maxHeight));
    return nullptr;
  }
  const ImageLibrary& images = Images();
  if (images.loadTyped == nullptr) {
    SetWhy(why, images.error);
    return nullptr;
  }
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (in == nullptr) {
    SetWhy(why, "cannot read the picture");
    return nullptr;
  }
  // The 1 hands the stream to the loader, which closes it on failure too, so no path here frees
  // it.
  SDL_Surface* decoded = images.loadTyped(in, 1, png ? "PNG" : "JPG");
  if (decoded == nullptr) {
    SetWhy(why, std::string("picture does not decode: ") + SDL_GetError());
    return nullptr;
  }
  // The decoder must agree with the header that was checked.
  if (decoded->w != size->width || decoded->h != size->height) {
    SDL_FreeSurface(decoded);
    SetWhy(why, "picture size differs from its header");
    return nullptr;
  }
  // RGBA32 means R, G, B, A in memory order on either endianness, whatever format the decoder
  // chose.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (rgba == nullptr) {
    SetWhy(why, "picture cannot be converted");
    return nullptr;
  }
  auto image = std::make_shared<Image>();
  image->width = rgba->w;
  image->height = rgba->h;
  image->rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because pitch may exceed width * 4 through padding, while Image holds rows
  // without gaps.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(
        image->rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
        static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

std::string ImageCodec::EncodePng(const Image& image) {
  // A 2x3 image must hold exactly 24 bytes; the surface below reads straight from this buffer, so
  // a shorter one would be overrun.
  if (image.width < 1 || image.height < 1 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return {};
  const ImageLibrary& images = Images();
  if (images.savePng == nullptr) return {};
  // The surface borrows the pixels without copying, and freeing it leaves them alone. The
  // const_cast is there because SDL takes a mutable pointer.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return {};
  std::string out;
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) {
    SDL_FreeSurface(surface);
    return {};
  }
  rw->size = GrowSize;
  rw->seek = GrowSeek;
  rw->read = GrowRead;
  rw->write = GrowWrite;
  rw->close = GrowClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  // The 1 makes the encoder close rw through GrowClose, so rw must not be used or freed
  // afterwards.
  const int rc = images.savePng(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (rc != 0) return {};
  return out;
}

}  // namespace platform
