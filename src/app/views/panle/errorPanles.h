// The two older error text popups: the full-screen error panel g_A_Error and the framed
// error text popup g_erro_panle over a backdrop. Each open builds new UI; only the last
// one built is kept, and a close removes that one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Widget.h"

class A_Error {
  public:
    void openWnd(const std::string& str);
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& view() const { return panel_; }

  private:
    std::shared_ptr<pf::ui::Component> panel_;
};

class erro_panle {
  public:
    void openWnd(const std::string& dec, const std::optional<std::string>& titleD = std::nullopt);
    // Clears the last error text and removes popup and backdrop.
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& view() const { return panel_; }
    const std::shared_ptr<pf::ui::Component>& backdrop() const { return backdrop_; }

  private:
    std::shared_ptr<pf::ui::Component> panel_;
    std::shared_ptr<pf::ui::Component> backdrop_;
};

extern std::unique_ptr<A_Error> g_A_Error;
extern std::unique_ptr<erro_panle> g_erro_panle;
