// The development server's game endpoint.
#include "GameEndpoint.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DevServer.h"
#include "platform/codec/RecordCodec.h"
#include "platform/data/Data.h"
#include "public/define/define.h"
#include "public/protocol/SchemaParser.h"

namespace devserver {

namespace {

using nlohmann::json;

// Records in scenario files read as the client reads JSON data.
Value fromJson(const json& j) { return jsonTextToValue(j.dump()); }

// A scenario may write the status codes of the shared tables by name, as the client names
// them ("errorTiShi": "notice", "status": "vipItem"); an unknown name refuses the scenario.
void resolveCodeNames(const std::string& message, Value& record) {
    struct Coded {
        const char* message;
        const char* field;
        const char* table;
    };
    static const Coded coded[] = {{"response_error", "errorTiShi", "g_errorKind"},
                                  {"response_msgString", "status", "g_msgStringStatus"}};
    for (const auto& c : coded) {
        if (message != c.message || !record.isTable()) continue;
        const Value v = record.get(c.field);
        if (!v.isString()) continue;
        const auto id = g_defineId(c.table, v.asString());
        if (!id)
            throw std::runtime_error(message + ": unknown " + c.field + " name " + v.asString());
        record.set(c.field, Value(*id));
    }
}

json toJson(const Value& v, int depth = 0) {
    switch (v.type()) {
        case Value::Type::Nil:
            return nullptr;
        case Value::Type::Bool:
            return v.isTrue();
        case Value::Type::Int:
            return v.asInt();
        case Value::Type::Real:
            return v.asNumber();
        case Value::Type::String: {
            // Binary fields may hold bytes that are not UTF-8: keep them readable.
            const std::string& s = v.asString();
            std::string out;
            for (unsigned char c : s) {
                if (c < 0x80) {
                    out.push_back(static_cast<char>(c));
                } else {
                    out += "\\x";
                    const char* hex = "0123456789ABCDEF";
                    out.push_back(hex[c >> 4]);
                    out.push_back(hex[c & 15]);
                }
            }
            return out;
        }
        case Value::Type::Table: {
            if (depth > 32) return "...";
            const Table* t = v.tbl();
            if (t->len() > 0 && static_cast<size_t>(t->len()) == t->size()) {
                json a = json::array();
                for (int64_t i = 1; i <= t->len(); ++i)
                    a.push_back(toJson(t->get(Value(i)), depth + 1));
                return a;
            }
            json o = json::object();
            t->forEach(
                [&](const Value& k, const Value& e) { o[k.toString()] = toJson(e, depth + 1); });
            return o;
        }
    }
    return nullptr;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() &&
            std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::optional<std::string> fromHex(const std::string& hex) {
    std::string out;
    std::string digits;
    for (char c : hex)
        if (!std::isspace(static_cast<unsigned char>(c))) digits.push_back(c);
    if (digits.size() % 2) return std::nullopt;
    for (size_t i = 0; i < digits.size(); i += 2) {
        if (!std::isxdigit(static_cast<unsigned char>(digits[i])) ||
            !std::isxdigit(static_cast<unsigned char>(digits[i + 1])))
            return std::nullopt;
        out.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return out;
}

ScenarioAction parseAction(const json& j) {
    ScenarioAction a;
    auto addSends = [&](const char* key, bool delayed) {
        if (!j.contains(key)) return;
        for (const auto& s : j.at(key)) {
            ScenarioAction::Send send;
            send.message = s.value("message", "");
            if (s.contains("record")) send.record = fromJson(s.at("record"));
            resolveCodeNames(send.message, send.record);
            if (s.contains("raw")) {
                auto bytes = fromHex(s.at("raw").get<std::string>());
                if (!bytes) throw std::runtime_error("raw is not hexadecimal");
                send.rawHex = *bytes;
            }
            if (send.message.empty() && send.rawHex.empty())
                throw std::runtime_error(std::string(key) + " entry without message or raw");
            send.delayMs = delayed ? s.value("delayMs", 0.0) : 0.0;
            a.sends.push_back(std::move(send));
        }
    };
    addSends("answers", false);
    addSends("pushes", true);
    if (j.contains("error")) {
        // A server error answer, as the game server sends it when a request fails.
        ScenarioAction::Send send;
        send.message = "response_error";
        send.record = fromJson(j.at("error"));
        resolveCodeNames(send.message, send.record);
        a.sends.push_back(std::move(send));
    }
    if (j.contains("close")) {
        const json& c = j.at("close");
        if (c.is_boolean()) {
            a.close = c.get<bool>();
        } else {
            a.close = true;
            a.closeCode = c.value("code", 1000);
            a.closeReason = c.value("reason", "");
        }
    }
    return a;
}

class GameSession : public WsSession {
  public:
    explicit GameSession(std::shared_ptr<GameEndpoint> endpoint) : endpoint_(std::move(endpoint)) {}
    ~GameSession() override { *alive_ = false; }

    void onOpen(const std::string& path, const std::string& query) override {
        if (!endpoint_) endpoint_ = endpointFromConfig();
        if (!endpoint_) {
            close(1011, "no game endpoint");
            return;
        }
        connection_ = endpoint_->openConnection(path, query);
        if (connection_ <= 0) {
            close(1008, "bad query");
            return;
        }
        perform(endpoint_->onOpenAction());
    }

    void onMessage(const std::string& bytes) override {
        if (!endpoint_ || connection_ <= 0) return;
        perform(endpoint_->onFrame(connection_, bytes));
    }

    void onClose() override {
        *alive_ = false;
        timers_.clear();
    }

  private:
    std::shared_ptr<GameEndpoint> endpointFromConfig() {
        const auto& settings = config().settings;
        auto get = [&](const char* key, const char* def) {
            auto it = settings.find(key);
            return it == settings.end() ? std::string(def) : it->second;
        };
        static std::mutex mutex;
        static std::map<std::string, std::shared_ptr<GameEndpoint>> cache;
        const std::string dir = get("protocol", "res/protocol");
        const std::string scenario = get("scenario", "");
        const std::string record = get("record", "");
        std::lock_guard<std::mutex> lock(mutex);
        auto& ep = cache[dir + "\n" + scenario + "\n" + record];
        if (!ep) {
            try {
                auto made = GameEndpoint::fromProtocolDir(dir);
                std::string err;
                if (!scenario.empty() && !made->loadScenarioFile(scenario, &err)) {
                    std::cerr << "devserver: scenario " << scenario << ": " << err << "\n";
                    return nullptr;
                }
                made->setRecordFile(record);
                ep = made;
            } catch (const std::exception& e) {
                std::cerr << "devserver: game endpoint: " << e.what() << "\n";
                return nullptr;
            }
        }
        return ep;
    }

    void sendOne(const ScenarioAction::Send& s) {
        if (!s.rawHex.empty()) {
            send(s.rawHex);
            return;
        }
        auto f = endpoint_->frame(s.message, s.record);
        if (f)
            send(*f);
        else
            std::cerr << "devserver: cannot encode " << s.message << "\n";
    }

    void perform(const ScenarioAction& a) {
        for (const auto& s : a.sends) {
            if (s.delayMs <= 0) {
                sendOne(s);
                continue;
            }
            auto timer = std::make_shared<boost::asio::steady_timer>(
                io(), std::chrono::microseconds(static_cast<int64_t>(s.delayMs * 1000)));
            timers_.push_back(timer);
            std::weak_ptr<bool> alive = alive_;
            timer->async_wait([this, alive, s, timer](const boost::system::error_code& ec) {
                auto flag = alive.lock();
                if (ec || !flag || !*flag) return;
                sendOne(s);
            });
        }
        if (a.close) close(static_cast<std::uint16_t>(a.closeCode), a.closeReason);
    }

    std::shared_ptr<GameEndpoint> endpoint_;
    int connection_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::shared_ptr<boost::asio::steady_timer>> timers_;
};

// The game endpoint answers every upgrade unless a server's configuration names another.
WsSessionRegistrar registrar([] { return std::make_unique<GameSession>(nullptr); });

}  // namespace

// A refusal throws, as a broken scenario file does.
Value jsonTextToValue(const std::string& text) {
    pf::ParseResult r = pf::parseJson(text);
    if (!r) throw std::runtime_error(r.error);
    return std::move(*r.value);
}

std::string valueToJsonText(const Value& v) { return toJson(v).dump(); }

GameEndpoint::GameEndpoint(const std::string& schemaText) {
    ParsedProtocol p = parseProtocolText(schemaText, "=text");
    codec_ = std::make_unique<pf::codec::RecordCodec>(p.schema);
    id2name_ = p.id2proto;
    name2id_ = p.proto2id;
}

GameEndpoint::~GameEndpoint() = default;

std::shared_ptr<GameEndpoint> GameEndpoint::fromProtocolDir(const std::string& dir) {
    std::string text;
    for (const char* m : {"login_proto", "common_proto", "battle_proto", "player_proto"})
        text += readFile(dir + "/" + m + ".txt");
    return std::make_shared<GameEndpoint>(text);
}

namespace {
// The "world" of a scenario file: its clock's start and its values; what an earlier file
// (the main one first) declared stays as it declared it.
void addWorld(const json& j, SampleWorld& world, std::optional<int64_t>& clock) {
    if (!j.contains("world")) return;
    const json& w = j.at("world");
    if (!w.is_object()) throw std::runtime_error("world: an object");
    if (w.contains("clock") && !clock) clock = w.at("clock").get<int64_t>();
    for (const char* kind : {"values", "daily"}) {
        if (!w.contains(kind)) continue;
        for (const auto& [name, v] : w.at(kind).items())
            if (!world.has(name)) world.declare(name, v.get<int64_t>(), std::string(kind) == "daily");
    }
}

// Every {"$value": name} of a record names a value the world declares.
void checkNames(const Value& record, const SampleWorld& world, const std::string& where) {
    if (!record.isTable()) return;
    const Value name = record.get("$value");
    if (name.isString() && !world.has(name.asString()))
        throw std::runtime_error(where + ": no world value " + name.asString());
    record.tbl()->forEach([&](const Value&, const Value& e) { checkNames(e, world, where); });
}
void checkNames(const ScenarioAction& a, const SampleWorld& world, const std::string& where) {
    for (const auto& s : a.sends) checkNames(s.record, world, where);
}

std::vector<ScenarioRule> parseRules(const json& j, const std::map<std::string, std::string>& name2id_) {
    if (!j.is_object()) throw std::runtime_error("a scenario is a JSON object");
    std::vector<ScenarioRule> rules;
    if (!j.contains("rules")) return rules;
    for (const auto& r : j.at("rules")) {
        ScenarioRule rule;
        rule.message = r.at("message").get<std::string>();
        if (!name2id_.count(rule.message)) throw std::runtime_error("unknown message " + rule.message);
        if (r.contains("nType")) rule.nType = r.at("nType").get<int64_t>();
        if (r.contains("match"))
            for (const auto& [field, v] : r.at("match").items()) rule.match.emplace_back(field, fromJson(v));
        rule.action = parseAction(r);
        if (r.contains("effects"))
            for (const auto& e : r.at("effects")) {
                WorldEffect effect;
                effect.value = e.at("value").get<std::string>();
                if (e.contains("add")) effect.add = e.at("add").get<int64_t>();
                if (e.contains("set")) effect.set = e.at("set").get<int64_t>();
                if (e.contains("atLeast")) effect.atLeast = e.at("atLeast").get<int64_t>();
                if (!effect.add && !effect.set)
                    throw std::runtime_error("effect on " + effect.value + " without add or set");
                rule.effects.push_back(std::move(effect));
            }
        if (r.contains("refused")) rule.refused = parseAction(r.at("refused"));
        for (const auto* a : {&rule.action, &rule.refused})
            for (const auto& s : a->sends)
                if (s.rawHex.empty() && !name2id_.count(s.message))
                    throw std::runtime_error("unknown message " + s.message);
        rules.push_back(std::move(rule));
    }
    return rules;
}
}  // namespace

bool GameEndpoint::loadScenario(const std::string& jsonText, std::string* error) {
    return loadScenarioParts(jsonText, {}, error);
}

bool GameEndpoint::loadScenarioParts(const std::string& jsonText,
                                     const std::vector<std::pair<std::string, std::string>>& parts,
                                     std::string* error) {
    std::string where = "scenario";
    try {
        json j = json::parse(jsonText);
        std::vector<ScenarioRule> rules = parseRules(j, name2id_);
        SampleWorld world;
        std::optional<int64_t> clock;
        addWorld(j, world, clock);
        for (const auto& [name, text] : parts) {
            where = name;
            json part = json::parse(text);
            if (part.contains("onOpen")) throw std::runtime_error("only the main file has onOpen");
            auto more = parseRules(part, name2id_);
            rules.insert(rules.end(), std::make_move_iterator(more.begin()),
                         std::make_move_iterator(more.end()));
            addWorld(part, world, clock);
        }
        where = "scenario";
        world.setStart(clock.value_or(0));
        ScenarioAction onOpen =
            j.contains("onOpen") ? parseAction(j.at("onOpen")) : ScenarioAction{};
        for (const auto& r : rules) {
            for (const auto& e : r.effects)
                if (!world.has(e.value)) throw std::runtime_error(r.message + ": no world value " + e.value);
            for (const auto* a : {&r.action, &r.refused}) checkNames(*a, world, r.message);
        }
        checkNames(onOpen, world, "onOpen");
        std::lock_guard<std::mutex> lock(mutex_);
        rules_ = std::move(rules);
        onOpen_ = std::move(onOpen);
        world_ = std::move(world);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = where == "scenario" ? e.what() : where + ": " + e.what();
        return false;
    }
}

namespace {
// Rules of every feature file in "<name>.d/" beside a scenario follow the file's own, in
// file-name order, so features keep their answers apart.
void addFeatureFiles(const std::filesystem::path& scenario,
                     std::vector<std::pair<std::string, std::string>>& parts) {
    std::filesystem::path dir(scenario);
    dir.replace_extension(".d");
    if (!std::filesystem::is_directory(dir)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) parts.emplace_back(f.filename().string(), readFile(f.string()));
}
}  // namespace

bool GameEndpoint::loadScenarioFile(const std::string& path, std::string* error) {
    try {
        std::vector<std::pair<std::string, std::string>> parts;
        addFeatureFiles(path, parts);
        const std::string text = readFile(path);
        // A scenario may name a base: a scenario file beside it whose rules, and those of
        // its feature folder, follow its own, so it answers only what differs. A base may
        // stand on a base of its own in turn; a file named twice on the way is refused.
        std::vector<std::string> seen{std::filesystem::path(path).filename().string()};
        json j = json::parse(text, nullptr, false);
        while (j.is_object() && j.contains("base")) {
            const auto& b = j.at("base");
            const std::string name = b.is_string() ? b.get<std::string>() : std::string();
            if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
                throw std::runtime_error("base: a scenario file name beside this one");
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                throw std::runtime_error(name + ": the bases come back to it");
            seen.push_back(name);
            const auto basePath = std::filesystem::path(path).parent_path() / name;
            const std::string baseText = readFile(basePath.string());
            parts.emplace_back(name, baseText);
            addFeatureFiles(basePath, parts);
            j = json::parse(baseText, nullptr, false);
        }
        return loadScenarioParts(text, parts, error);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

WsSessionFactory GameEndpoint::factory() {
    auto self = shared_from_this();
    return [self] { return std::make_unique<GameSession>(self); };
}

std::vector<ReceivedMessage> GameEndpoint::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<ReceivedMessage> GameEndpoint::received(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ReceivedMessage> out;
    for (const auto& m : received_)
        if (m.name == name) out.push_back(m);
    return out;
}

std::vector<GameConnection> GameEndpoint::connections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

void GameEndpoint::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
}

namespace {
json receivedJson(const ReceivedMessage& m) {
    json j = {{"connection", m.connection}, {"id", m.id}, {"name", m.name}, {"size", m.frameSize}};
    if (!m.error.empty()) j["error"] = m.error;
    if (!m.record.isNil()) j["record"] = toJson(GameEndpoint::masked(m.name, m.record));
    return j;
}
}  // namespace

bool GameEndpoint::dumpReceived(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& m : received()) out << receivedJson(m).dump() << "\n";
    return static_cast<bool>(out);
}

void GameEndpoint::setRecordFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    recordFile_ = path;
}

std::optional<std::string> GameEndpoint::frame(const std::string& message,
                                               const Value& record) const {
    auto it = name2id_.find(message);
    if (it == name2id_.end()) return std::nullopt;
    auto bytes = codec_->encode(message, record);
    if (!bytes) return std::nullopt;
    return it->second + *bytes;
}

Value GameEndpoint::masked(const std::string& message, const Value& record) {
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"req_login", {"openid", "accesstoken", "devicetoken"}},
        {"request_bindWeChat", {"openid", "accesstoken", "devicetoken"}},
        {"request_setName", {"name", "value"}},
    };
    auto it = fields.find(message);
    if (it == fields.end() || !record.isTable()) return record;
    Value copy = record.deepCopy();
    for (const auto& f : it->second)
        if (!copy.get(f).isNil()) copy.set(f, "***");
    return copy;
}

int GameEndpoint::openConnection(const std::string& path, const std::string& query) {
    GameConnection c;
    c.path = path;
    c.query = query;
    std::map<std::string, std::string> values;
    std::stringstream ss(query);
    std::string part;
    while (std::getline(ss, part, '&')) {
        auto eq = part.find('=');
        if (eq == std::string::npos) continue;
        values[part.substr(0, eq)] = percentDecode(part.substr(eq + 1));
    }
    bool ok = path == "/1.0/websocket" && values.count("uid") && values.count("deviceuid") &&
              values.count("appVer") && values.count("resVer") && !values["uid"].empty() &&
              values["uid"].find_first_not_of("0123456789") == std::string::npos;
    c.uid = values["uid"];
    c.deviceuid = values["deviceuid"];
    c.appVer = values["appVer"];
    c.resVer = values["resVer"];
    std::lock_guard<std::mutex> lock(mutex_);
    c.number = static_cast<int>(connections_.size()) + 1;
    connections_.push_back(c);
    return ok ? c.number : 0;
}

ScenarioAction GameEndpoint::onOpenAction() {
    std::lock_guard<std::mutex> lock(mutex_);
    return resolved(onOpen_);
}

ScenarioAction GameEndpoint::resolved(const ScenarioAction& a) {
    ScenarioAction out = a;
    for (auto& send : out.sends)
        if (send.rawHex.empty()) send.record = world_.resolve(send.record);
    return out;
}

std::optional<int64_t> GameEndpoint::worldValue(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    return world_.value(name);
}

int64_t GameEndpoint::worldNow() {
    std::lock_guard<std::mutex> lock(mutex_);
    return world_.now();
}

void GameEndpoint::advanceWorldClock(int64_t seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    world_.advance(seconds);
}

ScenarioAction GameEndpoint::onFrame(int connection, const std::string& bytes) {
    ReceivedMessage m;
    m.connection = connection;
    m.frameSize = bytes.size();
    m.id = bytes.substr(0, 3);
    auto it = bytes.size() >= 3 ? id2name_.find(m.id) : id2name_.end();
    if (it == id2name_.end()) {
        m.error = "unknown message id";
    } else {
        m.name = it->second;
        std::string err;
        auto rec = codec_->decode(m.name, std::string_view(bytes).substr(3), &err);
        if (rec)
            m.record = *rec;
        else
            m.error = err;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(m);
    if (!recordFile_.empty()) {
        std::ofstream out(recordFile_, std::ios::binary | std::ios::app);
        out << receivedJson(m).dump() << "\n";
    }
    if (!m.error.empty()) return {};
    // The first rule of the most specific kind: an nType above none, then fields to match
    // above none.
    const ScenarioRule* chosen = nullptr;
    int best = -1;
    for (const auto& r : rules_) {
        if (r.message != m.name) continue;
        if (r.nType) {
            const Value nType = m.record.get("nType");
            if (!nType.isNumber() || nType.asNumber() != static_cast<double>(*r.nType)) continue;
        }
        bool matches = true;
        for (const auto& [field, want] : r.match) {
            const Value got = m.record.get(field);
            const bool same = want.isNumber() ? got.isNumber() && got.asNumber() == want.asNumber() : got == want;
            if (!same) matches = false;
        }
        if (!matches) continue;
        const int score = (r.nType ? 2 : 0) + (r.match.empty() ? 0 : 1);
        if (score > best) {
            best = score;
            chosen = &r;
        }
    }
    if (!chosen) return {};
    try {
        if (!chosen->effects.empty() && !world_.apply(chosen->effects)) return resolved(chosen->refused);
        return resolved(chosen->action);
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << m.name << ": " << e.what() << "\n";
        return {};
    }
}

}  // namespace devserver
