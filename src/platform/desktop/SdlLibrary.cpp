#include "platform/desktop/SdlLibrary.h"

#include <dlfcn.h>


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

#define PF_DESKTOP_SDL_READ(name) ok = ok && readFunction(handle, soname, #name, g_api.name, r.error);

Opened openCore() {
    Opened r;
    const char* soname = "libSDL2-2.0.so.0";
    void* handle = openLibrary(soname, r.error);
    bool ok = handle != nullptr;
    PF_DESKTOP_SDL_CORE(PF_DESKTOP_SDL_READ)
    r.ok = ok;
    return r;
}

Opened openRender() {
    Opened r;
    {
        const char* soname = "libSDL2_ttf-2.0.so.0";
        void* handle = openLibrary(soname, r.error);
        bool ok = handle != nullptr;
        PF_DESKTOP_SDL_TTF(PF_DESKTOP_SDL_READ)
        if (!ok) return r;
    }
    const char* soname = "libSDL2_image-2.0.so.0";
    void* handle = openLibrary(soname, r.error);
    bool ok = handle != nullptr;
    PF_DESKTOP_SDL_IMAGE(PF_DESKTOP_SDL_READ)
    r.ok = ok;
    return r;
}

Opened openMixer() {
    Opened r;
    const char* soname = "libSDL2_mixer-2.0.so.0";
    void* handle = openLibrary(soname, r.error);
    bool ok = handle != nullptr;
    PF_DESKTOP_SDL_MIXER(PF_DESKTOP_SDL_READ)
    r.ok = ok;
    return r;
}

#undef PF_DESKTOP_SDL_READ

bool answer(const Opened& o, std::string& error) {
    if (!o.ok) error = o.error;
    return o.ok;
}

}  // namespace

bool loadSdl(SdlPart part, std::string& error) {
    static const Opened core = openCore();
    if (!answer(core, error)) return false;
    if (part == SdlPart::Render) {
        static const Opened render = openRender();
        return answer(render, error);
    }
    if (part == SdlPart::Mixer) {
        static const Opened mixer = openMixer();
        return answer(mixer, error);
    }
    return true;
}

const SdlApi& api() { return g_api; }

}  // namespace pf::desktop::detail
