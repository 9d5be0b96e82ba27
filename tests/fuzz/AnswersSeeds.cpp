// Writes the seeds of the answers fuzz target into a folder (tests/fuzz/seeds/answers):
//   sample-<file>-<n>  the development server's sample answers (tools/devserver/sample),
//                      each file's answers in order after the sample account's login
//                      answers, a few at a time, each seed with other screens open;
//   regress-<what>     answers with huge, negative and text numbers where the bag, heroes,
//                      pets, the run record, the clock, the arena's and islands' fights, the
//                      exploration field and idle play take ids, counts, indexes, levels,
//                      codes and times.
// Run it again after a change of the schema or the samples:
//   build/tests/fuzz/fuzz_answers_seeds tests/fuzz/seeds/answers
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "AnswersFormat.h"
#include "GameEndpoint.h"

namespace fs = std::filesystem;
using namespace answersfuzz;

namespace {

using Answers = std::vector<std::pair<size_t, std::string>>;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty
// text, without an error here.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The place found here becomes the type byte of an input, so the order of kAnswers is part of the
// seed format: moving an entry changes what seeds already written mean, and they must be written
// again. kAnswerCount stands for "not found".
size_t placeOf(const std::string& message) {
    for (size_t i = 0; i < kAnswerCount; ++i)
        if (message == kAnswers[i]) return i;
    return kAnswerCount;
}

// Holds the endpoint by reference, so the endpoint must outlive the writer; main declares it
// first.
struct Writer {
    devserver::GameEndpoint& endpoint;
    fs::path dir;
    int written = 0;

    // The answer as the target takes it; false when the type is not one it delivers or
    // the record does not encode.
    bool add(Answers& out, const std::string& message, const Value& record) {
        // The type is looked up before encoding, so a message the target does not deliver is
        // skipped silently, while a record that fails to encode is reported on stderr. In both
        // cases the list is left unchanged.
        const size_t place = placeOf(message);
        if (place == kAnswerCount) return false;
        const auto frame = endpoint.frame(message, record);
        if (!frame) {
            std::fprintf(stderr, "does not encode: %s %s\n", message.c_str(), record.dump().c_str());
            return false;
        }
        // The first three characters of the frame are dropped and only the record's bytes are
        // kept: the target's deliver() puts the type's message id in front again before it calls
        // onMessage.
        out.emplace_back(place, frame->substr(3));
        return true;
    }
    void write(const std::string& name, uint8_t before, uint8_t after, const Answers& answers) {
        // The temporary stream is closed at the end of the statement, so the seed is on its way to
        // disk before the next one starts. A file of the same name is replaced. encodeInput cuts a
        // record longer than 65535 bytes to fit its two length bytes.
        std::ofstream(dir / name, std::ios::binary) << encodeInput(before, after, answers);
        ++written;
    }
};

// A record with the world's placeholders as the run starts: {"$value": name} the value's
// first number (in the file's world, else the sample's own), {"$now": offset} the clock's
// start plus offset.
Value startOfWorld(const Value& record, const Value& world) {
    // Plain values end the recursion and pass through unchanged; only a table can be a placeholder
    // or contain one.
    if (!record.isTable()) return record;
    const Value name = record.get("$value");
    // A table with a "$value" string is replaced whole, whatever other keys it has. "values" is
    // searched before "daily", so it wins when both have a number under the name; an entry that is
    // not a number is passed over.
    if (name.isString()) {
        for (const char* kind : {"values", "daily"})
            if (const Value v = world.get(kind).get(name); v.isNumber()) return v;
        // A name without a number in either table becomes 0, so no placeholder table is left in
        // the record.
        return Value(0);
    }
    // With no clock in the world, the start is the fallback 1766836800; an offset of -60 then
    // gives 1766836740. The start comes from the file and not from the machine's time, so a second
    // run writes the same bytes.
    if (const Value offset = record.get("$now"); offset.isNumber())
        return Value(world.get("clock").asInt(1766836800) + offset.asInt());
    // The table is rebuilt key by key into a new one, which replaces placeholders at any depth and
    // leaves the parsed document as it was.
    Value out = Value::table();
    record.tbl()->forEach([&](const Value& k, const Value& e) { out.set(k, startOfWorld(e, world)); });
    return out;
}

// Reads and parses the scenario again on each call; answersOf needs it for files that bring no
// world table.
Value sampleWorld() {
    return devserver::jsonTextToValue(readText(GAME_SOURCE_DIR "/tools/devserver/sample/scenario.json")).get("world");
}

// Every answer of a scenario file's rules, in order.
std::vector<std::pair<std::string, Value>> answersOf(const fs::path& file) {
    std::vector<std::pair<std::string, Value>> out;
    const Value doc = devserver::jsonTextToValue(readText(file));
    const Value own = doc.get("world");
    // A file's own world takes the place of the sample's entirely; the two are not merged. A name
    // missing from the own world therefore gives 0 even if the sample has it.
    const Value world = own.isTable() ? own : sampleWorld();
    const Value rules = doc.get("rules");
    // Places in a Value array count from 1, so both loops run up to and including len().
    for (int64_t i = 1; i <= rules.len(); ++i) {
        const Value answers = rules.get(i).get("answers");
        for (int64_t j = 1; j <= answers.len(); ++j) {
            const Value a = answers.get(j);
            out.emplace_back(a.get("message").asString(), startOfWorld(a.get("record"), world));
        }
    }
    return out;
}

Value rec(std::initializer_list<std::pair<Value, Value>> items) { return Value::object(items); }
Value list(std::initializer_list<Value> items) { return Value::array(items); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    // Clears out seeds of earlier runs, so that renamed or dropped ones do not linger. The folder
    // must therefore hold nothing but generated files: whatever else lies in it is deleted, and a
    // subfolder with content makes fs::remove throw.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    auto endpoint = devserver::GameEndpoint::fromProtocolDir(GAME_SOURCE_DIR "/res/protocol");
    Writer w{*endpoint, dir};
    const fs::path sample = GAME_SOURCE_DIR "/tools/devserver/sample";

    // The login answers of the sample account: the start of every sample seed.
    Answers login;
    const auto main = answersOf(sample / "scenario.json");
    // Bag answers are taken only while fewer than six answers are gathered; the other four types
    // are taken wherever they occur, and the cut below limits the total.
    for (const auto& [message, record] : main)
        if (message == "response_getInitMsg" || message == "response_getHeroMsg" ||
            message == "response_getEquMsg" || message == "response_petMsg" ||
            (message == "response_getBagMsg" && login.size() < 6))
            w.add(login, message, record);
    // Keeps at most 6 of the 12 places for the login. The target stops reading after kMaxAnswers,
    // so a longer login would push a seed's own answers out of reach.
    if (login.size() > kMaxAnswers / 2) login.resize(kMaxAnswers / 2);

    // Each sample seed opens other screens: the next place before, seven places on after.
    size_t seed = 0;
    std::vector<fs::path> files = {sample / "scenario.json"};
    for (const auto& e : fs::directory_iterator(sample / "scenario.d"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // The order of a directory listing is unspecified, and a seed's screens depend on its running
    // number; sorting keeps names and screens paired the same way on every machine. scenario.json
    // stays first.
    std::sort(files.begin() + 1, files.end());
    for (const auto& file : files) {
        const auto all = answersOf(file);
        Answers chunk = login;
        int n = 0;
        // Shares chunk, n and seed with the loop by reference: n numbers the seeds within one
        // file, seed runs on across all files.
        auto flush = [&] {
            // A chunk no longer than the login has no answer of its own, so the last flush after
            // an exactly filled chunk writes nothing.
            if (chunk.size() == login.size()) return;
            // Both places wrap at the 23 screens: seed 0 opens 0 and 7, seed 20 opens 20 and (20 +
            // 7) % 23 = 4.
            w.write("sample-" + file.stem().string() + "-" + std::to_string(++n),
                    static_cast<uint8_t>(seed % kScreenCount), static_cast<uint8_t>((seed + 7) % kScreenCount), chunk);
            ++seed;
            chunk = login;
        };
        for (const auto& [message, record] : all) {
            w.add(chunk, message, record);
            // With a full login of 6, a seed goes out after 6 answers of its own. Answers that
            // add() refused do not count.
            if (chunk.size() >= kMaxAnswers) flush();
        }
        // Writes what is left of the file, so that no chunk runs on into the next one.
        flush();
    }

    // Past faults: numbers that are out of every kind's range.
    const Value huge(std::numeric_limits<int64_t>::max());
    const Value low(std::numeric_limits<int64_t>::min());
    // 2^54 lies past 2^53, the limit up to which a double holds every integer, yet fits easily in
    // 64 bits.
    const Value beyond(int64_t{1} << 54);
    struct Regress {
        const char* name;
        uint8_t before, after;  // screens by their place in kScreens
        std::vector<std::pair<std::string, Value>> answers;
    };
    const Value heroLow = rec({{"id", 90000001}, {"status", 1}, {"batIndex", low}, {"petID", low},
                               {"zzID", list({low, huge})}, {"skillLev", list({huge, low, huge, low})},
                               {"tbEquInfo", list({})}});
    // Has the same id as heroLow, so answers carrying both put the opposite extremes on one hero.
    const Value heroHuge = rec({{"id", 90000001}, {"status", huge}, {"batIndex", huge}, {"petID", huge},
                                {"zzID", list({huge})}, {"tbEquInfo", list({huge, low})}});
    // The zizhi entries of 9e16 in both signs fit in 64 bits but not in 32.
    const Value petHuge = rec({{"id", 1}, {"cfgID", 86000001}, {"lev", huge}, {"starLev", huge},
                               {"skillNum", huge}, {"inHero", huge}, {"zizhi", list({Value(9e16), Value(-9e16), Value(9e16), Value(-9e16), Value(9e16)})},
                               {"skillMsg", list({rec({{"id", 1}, {"cfgID", huge}})})}});
    const Value petLow = rec({{"id", low}, {"cfgID", low}, {"lev", low}, {"starLev", low},
                              {"skillNum", low}, {"inHero", low}});
    const Value equHuge = rec({{"id", 1}, {"cfgID", huge}, {"zbLev", huge}, {"yanse", huge}, {"pinjie", huge},
                               {"kongNum", huge}, {"runeMsg", list({huge, low, huge})},
                               {"QHAttLev", list({huge, low})}, {"jdValue", huge}, {"CAttNums", huge},
                               {"inRole", huge}, {"isNew", 1}});
    // Only kongNum is out of proportion here. At 20000000 it fits in 32 bits, so a check for
    // integer overflow alone would let it through as a count.
    const Value equSockets = rec({{"id", 2}, {"cfgID", 61000101}, {"zbLev", 1}, {"yanse", 1}, {"pinjie", 1},
                                  {"kongNum", 20000000}, {"isNew", 1}});
    // Both teams of a fight, the opponent's hero with an attribute id of the server's choosing.
    auto teams = [&](const Value& x) {
        auto user = [&](int64_t id, const Value& attId) {
            return rec({{"id", id}, {"nickName", "p"}, {"roleLev", 30},
                        {"RoleAttInfo", list({rec({{"id", 90000001}, {"batIndex", 1},
                                                   {"attInfo", list({rec({{"id", attId}, {"attValue", 100}}),
                                                                     rec({{"id", 6}, {"attValue", 300000}})})}})})}});
        };
        return list({user(1001, Value(4)), user(2002, x)});
    };
    // The two numbers after a name are places in kScreens and shift if that list is reordered: 16
    // and 18 in the arena entry are b_jjc and B_batPKSence. That entry's first status, 2002,
    // equals the id of the second user from teams(). The clock entry also sends text: "1e400" is
    // beyond the largest double, and "nan" parses as a number that equals nothing.
    const std::vector<Regress> regress = {
        {"regress-hero-numbers", 1, 2,
         {{"response_getHeroMsg", rec({{"status", 1}, {"nType", 0}, {"heroInfo", list({heroLow})}})},
          {"response_getHeroMsg", rec({{"status", 1}, {"nType", 1}, {"heroInfo", list({heroHuge})}})},
          {"response_petMsg", rec({{"status", 1}, {"nType", 0}, {"tbPetInfo", list({petHuge})}, {"heroInfo", heroHuge}})}}},
        {"regress-pet-numbers", 2, 1,
         {{"response_petMsg", rec({{"status", 1}, {"nType", 0}, {"tbPetInfo", list({petHuge, petLow})}})},
          {"response_petMsg", rec({{"status", 3}, {"nType", 1}, {"tbPetInfo", list({petLow})}, {"heroInfo", heroLow}})}}},
        {"regress-bag-numbers", 3, 1,
         {{"response_getBagMsg", rec({{"status", 1}, {"nType", 1}, {"tbGoodsInfo", list({rec({{"id", huge}, {"number", huge}}), rec({{"id", low}, {"number", low}})})}})},
          {"response_getBagMsg", rec({{"status", 1}, {"nType", 2}, {"tbRuneInfo", list({rec({{"id", beyond}, {"number", 1}}), rec({{"id", huge}, {"number", 1}})})}})},
          {"response_getEquMsg", rec({{"status", 1}, {"nType", 0}, {"tbEquInfo", list({equHuge, equSockets})}})}}},
        {"regress-run-numbers", 5, 4,
         {{"response_geFubenMsg", rec({{"status", 1}, {"nType", 3000}, {"tbfubenInfo", rec({{"id", huge}, {"openXuanwo", low}, {"curXmTaIndex", huge},
             {"tbBatHeroInfo", list({rec({{"id", huge}, {"heroHp", huge}, {"status", huge}})})}})}})},
          {"response_geFubenMsg", rec({{"status", huge}, {"nType", 8}, {"value", 1}})},
          {"response_geFubenMsg", rec({{"status", low}, {"nType", 8}, {"value", huge}})},
          {"response_geFubenMsg", rec({{"status", 1}, {"nType", 3002}, {"tbfubenInfo", rec({{"id", low}, {"openXuanwo", huge}})}})}}},
        {"regress-clock-numbers", 9, 9,
         {{"response_time", rec({{"status", 1}, {"nValue", huge}, {"playerCreatorTime", "1e400"}})},
          {"response_time", rec({{"status", -1}, {"nValue", low}, {"playerLogInTime", "nan"}})},
          {"response_farmInfo", rec({{"status", 1}, {"nType", 0}, {"farmInfo", list({rec({{"id", 1}, {"cfgID", huge}, {"status", huge}, {"time", huge}, {"starTime", low}})})}})},
          {"response_time", rec({{"status", 1}, {"nValue", beyond}})}}},
        {"regress-arena-numbers", 16, 18,
         {{"response_jjcInfo", rec({{"status", 2002}, {"nType", 4}, {"tbUserMsg", teams(huge)}})},
          {"response_jjcInfo", rec({{"status", huge}, {"nType", 4}, {"tbUserMsg", teams(low)}})}}},
        {"regress-island-numbers", 17, 18,
         {{"response_daoyuMsg", rec({{"status", 1}, {"nType", 3}, {"lingyuCfgID", huge}})},
          {"response_daoyuMsg", rec({{"status", 1}, {"nType", 3}, {"lingyuCfgID", 21}})},
          {"response_daoyuMsg", rec({{"status", 1}, {"nType", 2}, {"daoyuID", huge}, {"tbUserMsg", teams(beyond)}})}}},
        {"regress-field-numbers", 19, 20,
         {{"response_fubenPk", rec({{"status", 1}, {"nType", huge}})},
          {"response_fubenPk", rec({{"status", 1}, {"nType", low}, {"userID", huge}})},
          {"response_fangzhiInfo", rec({{"status", 1}, {"nType", huge}, {"fangzhiInfo", rec({{"mapLev", huge}, {"getRewardTime", huge}})}})},
          {"response_fangzhiInfo", rec({{"status", 1}, {"nType", 2}, {"fangzhiInfo", rec({{"mapType", low}, {"tbBatHeroID", list({huge, low, beyond})}})}})}}},
    };
    // The login comes first here too, so the extreme numbers meet a loaded account. With up to 6
    // login answers, an entry can have 6 of its own before the target stops reading.
    for (const auto& r : regress) {
        Answers answers = login;
        for (const auto& [message, record] : r.answers) w.add(answers, message, record);
        w.write(r.name, r.before, r.after, answers);
    }
    std::printf("wrote %d seeds into %s\n", w.written, dir.c_str());
    return 0;
}
