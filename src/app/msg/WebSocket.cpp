// The socket client ("app.msg.init").
#include "app/msg/WebSocket.h"

#include <cctype>
#include <cstdio>

#include "app/common/cclog.h"
#include "app/common/gAction.h"
#include "app/common/network.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/module/Module.h"
#include "platform/net/WebSocket.h"
#include "public/protocol/SchemaParser.h"
#include "public/protocol/init.h"

// Empty until app.msg.init loads; while it is, the free functions at the end log a line and drop
// their call.
std::unique_ptr<WebSocketMgr> WebSocket;

namespace {

constexpr size_t kDumpFrameSize = 4096;  // frames from this size on are written to the log

// Each list of an answer is kept to what its screen can show: the ranking board shows 50
// rows (its answer keeps 100: the board and the player's own record), and no screen lists
// more than kAnswerListCap entries. What lies beyond is checked as the format asks but
// never built, so a server cannot make the client hold a million rows.
constexpr size_t kAnswerListCap = 10000;
constexpr size_t kRankListCap = 100;
// The cap holds per list: 500 rows in a list of response_rankInfo leave 100 kept and 400 dropped,
// while in another answer all 500 stay.
size_t listCapOf(const std::string& answer) { return answer == "response_rankInfo" ? kRankListCap : kAnswerListCap; }
constexpr const char* kWsEvent = "__G__WS_SOCKET__";

// Kept outside WebSocketMgr, so the handler survives when a module load replaces the connection
// object.
std::function<void(const std::string&)>& tipHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

void wsLog(const std::string& line) { cclog(line); }

// Bytes as a log can carry them: printable ASCII and UTF-8 as they are, others as \xNN.
std::string printable(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c != 0x7f) {
            out.push_back(static_cast<char>(c));
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string percentEncode(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            char buf[4];
            // Four chars hold the percent sign, two hex digits and the closing zero. "a b&c"
            // becomes "a%20b%26c", so a value cannot end its own query parameter.
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Cuts a text into pieces of at most n bytes without splitting a UTF-8 sequence.
std::vector<std::string> pieces(const std::string& text, size_t n) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t len = std::min(n, text.size() - pos);
        // If the cut falls inside a character, step back to its first byte. With n = 4 and a text
        // of two letters, a three-byte character and a letter, the cut at 4 moves to 2, giving
        // pieces of 2 and 4 bytes. n must be at least 1, or pos would never advance.
        if (pos + len < text.size()) {
            size_t back = len;
            while (back > 0 && (static_cast<unsigned char>(text[pos + back]) & 0xC0) == 0x80)
                --back;
            // back reaches 0 when the piece holds no place to cut, as with invalid UTF-8 or an n
            // smaller than the character. Keeping the full length then still moves pos forward.
            if (back > 0) len = back;
        }
        out.push_back(text.substr(pos, len));
        pos += len;
    }
    return out;
}

// Same values field by field (numbers by value, tables by contents).
bool sameRecord(const Value& a, const Value& b, int depth = 0) {
    if (a.isNumber() && b.isNumber()) return a.asNumber() == b.asNumber();
    if (a.type() != b.type()) return false;
    if (!a.isTable()) return a == b;
    if (a.tbl() == b.tbl()) return true;
    // Past 32 levels the records count as different, which also ends the walk on tables that
    // contain themselves. For send() this costs at most a second copy in the queue.
    if (depth > 32 || a.tbl()->size() != b.tbl()->size()) return false;
    bool same = true;
    a.tbl()->forEach([&](const Value& k, const Value& v) {
        // With equal sizes it is enough to walk the keys of a: a key that b lacks yields nil and
        // fails the type test.
        if (same) same = sameRecord(v, b.get(k), depth + 1);
    });
    return same;
}

// Clients closed by Close(), kept until their close handshake ends. Process-wide, since a
// new connection object may replace the one that closed them.
std::vector<std::unique_ptr<pf::WebSocketClient>>& closingClients() {
    static std::vector<std::unique_ptr<pf::WebSocketClient>> clients;
    return clients;
}

}  // namespace

WebSocketMgr::WebSocketMgr() { init(joinedProtoText()); }

WebSocketMgr::WebSocketMgr(const std::string& schemaText) { init(schemaText); }

WebSocketMgr::~WebSocketMgr() = default;

void WebSocketMgr::init(const std::string& schemaText) {
    ParsedProtocol parsed = parseProtocolText(schemaText, "=text");
    proto_parse = std::make_unique<pf::codec::RecordCodec>(parsed.schema);
    // Two directions of one mapping: sending looks up the id by name, receiving looks up the name
    // by the id at the front of the frame.
    tbProto2ID = std::move(parsed.proto2id);
    tbID2Proto = std::move(parsed.id2proto);
}

void WebSocketMgr::setTipHandler(std::function<void(const std::string&)> handler) {
    tipHandler() = std::move(handler);
}

std::optional<std::string> WebSocketMgr::connectUrl(const std::string& svrIp, int64_t userId,
                                                    const std::string& deviceId,
                                                    const std::string& appVer,
                                                    const std::string& resVer) {
    const std::string root = serverSocketRoot(svrIp);
    if (root.empty()) return std::nullopt;
    return root + "/1.0/websocket?uid=" + std::to_string(userId) +
           "&deviceuid=" + percentEncode(deviceId) + "&appVer=" + percentEncode(appVer) +
           "&resVer=" + percentEncode(resVer);
}

Value WebSocketMgr::maskedForLog(const std::string& name, const Value& record) {
    static const std::map<std::string, std::vector<std::string>> masked = {
        {"req_login", {"openid", "accesstoken", "devicetoken"}},
        {"request_bindWeChat", {"openid", "accesstoken", "devicetoken"}},
        {"request_setName", {"name", "value"}},
    };
    auto it = masked.find(name);
    if (it == masked.end() || !record.isTable()) return record;
    // Masking works on a copy, since the caller's record is still to be encoded and sent, or
    // handed to a handler.
    Value copy = record.deepCopy();
    for (const auto& field : it->second) {
        // Absent fields stay absent, so the log still shows which ones the record carried.
        if (!copy.get(field).isNil()) copy.set(field, "***");
    }
    return copy;
}

void WebSocketMgr::connectToServer(int64_t userId) {
    if (socket) {
        wsLog("error connectToServer again");
        return;
    }
    if (bConnecting) {
        wsLog("error connectToServer bConnecting");
        return;
    }
    // Set before anything can fail: the early exits below go through connectFailed to onError,
    // which puts it back to false.
    bConnecting = true;
    std::string deviceId = g_Cfg.isWindows() ? std::string("windos") : g_GetDeviceID();
    auto url =
        connectUrl(g_GameDataMgr.SvrIp, userId, deviceId, get_szAppVersion(), get_szCurVersion());
    if (!url) {
        connectFailed("server address is not a host and port: " + printable(g_GameDataMgr.SvrIp));
        return;
    }
    try {
        socket = std::make_unique<pf::WebSocketClient>(pf::director().io(), *url);
    } catch (const std::exception& e) {
        connectFailed(e.what());
        return;
    }
    // The callbacks hold a bare this, which stays valid while the manager owns the socket; Close()
    // has to replace them because it gives the socket away.
    socket->onOpen([this] { onOpen(); });
    socket->onMessage([this](const std::string& frame) { onMessage(frame); });
    socket->onClose([this](int, const std::string&) { onClose(); });
    socket->onError([this](const std::string& reason) { onError(reason); });
}

void WebSocketMgr::connectFailed(const std::string& reason) {
    wsLog("WebSocket connect failed: " + reason);
    onError(reason);
}

void WebSocketMgr::raiseEvent(int kind) {
    pf::director().getEventDispatcher().dispatchCustomEvent(kWsEvent, Value(kind));
}

void WebSocketMgr::onOpen() {
    // Set ahead of the event, so a message sent by a listener goes straight out, before the queued
    // ones.
    bConnectSucc = true;
    raiseEvent(kWsEventOpen);
    bConnecting = false;
    SendAllDelayMsg();
}

void WebSocketMgr::onMessage(const std::string& frame) {
    // A frame is a three-character id followed by the encoded body. Shorter frames take the same
    // exit as unknown ids, so substr(3) further down stays in range.
    auto it = frame.size() >= 3 ? tbID2Proto.find(frame.substr(0, 3)) : tbID2Proto.end();
    if (it == tbID2Proto.end()) {
        wsLog("wsS2CMessage protoname is not exist!" + printable(frame));
        return;
    }
    const std::string name = it->second;
    std::string err;
    size_t dropped = 0;
    auto record = proto_parse->decode(name, std::string_view(frame).substr(3), listCapOf(name), &dropped, &err);
    if (!record) {
        pf::director().reportError("wsS2CMessage decode " + name + " failed: " + err);
        return;
    }
    if (dropped)
        ccErrolog("wsS2CMessage " + name + ": " + std::to_string(dropped) +
                  " list entries beyond what its screen shows dropped");
    if (dumpMsgDetail && frame.size() >= kDumpFrameSize && isCclogOn()) {
        for (const auto& piece : pieces(logTableDump(maskedForLog(name, *record)), kDumpFrameSize))
            wsLog("wsS2CMessage " + piece);
    }
    auto h = tbWebSCallBackFunc.find(name);
    if (h == tbWebSCallBackFunc.end() || !h->second) {
        wsLog("wsS2CMessage func is not exist! " + name);
        return;
    }
    WsMsgHandler handler = h->second;  // a handler may replace itself while it runs
    pf::director().guard([&] { handler(*record); });
}

void WebSocketMgr::onClose() {
    auto old = std::move(socket);  // destroyed at the end of this handler
    // The waiting queue is left alone here, unlike in onError, so its messages can still go out
    // after a later connect.
    bConnectSucc = false;
    raiseEvent(kWsEventClose);
    bConnecting = false;
    if (g_GameDataMgr.loginSucc) showTips("网络异常,重连中...");
}

void WebSocketMgr::onError(const std::string& reason) {
    // Already empty when the call comes through connectFailed, as no client was built then; moving
    // an empty pointer changes nothing.
    auto old = std::move(socket);
    bConnectSucc = false;
    ClearAllDelayMsg();
    bConnecting = false;
    // A refused certificate goes to the console whatever the logging switch says.
    if (reason.rfind("TLS", 0) == 0)
        pf::consoleLog("WebSocket error: " + reason);
    else
        wsLog("WebSocket error: " + reason);
    // Raised last, with socket empty and both flags false, so a listener that calls
    // connectToServer passes its two guards and can retry at once.
    raiseEvent(kWsEventError);
}

void WebSocketMgr::send(const std::string& name, const Value& record) {
    if (!socket && !bConnecting) {
        wsLog("sendWsSocketData error socket is nil " + name);
        // Queued before connecting, so that onOpen finds it. If the connect fails at once, onError
        // clears the queue and this message with it.
        tbDelayMsg.push_back({name, record});
        // A login connects with uid 0; other messages use the stored user id, with 0 as the
        // fallback.
        int64_t uid = name == "req_login" ? 0 : g_GameDataMgr.userid.asInt(0);
        connectToServer(uid);
        return;
    }
    if (!bConnectSucc) {
        wsLog(name + "sendWsSocketData bConnectSucc is fail " + std::to_string(tbDelayMsg.size()));
        // Only an exact repeat of the last queued entry is dropped: the same name with other
        // values is another operation and must reach the server.
        if (!tbDelayMsg.empty() && tbDelayMsg.back().msgname == name &&
            sameRecord(tbDelayMsg.back().data, record))
            return;
        tbDelayMsg.push_back({name, record});
        return;
    }
    sendWsSocketData(name, record);
}

void WebSocketMgr::sendWsSocketData(const std::string& name, const Value& record) {
    auto it = tbProto2ID.find(name);
    if (it == tbProto2ID.end()) {
        wsLog("sendWsSocketData id not exist :" + name);
        return;
    }
    const std::string& id = it->second;
    // The id is hexadecimal text and is logged as a number: "01A" shows as 26.
    wsLog("sendWsSocketData iMsgID=" + std::to_string(std::stoi(id, nullptr, 16)) +
          " ProtoName=" + name + " tbData= " + logTableDump(maskedForLog(name, record)));
    std::string err;
    auto bytes = proto_parse->encode(name, record, &err);
    if (!bytes) {
        wsLog("sendWsSocketData encode " + name + " refused: " + err);
        return;
    }
    wsC2SMessage(id + *bytes);
}

void WebSocketMgr::SendAllDelayMsg() {
    // The queue is moved out before sending, so an entry added meanwhile cannot disturb the loop.
    // Messages go in the order they were queued, and one that fails to encode does not hold up the
    // rest.
    auto queued = std::move(tbDelayMsg);
    tbDelayMsg.clear();
    for (const auto& m : queued) sendWsSocketData(m.msgname, m.data);
}

void WebSocketMgr::ClearAllDelayMsg() { tbDelayMsg.clear(); }

void WebSocketMgr::wsC2SMessage(const std::string& frame) {
    if (!socket) {
        wsLog("wsC2SMessage socket nil");
        return;
    }
    socket->sendText(frame);
}

void WebSocketMgr::showTips(const std::string& text) {
    if (tipHandler())
        tipHandler()(text);
    else if (g_action)
        g_action->ts_hszz_antion(text);
    else
        wsLog(text);
}

void WebSocketMgr::Close() {
    if (!socket) return;
    // The client may outlive this manager while its close handshake runs, so no callback that
    // holds this may remain. Open and message are dropped here; close and error are replaced below
    // by ones that know only the raw pointer.
    socket->onOpen(nullptr);
    socket->onMessage(nullptr);
    pf::WebSocketClient* raw = socket.get();
    auto release = [raw] {
        // release runs inside the client's own callback, and erasing there would destroy the
        // client under the running call, so the erase is posted. raw is only compared, not
        // dereferenced: if both error and close arrive, the second search finds nothing and ends
        // quietly.
        pf::director().post([raw] {
            auto& list = closingClients();
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->get() == raw) {
                    list.erase(it);
                    break;
                }
            }
        });
    };
    socket->onClose([release](int, const std::string&) { release(); });
    socket->onError([release](const std::string&) { release(); });
    socket->close();
    // Ownership moves to the list only after close(). Should close() report back at once, the
    // erase is merely posted and finds the client here when it runs.
    closingClients().push_back(std::move(socket));
    bConnecting = false;
    bConnectSucc = false;
    wsLog("WebSocket:Close");
}

void WebSocketMgr::registerMsg(const std::string& name, WsMsgHandler handler) {
    // A second registration under the same name replaces the first, and an empty handler counts as
    // none in onMessage.
    tbWebSCallBackFunc[name] = std::move(handler);
}

void sendWsSocketData(const std::string& name, const Value& record) {
    if (!WebSocket) {
        cclog("sendWsSocketData no connection object " + name);
        return;
    }
    WebSocket->send(name, record);
}

void registerWsSocketMsg(const std::string& name, WsMsgHandler handler) {
    if (!WebSocket) {
        cclog("registerWsSocketMsg no connection object " + name);
        return;
    }
    WebSocket->registerMsg(name, std::move(handler));
}

// The socket client is created afresh at every load of the game's modules; a schema error
// stops the load with the parser's message.
PF_REGISTER_MODULE("app.msg.init", [] { WebSocket = std::make_unique<WebSocketMgr>(); });
