// pngdiff A.png B.png : exit 0 when the two pictures match within the tolerance, 1 when
// they differ (a line says how), 2 when one cannot be read.
//
// A pixel differs when one of its channels differs by more than kChannel; the pictures
// match when they have the same size and at most kShare of their pixels differ. Glyph
// edges that a font's hinting moves by a shade stay under the channel step; a text or a
// panel that changed does not stay under the share.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kChannel = 40;
constexpr double kShare = 0.003;

SDL_Surface* load(const char* path) {
    SDL_Surface* s = IMG_Load(path);
    if (!s) {
        std::fprintf(stderr, "pngdiff: %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pngdiff A.png B.png\n");
        return 2;
    }
    SDL_Surface* a = load(argv[1]);
    SDL_Surface* b = load(argv[2]);
    if (!a || !b) return 2;
    int rc = 0;
    if (a->w != b->w || a->h != b->h) {
        std::printf("%s: %d x %d, drawn now %d x %d\n", argv[1], a->w, a->h, b->w, b->h);
        rc = 1;
    } else {
        long differ = 0;
        int x0 = a->w, y0 = a->h, x1 = -1, y1 = -1;
        for (int y = 0; y < a->h; ++y) {
            const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
            const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w; ++x)
                for (int k = 0; k < 4; ++k)
                    if (std::abs(pa[x * 4 + k] - pb[x * 4 + k]) > kChannel) {
                        ++differ;
                        if (x < x0) x0 = x;
                        if (x > x1) x1 = x;
                        if (y < y0) y0 = y;
                        if (y > y1) y1 = y;
                        break;
                    }
        }
        const double share = static_cast<double>(differ) / (static_cast<double>(a->w) * a->h);
        if (share > kShare) {
            std::printf("%s: %ld pixels (%.2f%%) differ from what the code draws, within (%d, %d) - (%d, %d)\n",
                        argv[1], differ, share * 100, x0, y0, x1, y1);
            rc = 1;
        }
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return rc;
}
