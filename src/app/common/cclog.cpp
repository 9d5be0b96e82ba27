/*
 * Turns Values into log text and prints it, with each printing path except ccErrologValues first
 * asking isCclogOn. cclogLine joins the values, sending tables to the one-line dump, while
 * cclogTbValues sends them to the indented one. Both dumps come from a Dumper made for that one
 * table, which remembers the tables it has met so that cycles end. The one piece of shared state
 * is the remote switch lookup, which has no effect until setRemoteSwitchLookup installs it.
 */
#include "app/common/cclog.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "config/Config.h"

namespace {

RemoteSwitchLookup& remoteSwitchLookup() {
    // Built on first use, so it can be set or read even while other globals are still being
    // initialised.
    static RemoteSwitchLookup lookup;
    return lookup;
}

std::string lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class Dumper {
  public:
    // Several lines: "{", then each entry on its own line indented by `depth`+1 levels.
    std::string lines(const Value& v, int depth) {
        if (!v.isTable()) return v.isString() ? "\"" + v.asString() + "\"" : v.toString();
        if (!seen_.insert(v.tbl()).second) return "(" + v.toString() + ")";
        // At depth 0 entries get 4 blanks and the closing brace none; at depth 1 they get 8 and 4.
        const std::string pad(static_cast<size_t>(depth + 1) * 4, ' ');
        std::string out = "{\n";
        v.tbl()->forEach([&](const Value& k, const Value& value) {
            const std::string key = k.isString() ? k.asString() : "[" + k.toString() + "]";
            // The key is tested before recursing, so a table under a credential key is masked
            // whole.
            out += pad + key + " = " +
                   (k.isString() && isCredentialKey(k.asString()) ? std::string("\"***\"")
                                                                  : lines(value, depth + 1)) +
                   ",\n";
        });
        return out + std::string(static_cast<size_t>(depth) * 4, ' ') + "}";
    }

    std::string dump(const Value& v) {
        if (!v.isTable()) return v.isString() ? "\"" + v.asString() + "\"" : v.toString();
        const Table* t = v.tbl();
        if (!seen_.insert(t).second) return "(" + v.toString() + ")";

        std::vector<double> numbers;
        std::vector<std::pair<std::string, Value>> named;  // text form of key, key
        t->forEach([&](const Value& k, const Value&) {
            if (k.isNumber()) {
                // Key 0 is held back here because it would sort before 1 and end the run at once;
                // it joins `loose` below.
                if (k.asNumber() != 0) numbers.push_back(k.asNumber());
            } else if (!k.isTable()) {
                named.emplace_back(k.toString(), k);
            }
        });
        std::sort(numbers.begin(), numbers.end());
        // Sorting makes the line independent of the table's iteration order.
        std::sort(named.begin(), named.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });

        std::vector<std::string> parts;
        std::vector<double> loose;  // the key 0 and numbers that break the run from 1
        if (t->has(Value(0))) loose.push_back(0);
        double expected = 1;
        bool broken = false;
        for (double n : numbers) {
            // Keys 1, 2, 4 give two bare values and then "[4] = ...". After the first gap `broken`
            // stays set, so later numbers keep their keys.
            if (!broken && n == expected) {
                parts.push_back(dump(t->get(Value(n))));
                expected += 1;
            } else {
                broken = true;
                loose.push_back(n);
            }
        }
        std::sort(loose.begin(), loose.end());
        for (double n : loose)
            parts.push_back("[" + numberToText(n) + "] = " + dump(t->get(Value(n))));
        for (const auto& [text, key] : named) {
            if (text.rfind("__", 0) == 0 || text == "dataIndex") continue;
            const Value value = t->get(key);
            if (value.toString().rfind("function", 0) == 0) continue;
            parts.push_back(text + " = " +
                            (isCredentialKey(text) ? std::string("\"***\"") : dump(value)));
        }
        std::string out = "{";
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i) out += ",";
            out += parts[i];
        }
        return out + "}";
    }

  private:
    // Entries are never removed, so a table reached twice through siblings is shortened the second
    // time, just like a cycle.
    std::set<const Table*> seen_;
};

}  // namespace

void setRemoteSwitchLookup(RemoteSwitchLookup lookup) { remoteSwitchLookup() = std::move(lookup); }

bool isCclogOn() {
    if (g_Cfg.Debug.isTrue()) return true;
    if (g_Cfg.isWindows()) return true;
    // An empty std::function throws when called, so it is tested first.
    if (const auto& lookup = remoteSwitchLookup()) {
        if (auto v = lookup("cclog"); v && *v == 1) return true;
    }
    return false;
}

bool isCredentialKey(const std::string& key) {
    // Compared in lower case, so entries in both word lists below must be lower case too.
    const std::string k = lower(key);
    static const std::set<std::string> exact = {
        "openid",           "unionid",         "devicetoken", "accesstoken", "refreshtoken",
        "verifyidcardname", "verifyidcardkey", "idcard",      "sign",        "pwd"};
    if (exact.count(k)) return true;
    // These match anywhere in the name, so "userTokenId" is masked, while "sign" above must be the
    // whole name and "design" stays readable.
    for (const char* word : {"token", "password", "passwd", "secret"})
        if (k.find(word) != std::string::npos) return true;
    return false;
}

// A new Dumper per call means a table passed twice to one log call is written in full both times.
std::string logTableDump(const Value& v) { return Dumper().dump(v); }

std::string cclogLine(std::initializer_list<Value> values) {
    std::string line;
    for (const Value& v : values) {
        line += ' ';
        line += v.isTable() ? logTableDump(v) : v.toString();
    }
    return line;
}

void cclogValues(std::initializer_list<Value> values) {
    if (!isCclogOn()) return;
    printLine(cclogLine(values));
}

std::string logTableDumpLines(const Value& v) { return Dumper().lines(v, 0); }

// Skips the switch test but still builds its text through cclogLine, so masking applies here too.
void ccErrologValues(std::initializer_list<Value> values) { printLine(cclogLine(values)); }

void cclogTbValues(std::initializer_list<Value> values) {
    if (!isCclogOn()) return;
    std::string line;
    for (const Value& v : values) {
        line += ' ';
        line += v.isTable() ? logTableDumpLines(v) : v.toString();
    }
    printLine(line);
}
