/*
 * Checks an 18-character identity number locally and submits it with a name from a bound panel.
 * setPanle remembers the panel and the completion function and wires the button to submit, which
 * reads the fields, verifies the number and sends the request. The answer callback then either
 * shows the server's error text or stores the pair, sets the settings flag, hides the panel and
 * runs the completion function.
 */
#include "app/common/g_verifyIDCard.h"

#include <array>

#include "app/common/vemo_GButton.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

std::unique_ptr<_verifyIDCard> g_verifyIDCard;

namespace {

constexpr std::array<int, 18> wi{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
// Expected last character, indexed by the weighted sum modulo 11: a sum of 167 leaves 2, which
// calls for 'X'.
constexpr std::array<char, 11> vi{'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
constexpr std::array<int, 12> monthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Does no checking itself: the caller must ensure that the range lies inside the text and holds
// digits only.
int digitsAt(std::string_view s, size_t from, size_t count) {
    int n = 0;
    for (size_t i = from; i < from + count; ++i) n = n * 10 + (s[i] - '0');
    return n;
}
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A missing panel or child reads as empty text, which submit treats as a field not filled in.
std::string textOf(const std::shared_ptr<pf::ui::Component>& panel, const char* name) {
    auto w = panel ? panel->getChild(name) : nullptr;
    return w ? w->text() : std::string();
}

}  // namespace

// The order of the checks matters: the length guards every index below, and the digit test guards
// digitsAt. The first failed check decides the result. A lowercase 'x' at the end is refused.
IdCardResult verifyIDCardNumber(std::string_view s) {
    if (s.size() != 18) return err_length;
    for (size_t i = 0; i < 17; ++i)
        if (!isDigit(s[i])) return err_unknow_charactor;
    if (!isDigit(s[17]) && s[17] != 'X') return err_unknow_charactor;
    const int province = digitsAt(s, 0, 2);
    if (province < 11 || province > 65) return err_province;
    const int year = digitsAt(s, 6, 4), month = digitsAt(s, 10, 2), day = digitsAt(s, 12, 2);
    if (year < 1900 || year > 2100 || month < 1 || month > 12) return err_birth_date;
    // The month must already be within 1..12, as it indexes the table. February 2024 gives 28 + 1
    // = 29 days, February 1900 stays at 28.
    const int days = monthDays[static_cast<size_t>(month - 1)] + (month == 2 && leap(year) ? 1 : 0);
    if (day < 1 || day > days) return err_birth_date;
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) sum += (s[i] - '0') * wi[i];
    if (s[17] != vi[static_cast<size_t>(sum % 11)]) return err_code_sum;
    return err_success;
}

std::string _verifyIDCard::storedName() {
    return pf::protectedSettings().getString("verifyIDCardName");
}
std::string _verifyIDCard::storedNumber() {
    return pf::protectedSettings().getString("verifyIDCardKey");
}

void _verifyIDCard::setPanle(const std::shared_ptr<pf::ui::Component>& panle,
                             std::function<void()> func) {
    rootLayout = panle;
    func_ = std::move(func);
    pending_.renew();
    if (!panle) return;
    if (auto status = panle->getChild("textStatus")) status->setText("");
    g_SetBtnOne(panle, "Button", Value(1),
                [this](const std::shared_ptr<pf::ui::Widget>&, const Value&) { submit(); });
}

void _verifyIDCard::submit() {
    auto panel = rootLayout.lock();
    if (!panel) return;
    const std::string name = textOf(panel, "textName");
    const std::string number = textOf(panel, "textSFZ");
    if (name.empty() || number.empty()) return;
    // A number that fails here is never sent; the user sees the numeric result code within the
    // message.
    const IdCardResult code = verifyIDCardNumber(number);
    auto status = panel->getChild("textStatus");
    if (code != err_success) {
        if (status) status->setText("输入信息有误" + std::to_string(code) + "：请验证是否填写错误");
        return;
    }
    if (!g_svSendMsgControl) return;
    if (status) status->setText("");
    pending_.renew();
    // The panel may be gone when the answer arrives. An accepted pair is then still stored and the
    // completion function still runs; only the panel updates are skipped.
    std::weak_ptr<pf::ui::Component> weakPanel = panel;
    // The pair is kept only once the server accepted it; a refusal keeps the panel.
    g_svSendMsgControl->request_setName(
        Value(1), Value(name),
        pending_.bind([this, weakPanel, name, number](const std::vector<Value>& values) {
            const Value answer = values.empty() ? Value() : values[0];
            auto p = weakPanel.lock();
            // Acceptance needs a table with a status of 0 or more. An empty answer, or a table
            // without a status, counts as a refusal.
            const bool accepted = answer.isTable() && answer.get("status").asNumber(-1) >= 0;
            if (!accepted) {
                const Value err = answer.isTable() ? answer.get("szerror") : Value();
                if (p)
                    if (auto st = p->getChild("textStatus"))
                        st->setText(err.isString() ? err.asString() : std::string());
                return;
            }
            pf::protectedSettings().setString("verifyIDCardName", name);
            pf::protectedSettings().setString("verifyIDCardKey", number);
            pf::settings().setInt("verifyIDCard", 1);
            if (p) p->setVisible(false);
            if (func_) {
                // Called through a copy, so the function may call setPanle and replace func_
                // without destroying itself while it runs.
                auto fn = func_;
                fn();
            }
        }),
        Value(number));
}

PF_REGISTER_MODULE("app.common.g_verifyIDCard",
                   [] { g_verifyIDCard = std::make_unique<_verifyIDCard>(); });
