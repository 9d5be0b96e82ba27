// Record encoding throughput: an equipment answer of 500 records, a full initial-data
// answer, and the schema parse with its bundle.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#if CODEC_BENCH_MSGPACK
#include <msgpack.h>
#endif

#include "platform/codec/RecordCodec.h"
#include "platform/data/Data.h"
#include "public/protocol/SchemaParser.h"
#include "public/protocol/init.h"

namespace {

// Joins the text of the protocol files in the order protoModuleList() gives, with nothing put
// between them. A file that cannot be opened adds no characters and stops nothing, so the text is
// then just shorter.
std::string joinedText() {
    std::string all;
    for (const auto& m : protoModuleList()) {
        // Opened as binary so that the bytes reach the parser unchanged, line ends included.
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/res/" + protoFileName(m),
                         std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        all += ss.str();
    }
    return all;
}

// Parsed on the first call and kept for the whole process; later calls only return the reference.
const ParsedProtocol& parsed() {
    static const ParsedProtocol p = parseProtocolText(joinedText());
    return p;
}

// Built on first use, which also triggers parsed() if nothing has called it yet. Calling it once
// ahead of a timed loop keeps that one-time cost out of the measurement.
const pf::codec::RecordCodec& codec() {
    static const pf::codec::RecordCodec c(parsed().schema);
    return c;
}

// The fields vary with the index so that the records are not copies of each other. Record 120, for
// instance, gets cfgID 61000120, zbLev 0, yanse 0, pinjie 0 and, being a multiple of 3, inRole
// 90000001. Negative numbers, zeros, nested arrays, and integers mixed with fractions in one list
// are all present.
Value equipmentAnswer() {
    Value list = Value::table();
    // Keys run from 1 without a gap, so msgpackValue() writes this list as an array and not as a
    // map.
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

// A wider mix of shapes than the equipment answer: tables keyed by large ids, small id-and-value
// pairs, nested integer lists, and strings.
Value initAnswer() {
    Value res = Value::table(), other = Value::table(), ints = Value::table(),
          strs = Value::table();
    // The keys start at 11000001, so this table is not a 1..n list. The product is taken in 64
    // bits; the last entry holds 123456789 * 7 = 864197523.
    for (int i = 0; i < 7; ++i)
        res.set(11000001 + i,
                Value::object({{"id", 11000001 + i}, {"number", int64_t{123456789} * (i + 1)}}));
    for (int i = 1; i <= 200; ++i) other.set(i, Value::object({{"id", i}, {"value", i * 1000}}));
    // Forty lists of thirty consecutive integers, 1200 in all; list 2 holds 200 to 229.
    for (int i = 1; i <= 40; ++i) {
        Value v = Value::table();
        for (int k = 0; k < 30; ++k) v.push(i * 100 + k);
        ints.set(i, Value::object({{"id", i}, {"value", v}}));
    }
    // Multi-byte text with the index appended, so the strings differ and their byte length is
    // larger than their character count.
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

// Times encoding of one prepared record. `records` is how many items one call stands for: with
// 500, a run of 1000 iterations reports 500000 items. The type must be one the schema can encode
// the record as, since the result is dereferenced without a test.
void encodeBench(benchmark::State& state, const char* type, const Value& record, int records) {
    size_t bytes = 0;
    for (auto _ : state) {
        // The result lives for one iteration, so its release is timed along with the encoding.
        auto out = codec().encode(type, record);
        // The same record is encoded each time, so the size from the last iteration serves for the
        // whole total below.
        bytes = out->size();
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// One decode and the freeing of what it made: a function of its own, so that callgrind
// can count it (--toggle-collect).
[[gnu::noinline]] void decodeAndFree(const char* type, const std::string& bytes) {
    // `out` is destroyed when the function returns, which puts the freeing inside the call the
    // loop times.
    auto out = codec().decode(type, bytes);
    benchmark::DoNotOptimize(out);
}

void decodeBench(benchmark::State& state, const char* type, const Value& record, int records) {
    // Encoded ahead of the loop, so the timed part holds decoding alone, and codec() has been
    // built by then.
    const std::string bytes = *codec().encode(type, record);
    for (auto _ : state) decodeAndFree(type, bytes);
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The answer is built as an argument, before encodeBench() starts its loop, so building it is not
// timed.
void BM_EncodeEquipment500(benchmark::State& s) {
    encodeBench(s, "response_getEquMsg", equipmentAnswer(), 500);
}
void BM_DecodeEquipment500(benchmark::State& s) {
    decodeBench(s, "response_getEquMsg", equipmentAnswer(), 500);
}
// The whole answer counts as one item here, so the item rate is answers per second and cannot be
// set against the per-record rate of the equipment benchmarks.
void BM_EncodeInitMsg(benchmark::State& s) {
    encodeBench(s, "response_getInitMsg", initAnswer(), 1);
}
void BM_DecodeInitMsg(benchmark::State& s) {
    decodeBench(s, "response_getInitMsg", initAnswer(), 1);
}

// The reference pair: the same answer as JSON, written and read back by nlohmann-json,
// next to the record codec writing and reading it. Their ratio is the codec's target.
void BM_JsonDumpParseEquipment500(benchmark::State& state) {
    // Made from the same Value the codec benchmarks use, so both sides carry the same data. The
    // conversion and this first parse stay outside the loop.
    const nlohmann::json doc = nlohmann::json::parse(*pf::toJson(equipmentAnswer()));
    for (auto _ : state) {
        std::string text = doc.dump();
        auto back = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
// The counterpart of the JSON round trip: Value to bytes and back to a Value, with both results
// freed within the iteration. The item count is the same, so the two rates can be divided
// directly.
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
    // Read once before the loop, so file access is not part of the parse time.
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
        // The bundle is asked of a freshly parsed protocol in each iteration. The difference from
        // BM_ParseSchema is therefore the cost of the bundle.
        benchmark::DoNotOptimize(p.bundle());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}


#if CODEC_BENCH_MSGPACK
// The reference: msgpack-c writing the same records from the same values (tables with
// keys 1..n as arrays, other tables as maps) and reading them back into values.
void msgpackValue(msgpack_packer& pk, const Value& v) {
    // Writes one value and recurses into tables, so nesting depth becomes call depth.
    switch (v.type()) {
        case Value::Type::Nil:
            msgpack_pack_nil(&pk);
            break;
        case Value::Type::Bool:
            if (v.isTrue())
                msgpack_pack_true(&pk);
            else
                msgpack_pack_false(&pk);
            break;
        case Value::Type::Int:
            msgpack_pack_int64(&pk, v.asInt());
            break;
        case Value::Type::Real:
            msgpack_pack_double(&pk, v.asNumber());
            break;
        case Value::Type::String: {
            const std::string& s = v.asString();
            msgpack_pack_str_with_body(&pk, s.data(), s.size());
            break;
        }
        case Value::Type::Table: {
            const Table& t = *v.tbl();
            // len() equals size() only when no key lies outside 1..n. An empty table has length 0
            // and goes to the map branch, as a map of no entries.
            if (t.len() > 0 && static_cast<size_t>(t.len()) == t.size()) {
                // MessagePack puts the element count ahead of the elements, so exactly this many
                // values must follow; otherwise a reader would take later data for part of this
                // array.
                msgpack_pack_array(&pk, t.size());
                for (int64_t i = 1; i <= t.len(); ++i) msgpackValue(pk, *t.at(i));
            } else {
                msgpack_pack_map(&pk, t.size());
                // Each entry must be written key first, then value, since a map is a flat run of
                // such pairs after its count.
                t.eachEntry([&](const Value& k, const Value& e) {
                    msgpackValue(pk, k);
                    msgpackValue(pk, e);
                });
            }
            break;
        }
    }
}

// The way back from msgpackValue(): rebuilds a Value from the object tree, recursing through
// arrays and maps.
Value valueOf(const msgpack_object& o) {
    switch (o.type) {
        case MSGPACK_OBJECT_BOOLEAN:
            return Value(o.via.boolean);
        case MSGPACK_OBJECT_POSITIVE_INTEGER:
            // Non-negative integers arrive unsigned. Those written by msgpackValue() came from
            // int64_t, so they fit when cast back.
            return Value(static_cast<int64_t>(o.via.u64));
        case MSGPACK_OBJECT_NEGATIVE_INTEGER:
            return Value(o.via.i64);
        // msgpack-c holds both float widths as a double in f64, so one read serves both.
        case MSGPACK_OBJECT_FLOAT32:
        case MSGPACK_OBJECT_FLOAT64:
            return Value(o.via.f64);
        case MSGPACK_OBJECT_STR:
            return Value(std::string_view(o.via.str.ptr, o.via.str.size));
        case MSGPACK_OBJECT_ARRAY: {
            Value out = Value::table();
            Table& t = *out.tbl();
            t.reserve(o.via.array.size);
            // Pushing in order gives the elements the keys 1..n again, the shape from which the
            // array was written.
            for (uint32_t i = 0; i < o.via.array.size; ++i) t.push(valueOf(o.via.array.ptr[i]));
            return out;
        }
        case MSGPACK_OBJECT_MAP: {
            Value out = Value::table();
            Table& t = *out.tbl();
            t.reserve(o.via.map.size);
            for (uint32_t i = 0; i < o.via.map.size; ++i)
                t.set(valueOf(o.via.map.ptr[i].key), valueOf(o.via.map.ptr[i].val));
            return out;
        }
        // Nil and the kinds that msgpackValue() does not write end here as a default Value.
        default:
            return {};
    }
}

std::string msgpackEncode(const Value& record) {
    msgpack_sbuffer buf;
    msgpack_sbuffer_init(&buf);
    msgpack_packer pk;
    // The packer keeps a pointer to `buf` and appends through it, so the buffer must be
    // initialised first and outlive the packing.
    msgpack_packer_init(&pk, &buf, msgpack_sbuffer_write);
    msgpackValue(pk, record);
    // Copied out before the destroy call below, which frees the memory that buf.data points to.
    std::string out(buf.data, buf.size);
    msgpack_sbuffer_destroy(&buf);
    return out;
}

// msgpack-c's own read: the bytes into its object tree, which the reader then walks.
[[gnu::noinline]] size_t msgpackUnpack(const std::string& bytes) {
    msgpack_zone zone;
    msgpack_zone_init(&zone, 8192);
    msgpack_object obj;
    size_t off = 0;
    // Success means that one object took up all the bytes; truncated input, or bytes left over
    // after it, gives another code.
    const bool ok =
        msgpack_unpack(bytes.data(), bytes.size(), &off, &zone, &obj) == MSGPACK_UNPACK_SUCCESS;
    // The count gives the caller a result that depends on the unpacking. For the equipment answer
    // it is 3, its top-level fields; a failure or another kind of object gives 0.
    const size_t n = ok && obj.type == MSGPACK_OBJECT_MAP ? obj.via.map.size : 0;
    msgpack_zone_destroy(&zone);
    return n;
}

// msgpack-c's own write: its object tree of the document (kept in a zone) into bytes.
struct MsgpackDocument {
    // Holds the arrays and maps that `obj` points into, so it is released only with the document.
    msgpack_zone zone;
    msgpack_object obj;
    explicit MsgpackDocument(const std::string& bytes) {
        msgpack_zone_init(&zone, 8192);
        size_t off = 0;
        msgpack_unpack(bytes.data(), bytes.size(), &off, &zone, &obj);
    }
    ~MsgpackDocument() { msgpack_zone_destroy(&zone); }
    [[gnu::noinline]] std::string pack() const {
        msgpack_sbuffer buf;
        msgpack_sbuffer_init(&buf);
        msgpack_packer pk;
        msgpack_packer_init(&pk, &buf, msgpack_sbuffer_write);
        msgpack_pack_object(&pk, obj);
        std::string out(buf.data, buf.size);
        msgpack_sbuffer_destroy(&buf);
        return out;
    }
};

Value msgpackDecode(const std::string& bytes) {
    msgpack_zone zone;
    msgpack_zone_init(&zone, 8192);
    msgpack_object obj;
    size_t off = 0;
    Value out;
    // The tree is turned into a Value while the zone still exists, because its arrays and maps are
    // zone memory. When unpacking fails, `out` stays a default Value.
    if (msgpack_unpack(bytes.data(), bytes.size(), &off, &zone, &obj) == MSGPACK_UNPACK_SUCCESS)
        out = valueOf(obj);
    msgpack_zone_destroy(&zone);
    return out;
}
#endif

#if CODEC_BENCH_MSGPACK
void BM_MsgpackUnpackEquipment500(benchmark::State& state) {
    const std::string packed = msgpackEncode(equipmentAnswer());
    for (auto _ : state) benchmark::DoNotOptimize(msgpackUnpack(packed));
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_MsgpackUnpackEquipment500);
void BM_MsgpackPackEquipment500(benchmark::State& state) {
    const MsgpackDocument doc(msgpackEncode(equipmentAnswer()));
    for (auto _ : state) benchmark::DoNotOptimize(doc.pack());
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_MsgpackPackEquipment500);
#endif

// Contenders timed in turn within each round, so that a change of the machine's load
// falls on all of them alike: per contender its thread CPU time for one call, per round.
struct Contender {
    const char* name;
    std::function<void()> fn;
    int reps;  // calls per round
    // One entry per measured round, in round order. ratio() relies on index r meaning the same
    // round for every contender.
    std::vector<double> micros = {};
};

// CPU time of the calling thread in microseconds; time spent asleep or preempted is not counted. A
// reading of 2 s and 500000 ns becomes 2000500.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

void runRounds(std::vector<Contender>& cs, int rounds) {
    for (auto& c : cs)  // one round unmeasured: the allocator and caches warm
        for (int i = 0; i < c.reps; ++i) c.fn();
    for (int r = 0; r < rounds; ++r) {
        for (auto& c : cs) {
            // The clock is read around the whole batch, not around each call, so its own cost is
            // spread over `reps`. That matters most for very short calls such as the memcpy.
            const double a = threadMicros();
            for (int i = 0; i < c.reps; ++i) c.fn();
            c.micros.push_back((threadMicros() - a) / c.reps);
        }
    }
}

// Takes a copy because sorting would destroy the round order that ratio() needs. The input must
// not be empty. For 15 values it picks index 7, the middle one; for an even count it picks the
// upper of the two middle values.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median over the rounds of (sum of the times of `num`) / (sum of the times of `den`).
double ratio(const std::vector<Contender>& cs, std::initializer_list<size_t> num,
             std::initializer_list<size_t> den) {
    std::vector<double> per;
    // Expects all contenders to have as many samples as the first. If in one round encode took 40,
    // decode 60 and memcpy 2, that round gives (40 + 60) / 2 = 50.
    for (size_t r = 0; r < cs[0].micros.size(); ++r) {
        double a = 0, b = 0;
        for (size_t i : num) a += cs[i].micros[r];
        for (size_t i : den) b += cs[i].micros[r];
        per.push_back(a / b);
    }
    return median(per);
}

// The equipment answer through the codec beside its references, in one run: medians of
// 15 rounds of thread CPU time, the ratios as medians of each round's ratio.
void sideBySide() {
    constexpr int kRounds = 15;
    const Value record = equipmentAnswer();
    const std::string bytes = *codec().encode("response_getEquMsg", record);
    // Allocated at full size beforehand, so that the memcpy contender measures the copy alone.
    std::string copy(bytes.size(), '\0');
    const nlohmann::json jdoc = nlohmann::json::parse(*pf::toJson(record));
    // These are positions in `cs` and must follow the order in which contenders are added below.
    // The names from kPack on are valid indexes only when msgpack-c is built in.
    enum { kEnc, kDec, kMem, kJson, kPack, kUnpack, kPackValues, kUnpackValues };
    // The lambdas capture locals of this function by reference, so the list must not outlive the
    // call. The last number of each entry is its calls per round, larger for the faster work.
    std::vector<Contender> cs = {
        {"codec encode",
         [&] { benchmark::DoNotOptimize(codec().encode("response_getEquMsg", record)); }, 20},
        {"codec decode",
         [&] { benchmark::DoNotOptimize(codec().decode("response_getEquMsg", bytes)); }, 20},
        {"memcpy of the bytes",
         [&] {
             std::memcpy(copy.data(), bytes.data(), bytes.size());
             // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy as
             // unused.
             benchmark::ClobberMemory();
         },
         2000},
        {"nlohmann-json dump + parse",
         [&] { benchmark::DoNotOptimize(nlohmann::json::parse(jdoc.dump())); }, 2},
    };
#if CODEC_BENCH_MSGPACK
    // msgpack-c's own round trip (its object tree to bytes and back: the reference), and
    // the same records between values and bytes through it.
    const std::string packed = msgpackEncode(record);
    const MsgpackDocument doc(packed);
    cs.push_back({"msgpack-c pack", [&] { benchmark::DoNotOptimize(doc.pack()); }, 20});
    cs.push_back({"msgpack-c unpack", [&] { benchmark::DoNotOptimize(msgpackUnpack(packed)); }, 20});
    // These two start from and end in Values, as the codec does, while the pair above works on
    // msgpack-c's own object tree.
    cs.push_back({"msgpack-c pack from values",
                  [&] { benchmark::DoNotOptimize(msgpackEncode(record)); }, 20});
    cs.push_back({"msgpack-c unpack into values",
                  [&] { benchmark::DoNotOptimize(msgpackDecode(packed)); }, 10});
#endif
    runRounds(cs, kRounds);
    std::printf("\nequipment answer, 500 records, %zu bytes (thread CPU, medians of %d rounds)\n",
                bytes.size(), kRounds);
    for (const auto& c : cs) std::printf("  %-30s %9.2f us\n", c.name, median(c.micros));
    std::printf("  codec encode + decode / memcpy: %.0fx (goal <= 100x)\n",
                ratio(cs, {kEnc, kDec}, {kMem}));
    std::printf("  nlohmann-json / codec: %.1fx\n", ratio(cs, {kJson}, {kEnc, kDec}));
#if CODEC_BENCH_MSGPACK
    // msgpack-c time is divided by codec time, so above 1 the codec is the faster: 30 us against
    // 20 us prints 1.50x.
    std::printf("  msgpack-c / codec (%zu bytes of msgpack): encode %.2fx, decode %.2fx, both "
                "%.2fx (goal >= 1)\n",
                packed.size(), ratio(cs, {kPack}, {kEnc}), ratio(cs, {kUnpack}, {kDec}),
                ratio(cs, {kPack, kUnpack}, {kEnc, kDec}));
    std::printf("  msgpack-c from and into values / codec: encode %.2fx, decode %.2fx\n",
                ratio(cs, {kPackValues}, {kEnc}), ratio(cs, {kUnpackValues}, {kDec}));
#else
    std::printf("  msgpack-c: not built in (bench/codec/fetch_msgpackc.sh, then configure again)\n");
#endif
}

}  // namespace

BENCHMARK(BM_JsonDumpParseEquipment500);
BENCHMARK(BM_CodecEncodeDecodeEquipment500);
BENCHMARK(BM_EncodeEquipment500);
BENCHMARK(BM_DecodeEquipment500);
BENCHMARK(BM_EncodeInitMsg);
BENCHMARK(BM_DecodeInitMsg);
BENCHMARK(BM_ParseSchemaAndBuildBundle);

int main(int argc, char** argv) {
    // The heap is kept, not handed back to the system between calls: each contender's
    // time is its own work, not the page faults of memory taken again (which depend on
    // what ran before; a running client keeps its heap likewise).
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // Blocks below 32 MiB now come from the heap instead of a mapping of their own, which would be
    // returned to the system on each free.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // --no_side_by_side: the benchmarks alone (for a run under callgrind).
    bool side = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no_side_by_side") != 0) continue;
        side = false;
        // Shifts the later arguments down over the flag, because the benchmark library does not
        // know it and the check below would end the program. Only the first occurrence is removed.
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after the registered benchmarks and independently of any filter given to them.
    if (side) sideBySide();
    return 0;
}
