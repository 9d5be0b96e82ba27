// Mail g_mailMsg: the mails by id as the server sends them.
#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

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

    // The mail requests in flight, oldest first, as the server answers them (one answer
    // each, in order): the claimed mail's id for a claim, nil for a fetch or a check. The
    // sender notes each request (noteSent); the answer's handler takes the oldest
    // (takeAnswered), so an answer is tied to its own request.
    void noteSent(const Value& claimedId) { inFlight_.push_back(claimedId); }
    Value takeAnswered();
    size_t inFlight() const { return inFlight_.size(); }
    // A new session: the requests of the last one get no answer.
    void forgetInFlight() { inFlight_.clear(); }

    // Claims the mail screen marked on the client before the server answered: each mail and
    // the status it had. A refusal of that claim's own request puts the status back
    // (revertClaim); its other answers end it (endClaim).
    void markClaim(const Value& id);
    void revertClaim(const Value& id);
    void endClaim(const Value& id);
    bool claimPending(const Value& id) const;

    // Set by the mail screen after its first full request.
    bool init = false;

  private:
    IdTable table_;
    Value mailNum_;
    std::deque<Value> inFlight_;
    std::vector<std::pair<Value, Value>> pending_;  // claimed mail id, its status before
};

extern std::unique_ptr<mailMsg> g_mailMsg;
