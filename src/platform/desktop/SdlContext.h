// SDL internals shared by the desktop front end's files (not for use outside this folder).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/SdlLibrary.h"

namespace pf::ui {
class Widget;
}

namespace pf::desktop::detail {

// Counted start and stop of SDL subsystems plus SDL_ttf and SDL_image, so that windows,
// offscreen surfaces and the audio backend can come and go in any order.
bool acquireSdl(uint32_t subsystems, std::string& error);
void releaseSdl(uint32_t subsystems);

// Draws the running scene into an SDL renderer, letter-boxed.
class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, std::string fontPath);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void render(const LetterBox& box);
    // Widgets drawn by the last render, back to front (for hit tests of the input side).
    const std::vector<std::weak_ptr<ui::Widget>>& drawnWidgets() const { return drawn_; }
    // The text input being edited and the IME composition shown after its text.
    void setEditing(const ui::Widget* input, std::string composition);
    const RenderReport& report() const;
    void setBackground(Rgba c);
    void setDrawTexts(bool on);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::weak_ptr<ui::Widget>> drawn_;
};

}  // namespace pf::desktop::detail
