/*
 * Asks the X server for a one-pixel image of the current GL window and unpacks its red, green and
 * blue bytes.
 */
#include "render/ShownPixel.h"

#include <SDL.h>
#include <SDL_syswm.h>
// Xlib's macros (Bool, None, Status ...) stay in this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace rendertest {

Rgb shownPixel(int x, int y) {
    SDL_SysWMinfo wm;
    // SDL reads this version to know the struct's layout, so it must be filled in before the
    // query.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &wm) || wm.subsystem != SDL_SYSWM_X11) return {-1, -1, -1};
    XImage* image = XGetImage(wm.info.x11.display, wm.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {-1, -1, -1};
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

}  // namespace rendertest
