// Record encoding throughput: an equipment answer of 500 records, a full initial-data
// answer, and the schema parse with its bundle.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/codec/RecordCodec.h"
#include "platform/data/Data.h"
#include "public/protocol/SchemaParser.h"
#include "public/protocol/init.h"

namespace {

std::string joinedText() {
    std::string all;
    for (const auto& m : protoModuleList()) {
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/res/" + protoFileName(m),
                         std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        all += ss.str();
    }
    return all;
}

const ParsedProtocol& parsed() {
    static const ParsedProtocol p = parseProtocolText(joinedText());
    return p;
}

const pf::codec::RecordCodec& codec() {
    static const pf::codec::RecordCodec c(parsed().schema);
    return c;
}

Value equipmentAnswer() {
    Value list = Value::table();
    for (int i = 1; i <= 500; ++i) {
        list.set(i, Value::object({
                        {"id", 180000000 + i},
                        {"cfgID", 61000000 + i % 600},
                        {"zbLev", i % 120},
                        {"yanse", i % 8},
                        {"pinjie", i % 5},
                        {"kongNum", 3},
                        {"runeMsg", Value::array({81000001, 0, 81000003, 0, 0, 0})},
                        {"mainAttValue", Value::array({1234.5, 88.25})},
                        {"QHAttLev", Value::array({2, 3})},
                        {"qhLev", 12},
                        {"CAttType", Value::array({1, 2, 3, 4, 5, 6})},
                        {"CAttValue", Value::array({10.5, 20, 30.75, 40, 50, 60000.5})},
                        {"CAttNums", 6},
                        {"jdValue", 3},
                        {"jdResult", -2},
                        {"isClock", 0},
                        {"inRole", i % 3 ? 0 : 90000001},
                    }));
    }
    return Value::object({{"status", 1}, {"nType", 0}, {"tbEquInfo", list}});
}

Value initAnswer() {
    Value res = Value::table(), other = Value::table(), ints = Value::table(),
          strs = Value::table();
    for (int i = 0; i < 7; ++i)
        res.set(11000001 + i,
                Value::object({{"id", 11000001 + i}, {"number", int64_t{123456789} * (i + 1)}}));
    for (int i = 1; i <= 200; ++i) other.set(i, Value::object({{"id", i}, {"value", i * 1000}}));
    for (int i = 1; i <= 40; ++i) {
        Value v = Value::table();
        for (int k = 0; k < 30; ++k) v.push(i * 100 + k);
        ints.set(i, Value::object({{"id", i}, {"value", v}}));
    }
    for (int i = 1; i <= 30; ++i)
        strs.set(i, Value::object({{"id", i}, {"value", "文本值" + std::to_string(i)}}));
    return Value::object({{"status", 1},
                          {"nTime", 1766836800},
                          {"tbResValue", res},
                          {"thOtherMsg", other},
                          {"tbInteger", ints},
                          {"thOtherStrMsg", strs},
                          {"userID", 1000001}});
}

void encodeBench(benchmark::State& state, const char* type, const Value& record, int records) {
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = codec().encode(type, record);
        bytes = out->size();
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void decodeBench(benchmark::State& state, const char* type, const Value& record, int records) {
    const std::string bytes = *codec().encode(type, record);
    for (auto _ : state) {
        auto out = codec().decode(type, bytes);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_EncodeEquipment500(benchmark::State& s) {
    encodeBench(s, "response_getEquMsg", equipmentAnswer(), 500);
}
void BM_DecodeEquipment500(benchmark::State& s) {
    decodeBench(s, "response_getEquMsg", equipmentAnswer(), 500);
}
void BM_EncodeInitMsg(benchmark::State& s) {
    encodeBench(s, "response_getInitMsg", initAnswer(), 1);
}
void BM_DecodeInitMsg(benchmark::State& s) {
    decodeBench(s, "response_getInitMsg", initAnswer(), 1);
}

// The reference pair: the same answer as JSON, written and read back by nlohmann-json,
// next to the record codec writing and reading it. Their ratio is the codec's target.
void BM_JsonDumpParseEquipment500(benchmark::State& state) {
    const nlohmann::json doc = nlohmann::json::parse(*pf::toJson(equipmentAnswer()));
    for (auto _ : state) {
        std::string text = doc.dump();
        auto back = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
void BM_CodecEncodeDecodeEquipment500(benchmark::State& state) {
    const Value record = equipmentAnswer();
    for (auto _ : state) {
        auto bytes = codec().encode("response_getEquMsg", record);
        auto back = codec().decode("response_getEquMsg", *bytes);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}

// What the client pays at start: the parse, without the bundle.
void BM_ParseSchema(benchmark::State& state) {
    const std::string text = joinedText();
    for (auto _ : state) {
        auto p = parseProtocolText(text);
        benchmark::DoNotOptimize(p.schema);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSchema)->Unit(benchmark::kMicrosecond);

void BM_ParseSchemaAndBuildBundle(benchmark::State& state) {
    const std::string text = joinedText();
    for (auto _ : state) {
        auto p = parseProtocolText(text);
        benchmark::DoNotOptimize(p.bundle());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_JsonDumpParseEquipment500);
BENCHMARK(BM_CodecEncodeDecodeEquipment500);
BENCHMARK(BM_EncodeEquipment500);
BENCHMARK(BM_DecodeEquipment500);
BENCHMARK(BM_EncodeInitMsg);
BENCHMARK(BM_DecodeInitMsg);
BENCHMARK(BM_ParseSchemaAndBuildBundle);
BENCHMARK_MAIN();
