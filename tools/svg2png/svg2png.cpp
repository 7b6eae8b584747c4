// Rasterises an SVG to PNG exactly as the game's picture loader sees it (SDL2_image's SVG reader),
// so that every drawing can be checked before it ships.
//
// usage: chores_svg2png IN.svg OUT.png [WIDTH [HEIGHT]]
// Without a size the picture keeps its own; with only WIDTH the height follows the picture's aspect.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Fail(const std::string& line) {
    std::fprintf(stderr, "svg2png: %s\n", line.c_str());
    return 1;
}

bool ParseSize(const char* text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > 16384) return false;
    out = static_cast<int>(value);
    return true;
}

SDL_Surface* Load(const char* path, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) return Fail("usage: chores_svg2png IN.svg OUT.png [WIDTH [HEIGHT]]");
    int width = 0;
    int height = 0;
    if (argc >= 4 && !ParseSize(argv[3], width)) return Fail(std::string("bad width ") + argv[3]);
    if (argc == 5 && !ParseSize(argv[4], height)) return Fail(std::string("bad height ") + argv[4]);

    SDL_Surface* natural = Load(argv[1], 0, 0);
    if (!natural) return Fail(std::string("cannot read ") + argv[1] + ": " + IMG_GetError());
    if (width == 0) {
        width = natural->w;
        height = natural->h;
    } else if (height == 0) {
        height = (natural->h * width + natural->w / 2) / natural->w;
    }
    SDL_FreeSurface(natural);

    SDL_Surface* surface = Load(argv[1], width, height);
    if (!surface) return Fail(std::string("cannot rasterise ") + argv[1] + ": " + IMG_GetError());
    int rc = IMG_SavePNG(surface, argv[2]) == 0 ? 0 : Fail(std::string("cannot write ") + argv[2] + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return rc;
}
