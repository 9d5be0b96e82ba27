// SDL, SDL_ttf, SDL_image and SDL_mixer, opened the first time the front end needs them
// instead of linked: a client that runs without a window (or without sound) never maps them
// nor their eighty-odd dependencies, whose loading took more CPU than the rest of a headless
// start. Not for use outside this folder; every SDL call of the front end goes through api()
// (the program does not link SDL, so a direct call would not link).
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string>

namespace pf::desktop::detail {

// The functions the front end calls, by library.
#define PF_DESKTOP_SDL_CORE(X)                                                                  \
    X(SDL_CreateRGBSurfaceWithFormat) X(SDL_CreateRenderer) X(SDL_CreateSoftwareRenderer)       \
    X(SDL_CreateTextureFromSurface) X(SDL_CreateWindow) X(SDL_DestroyRenderer)                  \
    X(SDL_DestroyTexture) X(SDL_DestroyWindow) X(SDL_FreeSurface) X(SDL_GetCurrentVideoDriver) \
    X(SDL_GetDisplayUsableBounds) X(SDL_GetError) X(SDL_GetNumVideoDisplays) X(SDL_GetRGBA) X(SDL_GetRendererOutputSize)      \
    X(SDL_GetWindowBordersSize) X(SDL_GetWindowDisplayIndex) X(SDL_GetWindowSize) X(SDL_InitSubSystem) X(SDL_IntersectRect) X(SDL_OpenURL)               \
    X(SDL_PollEvent) X(SDL_Quit) X(SDL_QuitSubSystem) X(SDL_RenderClear) X(SDL_RenderFillRect)  \
    X(SDL_RenderFlush) X(SDL_RenderGeometry) X(SDL_RenderPresent) X(SDL_RenderSetClipRect)      \
    X(SDL_SetHint) X(SDL_SetRenderDrawBlendMode) X(SDL_SetRenderDrawColor)                      \
    X(SDL_SetTextInputRect) X(SDL_SetTextureBlendMode) X(SDL_SetWindowPosition) X(SDL_SetWindowSize)                     \
    X(SDL_StartTextInput) X(SDL_StopTextInput) X(SDL_WasInit)
#define PF_DESKTOP_SDL_TTF(X)                                                               \
    X(TTF_CloseFont) X(TTF_FontHeight) X(TTF_FontLineSkip) X(TTF_Init) X(TTF_OpenFont) X(TTF_Quit)            \
    X(TTF_RenderUTF8_Blended) X(TTF_SizeUTF8)
#define PF_DESKTOP_SDL_IMAGE(X) X(IMG_Init) X(IMG_LoadTexture) X(IMG_Quit) X(IMG_SavePNG)
#define PF_DESKTOP_SDL_MIXER(X)                                                             \
    X(Mix_AllocateChannels) X(Mix_CloseAudio) X(Mix_FreeChunk) X(Mix_FreeMusic)             \
    X(Mix_HaltChannel) X(Mix_HaltMusic) X(Mix_Init) X(Mix_LoadMUS) X(Mix_LoadWAV)           \
    X(Mix_OpenAudio) X(Mix_PlayChannel) X(Mix_PlayMusic) X(Mix_Quit) X(Mix_Volume)          \
    X(Mix_VolumeMusic)

// decltype names the type of each function without referring to the function itself.
struct SdlApi {
#define PF_DESKTOP_SDL_POINTER(name) decltype(&::name) name = nullptr;
    PF_DESKTOP_SDL_CORE(PF_DESKTOP_SDL_POINTER)
    PF_DESKTOP_SDL_TTF(PF_DESKTOP_SDL_POINTER)
    PF_DESKTOP_SDL_IMAGE(PF_DESKTOP_SDL_POINTER)
    PF_DESKTOP_SDL_MIXER(PF_DESKTOP_SDL_POINTER)
#undef PF_DESKTOP_SDL_POINTER
};

enum class SdlPart {
    Core,    // SDL itself
    Render,  // SDL_ttf and SDL_image (and the core)
    Mixer,   // SDL_mixer (and the core)
};

// Opens the libraries of the part once and reads its functions; false, with the reason in
// error, when a library is missing or lacks one of them. Later calls give the same answer.
bool loadSdl(SdlPart part, std::string& error);

// The functions; those of a part are set once loadSdl() succeeded for it.
const SdlApi& api();

}  // namespace pf::desktop::detail
