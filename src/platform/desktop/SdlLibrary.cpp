#include "platform/desktop/SdlLibrary.h"

#include <dlfcn.h>

#include <initializer_list>
#include <utility>

namespace pf::desktop::detail {

namespace {

SdlApi g_api;

// The result of opening one part, kept for the later calls.
struct Opened {
    bool ok = false;
    std::string error;
};

// Opens a library by its run-time name (it stays loaded for the life of the process).
void* openLibrary(const char* soname, std::string& error) {
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : std::string("cannot open ") + soname;
    }
    return handle;
}

template <class Fn>
bool readFunction(void* handle, const char* soname, const char* name, Fn& out,
                  std::string& error) {
    out = reinterpret_cast<Fn>(::dlsym(handle, name));
    if (!out) error = std::string(soname) + " has no " + name;
    return out != nullptr;
}

// Readers of each library's functions into g_api; false (error says which) when one lacks.
using Reader = bool (*)(void* handle, const char* soname, std::string& error);
#define PF_DESKTOP_SDL_READ(name) && readFunction(handle, soname, #name, g_api.name, error)
bool readCore(void* handle, const char* soname, std::string& error) {
    return true PF_DESKTOP_SDL_CORE(PF_DESKTOP_SDL_READ);
}
bool readTtf(void* handle, const char* soname, std::string& error) {
    return true PF_DESKTOP_SDL_TTF(PF_DESKTOP_SDL_READ);
}
bool readImage(void* handle, const char* soname, std::string& error) {
    return true PF_DESKTOP_SDL_IMAGE(PF_DESKTOP_SDL_READ);
}
bool readMixer(void* handle, const char* soname, std::string& error) {
    return true PF_DESKTOP_SDL_MIXER(PF_DESKTOP_SDL_READ);
}
#undef PF_DESKTOP_SDL_READ

// Opens the libraries of a part in order, each by its run-time name.
Opened openPart(std::initializer_list<std::pair<const char*, Reader>> libraries) {
    Opened r;
    for (const auto& [soname, read] : libraries) {
        void* handle = openLibrary(soname, r.error);
        if (!handle || !read(handle, soname, r.error)) return r;
    }
    r.ok = true;
    return r;
}

bool answer(const Opened& o, std::string& error) {
    if (!o.ok) error = o.error;
    return o.ok;
}

}  // namespace

bool loadSdl(SdlPart part, std::string& error) {
    static const Opened core = openPart({{"libSDL2-2.0.so.0", readCore}});
    if (!answer(core, error)) return false;
    if (part == SdlPart::Render) {
        static const Opened render =
            openPart({{"libSDL2_ttf-2.0.so.0", readTtf}, {"libSDL2_image-2.0.so.0", readImage}});
        return answer(render, error);
    }
    if (part == SdlPart::Mixer) {
        static const Opened mixer = openPart({{"libSDL2_mixer-2.0.so.0", readMixer}});
        return answer(mixer, error);
    }
    return true;
}

const SdlApi& api() { return g_api; }

}  // namespace pf::desktop::detail
