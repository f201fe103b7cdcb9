#include "platform/sdl/X11Present.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <type_traits>

namespace platform {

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

  ~Xlib() {
    if (gc != nullptr && freeGC != nullptr) freeGC(display, gc);
    if (library != nullptr) dlclose(library);
  }
};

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
  x_ = std::move(x);
  return true;
}

bool X11Present::Put(SDL_Surface* surface, const SDL_Rect* rects, int count) {
  if (x_ == nullptr || surface == nullptr || surface->format->BytesPerPixel != 4) return false;
  const Xlib& x = *x_;
  // The surface's pixels must be what the visual reads.
  if (x.depth != 24 && x.depth != 32) return false;
  if (x.visual->red_mask != surface->format->Rmask ||
      x.visual->green_mask != surface->format->Gmask ||
      x.visual->blue_mask != surface->format->Bmask)
    return false;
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

}  // namespace platform
