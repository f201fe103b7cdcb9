/*
 * Asks the X server whether a window manager is running, by reading one property of the root
 * window. Whatever keeps the question from being asked counts as yes.
 */
#include "platform/sdl/DesktopWindowManager.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace platform {

bool DesktopWindowManager::CanMakeFullscreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (window == nullptr || driver == nullptr || std::strcmp(driver, "x11") != 0) return true;
  SDL_SysWMinfo info;
  // SDL reads the version to learn which layout of info the caller was built with, so it has to be
  // set before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // SDL has Xlib loaded already; borrow it rather than link it twice.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  // RTLD_NOLOAD finds the library only if it is already in the process. A handle obtained this way
  // still counts as a reference, which dlclose gives back below.
  if (xlib == nullptr) return true;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetProperty = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*,
                              unsigned long*, unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  using Root = ::Window (*)(Display*);
  auto intern = reinterpret_cast<InternAtom>(dlsym(xlib, "XInternAtom"));
  auto get = reinterpret_cast<GetProperty>(dlsym(xlib, "XGetWindowProperty"));
  auto release = reinterpret_cast<Free>(dlsym(xlib, "XFree"));
  auto root = reinterpret_cast<Root>(dlsym(xlib, "XDefaultRootWindow"));
  // Stays true if one of the four functions is not found.
  bool found = true;
  if (intern != nullptr && get != nullptr && release != nullptr && root != nullptr) {
    Display* display = info.info.x11.display;
    // A running window manager names its check window on the root.
    const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property still returns Success, but with type None and no items, so the type and
    // count are checked too.
    found = get(display, root(display), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                &after, &data) == Success &&
            type == XA_WINDOW && items == 1;
    if (data != nullptr) release(data);
  }
  dlclose(xlib);
  return found;
#else
  (void)window;
  return true;
#endif
}

}  // namespace platform
