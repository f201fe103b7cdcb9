#include "platform/sdl/X11Present.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <type_traits>

namespace platform {

namespace {
// Set while a shared segment is tried: the X server says no with an error.
bool attachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}
}  // namespace

struct X11Present::Xlib {
  void* library = nullptr;
  decltype(&XCreateImage) createImage = nullptr;
  decltype(&XPutImage) putImage = nullptr;
  decltype(&XFlush) flush = nullptr;
  decltype(&XCreateGC) createGC = nullptr;
  decltype(&XFreeGC) freeGC = nullptr;
  decltype(&XGetWindowAttributes) windowAttributes = nullptr;
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;

  // ---- shared memory (MIT-SHM), where the server is on this machine ----
  void* ext = nullptr;
  decltype(&XShmPutImage) shmPutImage = nullptr;
  decltype(&XShmDetach) shmDetach = nullptr;
  XShmSegmentInfo segment{};
  bool shared = false;
  XImage image{};  // the segment's picture, reshaped for each rectangle
  // The request that last read the segment: it may be written again once
  // the server has answered up to it (its completion event).
  unsigned long lastRead = 0;

  ~Xlib() {
    if (shared) {
      shmDetach(display, &segment);
      flush(display);
    }
    if (segment.shmaddr != nullptr) shmdt(segment.shmaddr);
    if (gc != nullptr && freeGC != nullptr) freeGC(display, gc);
    if (ext != nullptr) dlclose(ext);
    if (library != nullptr) dlclose(library);
  }

  void OpenShared();
};

void X11Present::Xlib::OpenShared() {
  // Only when SDL has loaded libXext already, as for its own shared pictures.
  ext = dlopen("libXext.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (ext == nullptr) return;
  auto load = [](auto& f, void* lib, const char* name) {
    f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, name));
    return f != nullptr;
  };
  decltype(&XShmQueryExtension) query = nullptr;
  decltype(&XShmAttach) attach = nullptr;
  decltype(&XSync) sync = nullptr;
  decltype(&XSetErrorHandler) setErrorHandler = nullptr;
  if (!load(query, ext, "XShmQueryExtension") || !load(attach, ext, "XShmAttach") ||
      !load(shmDetach, ext, "XShmDetach") || !load(shmPutImage, ext, "XShmPutImage") ||
      !load(sync, library, "XSync") || !load(setErrorHandler, library, "XSetErrorHandler"))
    return;
  if (!query(display)) return;
  // The segment holds pixels as the server reads them: 32 bits each, in
  // the server's byte order, which the surface's must then be.
  XImage* probe =
      createImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr, 1, 1, 32, 0);
  if (probe == nullptr) return;
  const int bitsPerPixel = probe->bits_per_pixel;
  const int byteOrder = probe->byte_order;
  XDestroyImage(probe);
  if (bitsPerPixel != 32 || byteOrder != (SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst))
    return;
  const int id = shmget(IPC_PRIVATE, X11Present::kSharedBytes, IPC_CREAT | 0600);
  if (id < 0) return;
  void* at = shmat(id, nullptr, 0);
  if (at == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return;
  }
  segment.shmid = id;
  segment.shmaddr = static_cast<char*>(at);
  segment.readOnly = True;
  // A server elsewhere cannot map the segment: it answers with an error,
  // caught here (one round trip, once).
  sync(display, False);
  attachFailed = false;
  auto* before = setErrorHandler(&NoteAttachError);
  const bool attached = attach(display, &segment) != 0;
  sync(display, False);
  setErrorHandler(before);
  // Freed once both sides have let go of it.
  shmctl(id, IPC_RMID, nullptr);
  if (!attached || attachFailed) {
    if (attached) {
      shmDetach(display, &segment);
      sync(display, False);
    }
    shmdt(segment.shmaddr);
    segment.shmaddr = nullptr;
    return;
  }
  image.format = ZPixmap;
  image.depth = depth;
  image.bits_per_pixel = 32;
  image.bitmap_unit = 32;
  image.bitmap_pad = 32;
  image.byte_order = byteOrder;
  image.bitmap_bit_order = byteOrder;
  image.red_mask = visual->red_mask;
  image.green_mask = visual->green_mask;
  image.blue_mask = visual->blue_mask;
  image.obdata = reinterpret_cast<char*>(&segment);
  shared = true;
}

X11Present::X11Present() = default;
X11Present::~X11Present() = default;

bool X11Present::Open(SDL_Window* window) {
  x_.reset();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  auto x = std::make_unique<Xlib>();
  // Already loaded by SDL: this maps nothing new.
  x->library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x->library == nullptr) return false;
  auto load = [&x](auto& f, const char* name) {
    f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(x->library, name));
    return f != nullptr;
  };
  if (!load(x->createImage, "XCreateImage") || !load(x->putImage, "XPutImage") ||
      !load(x->flush, "XFlush") || !load(x->createGC, "XCreateGC") || !load(x->freeGC, "XFreeGC") ||
      !load(x->windowAttributes, "XGetWindowAttributes"))
    return false;
  x->display = info.info.x11.display;
  x->window = info.info.x11.window;
  XWindowAttributes attributes;
  if (x->windowAttributes(x->display, x->window, &attributes) == 0) return false;
  x->visual = attributes.visual;
  x->depth = attributes.depth;
  x->gc = x->createGC(x->display, x->window, 0, nullptr);
  if (x->gc == nullptr) return false;
  x->OpenShared();
  x_ = std::move(x);
  return true;
}

bool X11Present::shared() const { return x_ != nullptr && x_->shared; }

bool X11Present::Put(SDL_Surface* surface, const SDL_Rect* rects, int count) {
  if (x_ == nullptr || surface == nullptr || surface->format->BytesPerPixel != 4) return false;
  Xlib& x = *x_;
  // The surface's pixels must be what the visual reads.
  if (x.depth != 24 && x.depth != 32) return false;
  if (x.visual->red_mask != surface->format->Rmask ||
      x.visual->green_mask != surface->format->Gmask ||
      x.visual->blue_mask != surface->format->Bmask)
    return false;
  if (PutShared(surface, rects, count)) return true;
  XImage* image =
      x.createImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0,
                    static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                    static_cast<unsigned>(surface->h), 32, surface->pitch);
  if (image == nullptr) return false;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    x.putImage(x.display, x.window, x.gc, image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
               static_cast<unsigned>(r.h));
  }
  x.flush(x.display);
  image->data = nullptr;  // the surface's
  XDestroyImage(image);
  return true;
}

bool X11Present::PutShared(SDL_Surface* surface, const SDL_Rect* rects, int count) {
  Xlib& x = *x_;
  if (!x.shared || count <= 0) return false;
  // The server may not have read the previous picture yet (events not taken
  // in since): this one goes through the socket.
  if (LastKnownRequestProcessed(x.display) < x.lastRead) return false;
  std::size_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > surface->w ||
        r.y + r.h > surface->h)
      return false;
    bytes += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4;
  }
  if (bytes > kSharedBytes) return false;
  // Each rectangle's rows are laid one after another in the segment.
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    const std::size_t row = static_cast<std::size_t>(r.w) * 4;
    char* to = x.segment.shmaddr + at;
    const auto* from = static_cast<const char*>(surface->pixels) +
                       static_cast<std::size_t>(r.y) * surface->pitch +
                       static_cast<std::size_t>(r.x) * 4;
    for (int y = 0; y < r.h; ++y) std::memcpy(to + y * row, from + y * surface->pitch, row);
    x.image.width = r.w;
    x.image.height = r.h;
    x.image.bytes_per_line = static_cast<int>(row);
    x.image.data = to;
    const bool last = i + 1 == count;
    if (last) x.lastRead = NextRequest(x.display);
    x.shmPutImage(x.display, x.window, x.gc, &x.image, 0, 0, r.x, r.y, static_cast<unsigned>(r.w),
                  static_cast<unsigned>(r.h), last ? True : False);
    at += row * static_cast<std::size_t>(r.h);
  }
  x.flush(x.display);
  ++sharedPuts_;
  return true;
}

}  // namespace platform
