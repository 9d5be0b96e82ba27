// The real-name step of the login ("app.common.g_verifyIDCard"): the 18-character identity
// number check and the panel that submits a name and number.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/common/Lifetime.h"

namespace pf::ui {
class Component;
}

// Result codes of the number check.
enum IdCardResult {
    err_success = 0,
    err_length = 1,
    err_province = 2,
    err_birth_date = 3,
    err_code_sum = 4,
    err_unknow_charactor = 5,
};

// Checks an 18-character resident identity number (length in bytes, characters, province,
// birth date, ISO 7064 MOD 11-2 check character).
IdCardResult verifyIDCardNumber(std::string_view text);

class _verifyIDCard {
  public:
    // Keeps the panel, empties "textStatus" and binds the submit to "Button". `func` is the
    // login's continuation.
    void setPanle(const std::shared_ptr<pf::ui::Component>& panle, std::function<void()> func);

    // The pair in protected storage once the server accepted it; empty texts otherwise.
    static std::string storedName();
    static std::string storedNumber();

  private:
    void submit();
    std::weak_ptr<pf::ui::Component> rootLayout;
    std::function<void()> func_;
    // Renewed at every submit and panel: only the answer to the latest submit counts.
    Lifetime pending_;
};

extern std::unique_ptr<_verifyIDCard> g_verifyIDCard;
