// Mail g_mailMsg: the mails by id as the server sends them.
#pragma once

#include <memory>

#include "app/gData/tbMsg/idTable.h"

class mailMsg {
  public:
    // The mail (nil when absent); with a nil id the table.
    Value getTbMailMsg(const Value& id = Value()) const { return table_.get(id); }
    void setTbMailMsg(const Value& record) { table_.setRecord(record); }
    // Sets `status` of a mail the store holds; creates nothing.
    void setTbMailMsgOfStatus(const Value& id, const Value& status);

    // The unread count of the mail badge, as the mail answers report it: kept here so that a
    // count that arrives before the hub exists (the login's mail request) is shown when the
    // hub opens. Nil until the first report.
    const Value& getMailNum() const { return mailNum_; }
    void setMailNum(const Value& count) { mailNum_ = count; }

    // A claim the mail screen marked on the client before the server answered: the mail and
    // the status it had. A refused answer puts that status back (revertClaim); any other
    // answer of the mail requests ends it (endClaim).
    void markClaim(const Value& id);
    void revertClaim();
    void endClaim() { pendingClaim_ = Value(); }
    const Value& pendingClaim() const { return pendingClaim_; }

    // Set by the mail screen after its first full request.
    bool init = false;

  private:
    IdTable table_;
    Value mailNum_;
    Value pendingClaim_, pendingStatus_;
};

extern std::unique_ptr<mailMsg> g_mailMsg;
