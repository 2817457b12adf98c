// Timestamps each buffer swap of an OpenGL program, loaded with LD_PRELOAD:
// the same stopwatch for our game and for the peer, whatever each measures
// of itself. With SWAP_TIMES_FILE set, every swap appends one line, the
// CLOCK_MONOTONIC nanoseconds at which the swap returned. Written straight
// away (one small write a frame) so a run ended by a signal keeps them all.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef struct _XDisplay Display;
typedef unsigned long GLXDrawable;

static int out = -2;          // -2: not opened yet, -1: no file asked for
static __thread int inSwap;   // SDL's swap calls glXSwapBuffers: one stamp

static void stamp(void) {
    if (out == -2) {
        const char* file = getenv("SWAP_TIMES_FILE");
        out = file && *file ? open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (out < 0) return;
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    char line[32];
    const int n = snprintf(line, sizeof line, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    if (write(out, line, (size_t)n) != n) out = -1;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*real)(SDL_Window*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");   // the POSIX form
    ++inSwap;
    real(window);
    --inSwap;
    stamp();
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static void (*real)(Display*, GLXDrawable);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "glXSwapBuffers");
    real(display, drawable);
    if (!inSwap) stamp();
}
