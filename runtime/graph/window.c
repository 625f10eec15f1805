/* Graph's window: SDL2, loaded with dlopen when InitGraph finds a display,
 * so that no program needs SDL2 to link or to run.  Without a display
 * (neither DISPLAY nor WAYLAND_DISPLAY), with VELT_GRAPH=headless, or when
 * SDL2 cannot be loaded, Graph draws in memory only.  The window shows the
 * visual page scaled by a whole factor to a 4:3 picture, brings its keys to
 * Crt's KeyPressed and ReadKey, and stays open at the end until a key, its
 * closing, or VELT_GRAPH_WAIT seconds. */
#define _POSIX_C_SOURCE 200809L

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "graph_internal.h"

#if defined(__has_include)
#if __has_include(<SDL2/SDL.h>) && __has_include(<dlfcn.h>)
#define VELT_GRAPH_SDL 1
#endif
#endif

#ifdef VELT_GRAPH_SDL
#include <SDL2/SDL.h>
#include <dlfcn.h>

/* The SDL functions used, looked up by name. */
#define SDL_FUNCTIONS(X)                                                                                   \
    X(SDL_Init) X(SDL_Quit) X(SDL_GetError) X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_SetWindowSize) \
    X(SDL_SetWindowTitle) X(SDL_CreateRenderer) X(SDL_DestroyRenderer) X(SDL_CreateTexture)             \
    X(SDL_DestroyTexture) X(SDL_UpdateTexture) X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderPresent)  \
    X(SDL_PollEvent) X(SDL_WaitEventTimeout) X(SDL_GetDesktopDisplayMode) X(SDL_RenderReadPixels)        \
    X(SDL_GetRendererOutputSize) X(SDL_StartTextInput)

#define DECLARE(name) static __typeof__(name) *p_##name;
SDL_FUNCTIONS(DECLARE)
#undef DECLARE

extern void velt_halt(long code) __attribute__((weak));

static struct {
    void *library;
    SDL_Window *window;
    SDL_Renderer *renderer;
    SDL_Texture *texture;
    int width, height; /* of the screen */
    uint32_t *argb;
    struct timespec last;
    int keys[64], key_head, key_count;
    int closed; /* the user closed the window */
    int verbose;
} w;

static int load_sdl(void) {
    if (w.library) return 1;
    w.library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!w.library) return 0;
#define LOOK_UP(name) \
    if (!(*(void **)&p_##name = dlsym(w.library, #name))) return 0;
    SDL_FUNCTIONS(LOOK_UP)
#undef LOOK_UP
    return 1;
}

static int wanted(void) {
    const char *mode = getenv("VELT_GRAPH");
    if (mode && strcmp(mode, "headless") == 0) return 0;
    const char *x = getenv("DISPLAY"), *wl = getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

static void push_key(int key) {
    if (w.key_count < (int)(sizeof w.keys / sizeof w.keys[0]))
        w.keys[(w.key_head + w.key_count++) % (int)(sizeof w.keys / sizeof w.keys[0])] = key;
}

/* The scan codes of the keys that come as 0 and a second code. */
static int extended_code(SDL_Keycode sym) {
    static const struct { SDL_Keycode sym; int code; } table[] = {
        {SDLK_UP, 72},     {SDLK_DOWN, 80}, {SDLK_LEFT, 75},   {SDLK_RIGHT, 77}, {SDLK_HOME, 71},
        {SDLK_END, 79},    {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
        {SDLK_F11, 133},   {SDLK_F12, 134},
    };
    if (sym >= SDLK_F1 && sym <= SDLK_F10) return 59 + (int)(sym - SDLK_F1);
    for (size_t i = 0; i < sizeof table / sizeof table[0]; ++i)
        if (table[i].sym == sym) return table[i].code;
    return 0;
}

static void key_down(const SDL_KeyboardEvent *k) {
    SDL_Keycode sym = k->keysym.sym;
    int code = extended_code(sym);
    if (code) {
        push_key(0x100 + code);
    } else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
        push_key(13);
    } else if (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE || sym == SDLK_TAB) {
        push_key((int)sym); /* 27, 8, 9: SDL's codes are the ASCII ones */
    } else if ((k->keysym.mod & KMOD_CTRL) && sym >= SDLK_a && sym <= SDLK_z) {
        push_key((int)(sym - SDLK_a) + 1);
    }
}

static void handle(const SDL_Event *e) {
    if (e->type == SDL_QUIT) w.closed = 1;
    else if (e->type == SDL_KEYDOWN) key_down(&e->key);
    else if (e->type == SDL_TEXTINPUT)
        for (const char *c = e->text.text; *c; ++c)
            if ((unsigned char)*c < 128) push_key(*c);
}

static void pump(void) {
    SDL_Event e;
    while (p_SDL_PollEvent(&e)) handle(&e);
}

/* The user closed the window while the program runs: the program ends, as
 * it would have when its screen was switched off. */
static void end_if_closed(void) {
    if (!w.closed) return;
    if (velt_halt) velt_halt(0);
    exit(0);
}

int velt_graph_window_open(int width, int height, const char *title) {
    w.verbose = getenv("VELT_GRAPH_VERBOSE") != NULL;
    if (w.window) {
        if (w.width == width && w.height == height) return 1;
        velt_graph_window_close(0);
    }
    if (!wanted() || !load_sdl()) return 0;
    if (p_SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (w.verbose) fprintf(stderr, "Graph: no window (%s)\n", p_SDL_GetError());
        return 0;
    }
    SDL_DisplayMode desktop = {0};
    int shown_h = width * 3 / 4, scale = 1;
    if (p_SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        while ((scale + 1) * width <= desktop.w * 9 / 10 && (scale + 1) * shown_h <= desktop.h * 9 / 10) ++scale;
    w.window = p_SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                  shown_h * scale, 0);
    if (w.window) w.renderer = p_SDL_CreateRenderer(w.window, -1, 0);
    if (w.renderer) w.texture = p_SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STREAMING, width, height);
    w.argb = malloc(sizeof(uint32_t) * (size_t)width * (size_t)height);
    if (!w.texture || !w.argb) {
        if (w.verbose) fprintf(stderr, "Graph: no window (%s)\n", p_SDL_GetError());
        velt_graph_window_close(0);
        return 0;
    }
    w.width = width, w.height = height;
    p_SDL_StartTextInput();
    if (w.verbose) fprintf(stderr, "Graph: window %dx%d, scale %d\n", width * scale, shown_h * scale, scale);
    return 1;
}

int velt_graph_window_shown(void) { return w.window != NULL; }

static long ms_since(const struct timespec *t) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - t->tv_sec) * 1000L + (now.tv_nsec - t->tv_nsec) / 1000000L;
}

/* The visual page to the window, at most 30 times a second unless forced;
 * after CloseGraph the window keeps the last picture. */
void velt_graph_window_show(int force) {
    if (!w.window) return;
    pump();
    end_if_closed();
    if (!force && ms_since(&w.last) < 33) return;
    clock_gettime(CLOCK_MONOTONIC, &w.last);
    const graph_state *g = &velt_graph;
    if (g->mode && g->mode->width == w.width && g->mode->height == w.height) {
        const uint8_t *page = g->page[g->visual];
        uint8_t rgb[16][3];
        for (int i = 0; i < 16; ++i) velt_graph_rgb(i, rgb[i]);
        for (size_t i = 0; i < (size_t)w.width * (size_t)w.height; ++i) {
            const uint8_t *c = rgb[page[i] & 15];
            w.argb[i] = 0xFF000000u | (uint32_t)c[0] << 16 | (uint32_t)c[1] << 8 | c[2];
        }
        p_SDL_UpdateTexture(w.texture, NULL, w.argb, w.width * 4);
    }
    p_SDL_RenderClear(w.renderer);
    p_SDL_RenderCopy(w.renderer, w.texture, NULL, NULL);
    p_SDL_RenderPresent(w.renderer);
}

/* A program that polls KeyPressed shows its picture 30 times a second. */
int velt_graph_window_key(int wait) {
    if (!w.window) return -1;
    velt_graph_window_show(wait);
    while (wait && !w.key_count) {
        SDL_Event e;
        if (p_SDL_WaitEventTimeout(&e, 100)) handle(&e);
        end_if_closed();
        velt_graph_window_show(0);
    }
    if (!wait) return w.key_count > 0;
    int key = w.keys[w.key_head];
    w.key_head = (w.key_head + 1) % (int)(sizeof w.keys / sizeof w.keys[0]);
    --w.key_count;
    return key;
}

int velt_graph_window_png(const char *path) {
    if (!w.window) return -1;
    velt_graph_window_show(1);
    int ow = 0, oh = 0;
    if (p_SDL_GetRendererOutputSize(w.renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return -1;
    uint32_t *shown = malloc(sizeof(uint32_t) * (size_t)ow * (size_t)oh);
    uint8_t *rgb = malloc(3 * (size_t)w.width * (size_t)w.height);
    int r = -1;
    if (shown && rgb && p_SDL_RenderReadPixels(w.renderer, NULL, SDL_PIXELFORMAT_ARGB8888, shown, ow * 4) == 0) {
        /* the centre of each screen pixel's cell in the window */
        for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x) {
                uint32_t c = shown[(size_t)((2 * y + 1) * oh / (2 * w.height)) * (size_t)ow +
                                   (size_t)((2 * x + 1) * ow / (2 * w.width))];
                uint8_t *p = rgb + 3 * ((size_t)y * (size_t)w.width + (size_t)x);
                p[0] = (uint8_t)(c >> 16), p[1] = (uint8_t)(c >> 8), p[2] = (uint8_t)c;
            }
        r = velt_graph_png(path, rgb, w.width, w.height);
        if (r == 0 && w.verbose) fprintf(stderr, "Graph: %s read back from the window\n", path);
    }
    free(shown), free(rgb);
    return r;
}

/* With wait_for_key: until a key, the window's closing, or the seconds of
 * VELT_GRAPH_WAIT (without it, no limit). */
void velt_graph_window_close(int wait_for_key) {
    if (!w.window && !w.renderer) return;
    if (wait_for_key && w.window && !w.closed) {
        const char *limit = getenv("VELT_GRAPH_WAIT");
        long ms = limit && *limit ? atol(limit) * 1000L : -1;
        struct timespec start;
        clock_gettime(CLOCK_MONOTONIC, &start);
        velt_graph_window_show(1);
        while (!w.closed && !w.key_count && (ms < 0 || ms_since(&start) < ms)) {
            SDL_Event e;
            if (p_SDL_WaitEventTimeout(&e, 50)) handle(&e);
        }
    }
    if (w.texture) p_SDL_DestroyTexture(w.texture);
    if (w.renderer) p_SDL_DestroyRenderer(w.renderer);
    if (w.window) p_SDL_DestroyWindow(w.window);
    p_SDL_Quit();
    free(w.argb);
    w.texture = NULL, w.renderer = NULL, w.window = NULL, w.argb = NULL;
    w.key_count = 0, w.closed = 0;
}

#else /* built without SDL2: always in memory only */

int velt_graph_window_open(int width, int height, const char *title) {
    (void)width, (void)height, (void)title;
    return 0;
}
int velt_graph_window_shown(void) { return 0; }
void velt_graph_window_show(int force) { (void)force; }
int velt_graph_window_key(int wait) { (void)wait; return -1; }
int velt_graph_window_png(const char *path) { (void)path; return -1; }
void velt_graph_window_close(int wait_for_key) { (void)wait_for_key; }

#endif
