/*
 * Blends 32-bit pixels in software, a row at a time. Blend cuts the placed rectangle to the clip
 * and the surface, then hands rows to a plain loop when the modulation is all 255 and to a
 * modulated one otherwise. BlendStretched widens a row of texels into a scratch buffer and uses
 * the modulated loop for it. The row loops come in eight-pixel, four-pixel and single-pixel forms
 * that must agree to the bit, so a change to the arithmetic in one has to be made in the others
 * too.
 */
#include "platform/sdl/BlendBlit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

// Read once in a blend call, before its rows, so a change takes effect from the next call and
// never halfway down a picture.
bool wideLoops = true;

// x / 255 for x up to 255 * 255, in integers as SDL divides.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's unmodulated blend keeps a source pixel of alpha 0 out and copies one
// of alpha 255; otherwise each byte, the top one included, is
// (s * a >> 8) + (d * (255 - a) >> 8), with 255 in place of a for the top.
inline std::uint32_t Plain(std::uint32_t s, std::uint32_t d) {
  // Source alpha 128 and channel 200 over 100 give (200 * 128 >> 8) + (100 * 127 >> 8) = 100 + 49
  // = 149. The top byte over an opaque destination gives 127 + 126 = 253: the small loss is part
  // of the result to be matched.
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
    const std::uint32_t k = shift == 24 ? 255 : a;
    // The two shares add up to at most 254, because their weights sum to 255 and both shifts round
    // down, so no carry reaches the neighbouring channel.
    out |= (((sc * k) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
  }
  return out;
}

// SDL's modulated blend: the source's channels scaled by the modulation,
// its colour by its alpha, then s + (255 - a) * d / 255 for every channel;
// an RGB888 destination gets a clear top byte.
inline std::uint32_t Modulated(std::uint32_t s, std::uint32_t d, SDL_Color m, bool keepAlpha) {
  // Alpha 255 under a modulation of 128 gives a = 128 and ia = 127. Red 200, untinted, then
  // becomes 100, and over a red of 100 the result is 100 + 49 = 149.
  const std::uint32_t a = Div255((s >> 24) * m.a);
  const std::uint32_t ia = 255 - a;
  // Tint first, then alpha, with a rounding down after both steps. Folding the two into one
  // division would change the low bit of some results.
  const std::uint32_t r = Div255(Div255(((s >> 16) & 255) * m.r) * a);
  const std::uint32_t g = Div255(Div255(((s >> 8) & 255) * m.g) * a);
  const std::uint32_t b = Div255(Div255((s & 255) * m.b) * a);
  // The first term is at most a and the second at most 255 - a, so the sum stays within its byte
  // and can be shifted into place unmasked.
  const std::uint32_t outR = r + Div255(ia * ((d >> 16) & 255));
  const std::uint32_t outG = g + Div255(ia * ((d >> 8) & 255));
  const std::uint32_t outB = b + Div255(ia * (d & 255));
  const std::uint32_t outA = keepAlpha ? (a + Div255(ia * (d >> 24))) << 24 : 0;
  return outA | (outR << 16) | (outG << 8) | outB;
}

#if defined(__SSE2__)
// x / 255 in each 16-bit lane, x up to 255 * 255.
inline __m128i Div255x8(__m128i x) {
  // The largest sum is 65025 + 1 + 254 = 65280, which still fits an unsigned 16-bit lane. The
  // shifts have to be the logical ones: an arithmetic shift would take lanes above 32767 for
  // negative numbers.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                        8);
}

// Each pixel's top lane copied to its four lanes (two pixels, 16 bits a lane).
inline __m128i SpreadTop(__m128i x) {
  // Selector 0xFF picks lane 3 four times. The low shuffle serves the first pixel and the high one
  // the second, and lane 3 is alpha because a little-endian pixel lies in memory as B, G, R, A.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
}

// Four pixels at a time, with unaligned loads since a clipped row may start at any pixel. The
// formula does not hold for alpha 0 and 255, so those pixels are sorted out by masks.
void PlainRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // Or-ed into the spread alpha, this turns the top lane's factor into 255 and leaves the colour
  // lanes at alpha: the k of Plain.
  const __m128i topLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i lanes255 = _mm_set1_epi16(255);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i alpha = _mm_and_si128(s, top);
    const __m128i none = _mm_cmpeq_epi32(alpha, zero);
    const __m128i full = _mm_cmpeq_epi32(alpha, top);
    const int noneMask = _mm_movemask_epi8(none), fullMask = _mm_movemask_epi8(full);
    // Four clear pixels leave the destination as it is, so it is neither read nor written. Four
    // opaque ones below are stored without reading it.
    if (noneMask == 0xFFFF) continue;
    if (fullMask == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    auto half = [&](__m128i s16, __m128i d16) {
      const __m128i a = SpreadTop(s16);
      const __m128i k = _mm_or_si128(a, topLanes);
      // For a value from 0 to 255, xor with 255 is the same as 255 minus it.
      const __m128i ia = _mm_xor_si128(a, lanes255);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, k), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(d16, ia), 8));
    };
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i out = _mm_packus_epi16(lo, hi);
    // The formula would darken what shows through a clear pixel: 200 * 255 >> 8 is 199. So lanes
    // of alpha 0 take d back, lanes of alpha 255 take s, and the rest keep the blend.
    out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(none, full), out),
                       _mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(full, s)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
  // The last one to three pixels, or the whole of a shorter row, go through the scalar form, which
  // gives the same bits.
  for (; i < n; ++i) dst[i] = Plain(src[i], dst[i]);
}

void ModulatedRow(const std::uint32_t* src, std::uint32_t* dst, int n, SDL_Color m,
                  bool keepAlpha) {
  const __m128i zero = _mm_setzero_si128();
  // The arguments run from the highest lane down, so a, r, g, b here line up with pixels that are
  // B, G, R, A in memory.
  const __m128i mod = _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
  const __m128i topLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i lanes255 = _mm_set1_epi16(255);
  // Clears the top byte for an RGB888 destination, as the zero outA does in Modulated.
  const __m128i keep =
      keepAlpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(static_cast<int>(0x00FFFFFFu));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    auto half = [&](__m128i s16, __m128i d16) {
      // The modulation comes before the alpha is spread, because both the colour and the
      // destination are weighted by the modulated alpha and not by the source's own.
      const __m128i sm = Div255x8(_mm_mullo_epi16(s16, mod));
      const __m128i a = SpreadTop(sm);
      // The colour times alpha; the alpha itself times 255, unchanged.
      const __m128i pre = Div255x8(_mm_mullo_epi16(sm, _mm_or_si128(a, topLanes)));
      const __m128i ia = _mm_xor_si128(a, lanes255);
      return _mm_add_epi16(pre, Div255x8(_mm_mullo_epi16(d16, ia)));
    };
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
  }
  for (; i < n; ++i) dst[i] = Modulated(src[i], dst[i], m, keepAlpha);
}

#if defined(__GNUC__) && defined(__x86_64__)
// Tells Blend and BlendStretched that the wide loops were built. The target attribute lets them be
// compiled without AVX2 being on for the whole file, so they may run only after the processor has
// been asked.
#define BRIMVALE_BLEND_AVX2 1
// The same loops eight pixels at a time, where the processor has AVX2.
#define BRIMVALE_AVX2 __attribute__((target("avx2"), always_inline)) inline

BRIMVALE_AVX2 __m256i Div255x16(__m256i x) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

BRIMVALE_AVX2 __m256i SpreadTop16(__m256i x) {
  // These shuffles work within each 128-bit half, which here holds two whole pixels, so the
  // four-pixel selectors serve unchanged.
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF);
}

BRIMVALE_AVX2 __m256i TopLanes16() {
  return _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
}

BRIMVALE_AVX2 __m256i PlainHalf(__m256i s16, __m256i d16) {
  const __m256i a = SpreadTop16(s16);
  const __m256i k = _mm256_or_si256(a, TopLanes16());
  const __m256i ia = _mm256_xor_si256(a, _mm256_set1_epi16(255));
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, k), 8),
                          _mm256_srli_epi16(_mm256_mullo_epi16(d16, ia), 8));
}

BRIMVALE_AVX2 __m256i ModulatedHalf(__m256i s16, __m256i d16, __m256i mod) {
  const __m256i sm = Div255x16(_mm256_mullo_epi16(s16, mod));
  const __m256i a = SpreadTop16(sm);
  const __m256i pre = Div255x16(_mm256_mullo_epi16(sm, _mm256_or_si256(a, TopLanes16())));
  const __m256i ia = _mm256_xor_si256(a, _mm256_set1_epi16(255));
  return _mm256_add_epi16(pre, Div255x16(_mm256_mullo_epi16(d16, ia)));
}

// The lanes of the first n (up to 8) pixels.
BRIMVALE_AVX2 __m256i FirstLanes(int n) {
  // With n = 3, the comparison 3 > index holds for indexes 0, 1 and 2, so those lanes become all
  // ones and the other five zero.
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Unpacking works within 128-bit halves, so lo holds pixels 0, 1, 4, 5 and hi holds 2, 3, 6, 7.
// Packing works the same way and puts them back in order, with no permute needed.
BRIMVALE_AVX2 __m256i PlainEight(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i top = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i alpha = _mm256_and_si256(s, top);
  const __m256i none = _mm256_cmpeq_epi32(alpha, zero);
  const __m256i full = _mm256_cmpeq_epi32(alpha, top);
  const __m256i lo = PlainHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
  const __m256i hi = PlainHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
  __m256i out = _mm256_packus_epi16(lo, hi);
  // Same choice as in PlainRow: clear pixels keep d and opaque ones take s, in place of the
  // formula's slightly darker results.
  out = _mm256_blendv_epi8(out, d, none);
  return _mm256_blendv_epi8(out, s, full);
}

__attribute__((target("avx2"))) void PlainRowAvx2(const std::uint32_t* src, std::uint32_t* dst,
                                                  int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i top = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i alpha = _mm256_and_si256(s, top);
    // The mask has a bit for each of the 32 bytes, so all bytes equal reads as -1 in an int.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, top)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), PlainEight(s, d));
  }
  if (i < n) {
    // The last few pixels through masks: nothing beyond the row is touched.
    const __m256i lanes = FirstLanes(n - i);
    const auto* from = reinterpret_cast<const int*>(src + i);
    auto* to = reinterpret_cast<int*>(dst + i);
    // Lanes outside the mask load as zero and are not stored, so a tail of one to seven pixels
    // goes through the same arithmetic as a full block and needs no scalar loop.
    _mm256_maskstore_epi32(
        to, lanes,
        PlainEight(_mm256_maskload_epi32(from, lanes), _mm256_maskload_epi32(to, lanes)));
  }
}

BRIMVALE_AVX2 __m256i ModulatedEight(__m256i s, __m256i d, __m256i mod, __m256i keep) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo =
      ModulatedHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mod);
  const __m256i hi =
      ModulatedHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mod);
  return _mm256_and_si256(_mm256_packus_epi16(lo, hi), keep);
}

// The wide twin of ModulatedRow. It has no shortcut for clear or opaque blocks, since the
// modulation decides the final alpha and RGB888 needs its top byte cleared even under a clear
// source.
__attribute__((target("avx2"))) void ModulatedRowAvx2(const std::uint32_t* src, std::uint32_t* dst,
                                                      int n, SDL_Color m, bool keepAlpha) {
  const __m256i mod = _mm256_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b,
                                       m.a, m.r, m.g, m.b);
  const __m256i keep =
      keepAlpha ? _mm256_set1_epi32(-1) : _mm256_set1_epi32(static_cast<int>(0x00FFFFFFu));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), ModulatedEight(s, d, mod, keep));
  }
  if (i < n) {
    const __m256i lanes = FirstLanes(n - i);
    const auto* from = reinterpret_cast<const int*>(src + i);
    auto* to = reinterpret_cast<int*>(dst + i);
    _mm256_maskstore_epi32(to, lanes,
                           ModulatedEight(_mm256_maskload_epi32(from, lanes),
                                          _mm256_maskload_epi32(to, lanes), mod, keep));
  }
}
#undef BRIMVALE_AVX2
#endif
#else
// Without SSE2 the scalar forms do the whole row.
void PlainRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
  for (int i = 0; i < n; ++i) dst[i] = Plain(src[i], dst[i]);
}

void ModulatedRow(const std::uint32_t* src, std::uint32_t* dst, int n, SDL_Color m,
                  bool keepAlpha) {
  for (int i = 0; i < n; ++i) dst[i] = Modulated(src[i], dst[i], m, keepAlpha);
}
#endif

}  // namespace

void BlendBlit::AllowWideLoops(bool allow) { wideLoops = allow; }

// The null tests run before the format is read. Both formats keep red, green and blue in the same
// bits, so the loops need to treat just the top byte differently.
bool BlendBlit::Takes(const SDL_Surface* dst) {
  return dst != nullptr && dst->pixels != nullptr && dst->format != nullptr &&
         (dst->format->format == SDL_PIXELFORMAT_ARGB8888 ||
          dst->format->format == SDL_PIXELFORMAT_RGB888);
}

void BlendBlit::Blend(const std::uint32_t* src, int pitch, int w, int h, SDL_Surface* dst, int x,
                      int y, const SDL_Rect& clip, SDL_Color mod) {
  if (!Takes(dst) || src == nullptr || w <= 0 || h <= 0) return;
  const SDL_Rect whole{0, 0, dst->w, dst->h};
  const SDL_Rect placed{x, y, w, h};
  SDL_Rect cut, seen;
  // SDL_IntersectRect answers false for an empty overlap, so past this line there is at least one
  // pixel to draw. A 10 wide picture placed at x = -3 is seen from 0 with width 7, and its reading
  // starts at source pixel 3.
  if (!SDL_IntersectRect(&clip, &whole, &cut) || !SDL_IntersectRect(&placed, &cut, &seen)) return;
  // Full white must go the plain way because the two formulas differ: 255 at alpha 128 over 255
  // gives 253 plain but 255 modulated.
  const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
  const bool keepAlpha = dst->format->format == SDL_PIXELFORMAT_ARGB8888;
  // Pitches count bytes, hence the byte pointers. The row offset is widened before multiplying so
  // that a large picture cannot overflow an int.
  const auto* from = reinterpret_cast<const std::uint8_t*>(src) +
                     static_cast<std::ptrdiff_t>(seen.y - y) * pitch + (seen.x - x) * 4;
  auto* to = static_cast<std::uint8_t*>(dst->pixels) +
             static_cast<std::ptrdiff_t>(seen.y) * dst->pitch + seen.x * 4;
#if defined(BRIMVALE_BLEND_AVX2)
  // The processor is asked once and the answer kept, while wideLoops is looked at again in each
  // call.
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  const bool avx2 = hasAvx2 && wideLoops;
#endif
  for (int row = 0; row < seen.h; ++row) {
    const auto* s = reinterpret_cast<const std::uint32_t*>(from);
    auto* d = reinterpret_cast<std::uint32_t*>(to);
#if defined(BRIMVALE_BLEND_AVX2)
    if (avx2) {
      if (plain)
        PlainRowAvx2(s, d, seen.w);
      else
        ModulatedRowAvx2(s, d, seen.w, mod, keepAlpha);
      from += pitch;
      to += dst->pitch;
      continue;
    }
#endif
    if (plain)
      PlainRow(s, d, seen.w);
    else
      ModulatedRow(s, d, seen.w, mod, keepAlpha);
    from += pitch;
    to += dst->pitch;
  }
}

bool BlendBlit::BlendStretched(const std::uint32_t* src, int pitch, int texelsW, int texelsH,
                               SDL_Surface* dst, const SDL_Rect& to, const SDL_Rect& clip,
                               SDL_Color mod) {
  if (!Takes(dst) || src == nullptr || texelsW <= 0 || texelsH <= 0 || to.w <= 0 || to.h <= 0)
    return false;
  // A texel stretched a whole factor, or a single one cut short: SDL's
  // stepping lands on the same texels then, and on no others.
  if ((texelsW > 1 && to.w % texelsW != 0) || (texelsH > 1 && to.h % texelsH != 0)) return false;
  const SDL_Rect whole{0, 0, dst->w, dst->h};
  SDL_Rect cut;
  if (!SDL_IntersectRect(&clip, &whole, &cut)) return false;
  // A target that sticks out is refused rather than clipped. This is the last test before drawing,
  // so a false result means the destination is untouched.
  if (to.x < cut.x || to.y < cut.y || to.x + to.w > cut.x + cut.w || to.y + to.h > cut.y + cut.h)
    return false;
  // Three texels over 12 pixels give a factor of 4, so pixels 0 to 3 show texel 0. A single texel
  // takes the whole width as its factor, which makes every index 0.
  const int fx = texelsW > 1 ? to.w / texelsW : to.w;
  const int fy = texelsH > 1 ? to.h / texelsH : to.h;
  const bool keepAlpha = dst->format->format == SDL_PIXELFORMAT_ARGB8888;
  // SDL blends a scaled source through its generic loops: modulated, even
  // by 255, never its unmodulated shortcut.
  thread_local std::vector<std::uint32_t> row;
  row.resize(static_cast<std::size_t>(to.w));
  // No texel row has the number -1, so the first pass always fills the scratch row.
  int made = -1;
#if defined(BRIMVALE_BLEND_AVX2)
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  const bool avx2 = hasAvx2 && wideLoops;
#endif
  for (int y = 0; y < to.h; ++y) {
    const int ty = y / fy;
    // The fy output rows under one texel row share the widened copy, which is rebuilt only when ty
    // moves on.
    if (ty != made) {
      const auto* texels = reinterpret_cast<const std::uint32_t*>(
          reinterpret_cast<const std::uint8_t*>(src) + static_cast<std::ptrdiff_t>(ty) * pitch);
      for (int x = 0; x < to.w; ++x) row[static_cast<std::size_t>(x)] = texels[x / fx];
      made = ty;
    }
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                               static_cast<std::ptrdiff_t>(to.y + y) * dst->pitch +
                                               to.x * 4);
#if defined(BRIMVALE_BLEND_AVX2)
    if (avx2) {
      ModulatedRowAvx2(row.data(), d, to.w, mod, keepAlpha);
      continue;
    }
#endif
    ModulatedRow(row.data(), d, to.w, mod, keepAlpha);
  }
  return true;
}

}  // namespace platform
