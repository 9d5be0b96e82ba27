// The mail screen b_mail: the mails of the mail store, unclaimed first, the text and the
// attachment of the selected mail, and the claim of an attachment. The first opening after
// the store was created fetches every mail; the answers rebuild the list.
#pragma once

#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// The mails of the store in the list's order: smaller status first (absent counts 0), then
// larger id first.
std::vector<Value> sortedMails(const Value& table);
// The body of a mail: element 1 of strDec, else value3 of its mail_D row; for drop type
// 700 always value3 with each "x" and "y" replaced by element 1 of goodsMsg (0 when
// absent) in green.
std::string mailBody(const Value& mail);

class b_mail : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;
    void reloadWnd();

    void initMailListWnd();
    void setListItemOne(const WidgetPtr& row, int64_t position);
    void touchMailList(int64_t position);
    void setPanle(const Value& mail);
    void getMailContorl(const Value& mailId);
    // Every shown row of the mail and, when it is selected, the detail panel.
    void setMailOne(const Value& mailId);

    std::vector<Value> mailTbMsg;
    int64_t curIndex = 0;
};

void registerMailScreen();
