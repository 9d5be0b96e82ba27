// The socket client: the one connection to the game server, its queue while the
// connection is down, message framing ("%03x" id + record) and the handler per message.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/RecordCodec.h"
#include "platform/value/Value.h"

namespace pf {
class WebSocketClient;
}

using WsMsgHandler = std::function<void(const Value& record)>;

// Codes carried by the custom event "__G__WS_SOCKET__".
enum WsSocketEventKind { kWsEventOpen = 1, kWsEventClose = 2, kWsEventError = 3 };

class WebSocketMgr {
  public:
    struct DelayMsg {
        std::string msgname;
        Value data;
    };

    // Parses the joined schema texts and numbers the messages. Throws ProtocolError.
    WebSocketMgr();
    explicit WebSocketMgr(const std::string& schemaText);
    ~WebSocketMgr();

    // Opens the connection (user id 0 when none is given). Refused while a client exists
    // or a connect is under way.
    void connectToServer(int64_t userId = 0);
    // Closes the connection at once; the queue is kept.
    void Close();

    // Queues while the connection is not open (connecting first when idle), else sends.
    void send(const std::string& name, const Value& record);
    // Encodes and sends at once, with no queue.
    void sendWsSocketData(const std::string& name, const Value& record);
    void SendAllDelayMsg();
    void ClearAllDelayMsg();
    // Hands a finished frame to the platform client.
    void wsC2SMessage(const std::string& frame);
    void showTips(const std::string& text);

    void registerMsg(const std::string& name, WsMsgHandler handler);
    // A frame received from the server: its id names the record type, the record is
    // decoded and handed to the handler of that name (unknown ids, records that do not
    // decode and names without a handler are logged and dropped).
    void onMessage(const std::string& frame);

    // The connect address for a user id: "ws://<SvrIp>/1.0/websocket?uid=..&deviceuid=..
    // &appVer=..&resVer=.." with every query value percent-encoded, "wss://" when SvrIp
    // carries a secure scheme (serverSocketRoot); nothing when SvrIp is not an address.
    static std::optional<std::string> connectUrl(const std::string& svrIp, int64_t userId,
                                                 const std::string& deviceId,
                                                 const std::string& appVer,
                                                 const std::string& resVer);

    // The record as the logs show it: credential and real-name fields masked.
    static Value maskedForLog(const std::string& name, const Value& record);

    // State, as the connection object exposes it.
    std::unique_ptr<pf::WebSocketClient> socket;
    bool bConnecting = false;
    bool bConnectSucc = false;
    std::vector<DelayMsg> tbDelayMsg;
    std::map<std::string, WsMsgHandler> tbWebSCallBackFunc;
    std::unique_ptr<pf::codec::RecordCodec> proto_parse;
    std::map<std::string, std::string> tbProto2ID;
    std::map<std::string, std::string> tbID2Proto;
    bool dumpMsgDetail = true;

    // Replaces the floating tip of showTips (tests watch the tips with it); without one
    // the tip goes to g_action, or to the log before g_action exists.
    static void setTipHandler(std::function<void(const std::string&)> handler);

  private:
    void init(const std::string& schemaText);
    void onOpen();
    void onClose();
    void onError(const std::string& reason);
    void connectFailed(const std::string& reason);
    void raiseEvent(int kind);
};

// The connection object, created by the module "app.msg.init".
extern std::unique_ptr<WebSocketMgr> WebSocket;

// The only way to send: queues and connects when the connection is not open.
void sendWsSocketData(const std::string& name, const Value& record);
// Sets the one handler of a received message name.
void registerWsSocketMsg(const std::string& name, WsMsgHandler handler);
