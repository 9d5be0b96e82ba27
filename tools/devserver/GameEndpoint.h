// The development server's game endpoint: decodes every frame with the client's schema
// texts, records what it received and answers from a scenario (see SCENARIOS.md).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "SampleWorld.h"
#include "WsSession.h"
#include "platform/value/Value.h"

namespace pf::codec {
class RecordCodec;
}

namespace devserver {

// One frame the endpoint received.
struct ReceivedMessage {
    int connection = 0;  // 1 for the first accepted connection, and so on
    std::string id;      // the frame's first three characters
    std::string name;    // message name, empty when the id names none
    Value record;        // decoded record, nil when it did not decode
    std::string error;   // why the frame was not understood, empty when it was
    size_t frameSize = 0;
};

// One accepted connection: its path and query values (percent-decoded).
struct GameConnection {
    int number = 0;
    std::string path;
    std::string query;  // as received
    std::string uid, deviceuid, appVer, resVer;
};

// What the endpoint does on a trigger (a received message, or a connection opened).
struct ScenarioAction {
    struct Send {
        std::string message;
        Value record;
        std::string rawHex;  // when set, the frame's bytes as hex, sent as they are
        double delayMs = 0;  // 0: at once, in order
    };
    std::vector<Send> sends;
    bool close = false;
    int closeCode = 1000;
    std::string closeReason;
};

struct ScenarioRule {
    std::string message;
    std::optional<int64_t> nType;
    // Fields of the received record that must hold these values (numbers compare as
    // numbers).
    std::vector<std::pair<std::string, Value>> match;
    ScenarioAction action;
    // Changes to the world made before the answers are built; when one would take a value
    // below its floor, nothing changes and `refused` is done instead of `action`.
    std::vector<WorldEffect> effects;
    ScenarioAction refused;
};

class GameEndpoint : public std::enable_shared_from_this<GameEndpoint> {
  public:
    // Throws when the schema text does not parse.
    explicit GameEndpoint(const std::string& schemaText);
    ~GameEndpoint();
    // The four texts of a folder, joined in the client's order.
    static std::shared_ptr<GameEndpoint> fromProtocolDir(const std::string& dir);

    // Replaces the scenario; false (and *error) when the JSON is not a scenario.
    bool loadScenario(const std::string& jsonText, std::string* error = nullptr);
    // The file and, after its rules, those of every "*.json" in the folder "<name>.d"
    // beside it (file-name order); only the main file may have "onOpen".
    bool loadScenarioFile(const std::string& path, std::string* error = nullptr);

    // Sessions that share this endpoint, for DevServerConfig::wsFactory.
    WsSessionFactory factory();

    // What was received and accepted so far (safe from any thread).
    std::vector<ReceivedMessage> received() const;
    std::vector<ReceivedMessage> received(const std::string& name) const;
    std::vector<GameConnection> connections() const;
    void clear();
    // Writes the received messages as JSON, one object per line; false on a write error.
    bool dumpReceived(const std::string& path) const;
    // Every received message is also appended to this file as it arrives (empty: none).
    void setRecordFile(const std::string& path);

    // A frame of the client's encoding: id + record; nothing when it cannot be encoded.
    std::optional<std::string> frame(const std::string& message, const Value& record) const;
    // The record for a logged or dumped line: credential and real-name fields masked.
    static Value masked(const std::string& message, const Value& record);

    // Session side (called on the server's io_context).
    int openConnection(const std::string& path, const std::string& query);
    // Records the frame and returns what to do about it.
    ScenarioAction onFrame(int connection, const std::string& bytes);
    ScenarioAction onOpenAction();

    // The world of the loaded scenario: its values and clock (safe from any thread).
    std::optional<int64_t> worldValue(const std::string& name);
    int64_t worldNow();
    void advanceWorldClock(int64_t seconds);

  private:
    bool loadScenarioParts(const std::string& jsonText,
                           const std::vector<std::pair<std::string, std::string>>& parts,
                           std::string* error);
    // The action's records with the world's placeholders replaced (mutex_ held).
    ScenarioAction resolved(const ScenarioAction& a);

    mutable std::mutex mutex_;
    std::unique_ptr<pf::codec::RecordCodec> codec_;
    std::map<std::string, std::string> id2name_;
    std::map<std::string, std::string> name2id_;
    std::vector<ScenarioRule> rules_;
    ScenarioAction onOpen_;
    SampleWorld world_;
    std::vector<ReceivedMessage> received_;
    std::vector<GameConnection> connections_;
    std::string recordFile_;
};

// Value <-> JSON as the scenario files and the dumps write records.
Value jsonTextToValue(const std::string& text);
std::string valueToJsonText(const Value& v);

}  // namespace devserver
