#include "platform/settings/Settings.h"

#include <sys/stat.h>

#include <cstdio>
#include <string_view>
#include <nlohmann/json.hpp>

#include "platform/fs/FileUtils.h"
#include "platform/value/Value.h"

namespace pf {

namespace {
Settings::Log& defaultLog() {
    static Settings::Log log;
    return log;
}
}  // namespace

void Settings::setDefaultLog(Log log) { defaultLog() = std::move(log); }

struct Settings::Impl {
    std::string path;
    bool isProtected = false;
    bool open = false;
    Log log;
    nlohmann::json values = nlohmann::json::object();

    void say(const std::string& line) const {
        if (log)
            log(line);
        else if (defaultLog())
            defaultLog()(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    }

    const nlohmann::json* find(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &*it;
    }

    // Writes the whole store. The text is produced strictly (a value that is not valid
    // UTF-8 fails here), so what is on disk always reads back as it was stored.
    bool write() const {
        if (!open) return false;
        std::string text;
        try {
            text = values.dump(1);
        } catch (const nlohmann::json::exception&) {
            return false;
        }
        text += '\n';
        return writeFileAtomic(path, text, isProtected ? 0600 : 0644);
    }

    // Sets or removes entries and writes once; a failed write puts the old entries back so
    // that memory and disk agree. Nothing is written when no entry changes.
    using Change = std::pair<std::string, std::optional<nlohmann::json>>;
    bool change(std::vector<Change> changes) {
        if (!open) return false;
        std::vector<Change> undo;  // the entries as they were, in the order changed
        for (auto& [key, v] : changes) {
            std::optional<nlohmann::json> old;
            if (auto* cur = find(key)) old = *cur;
            if (old == v) continue;
            if (v)
                values[key] = std::move(*v);
            else
                values.erase(key);
            undo.emplace_back(key, std::move(old));
        }
        if (undo.empty() || write()) return true;
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
            if (it->second)
                values[it->first] = std::move(*it->second);
            else
                values.erase(it->first);
        }
        return false;
    }
    bool change(const std::string& key, std::optional<nlohmann::json> v) {
        std::vector<Change> one;
        one.emplace_back(key, std::move(v));
        return change(std::move(one));
    }
};

Settings::Settings() : impl_(std::make_unique<Impl>()) {}
Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

bool Settings::open(const std::string& filePath, bool isProtected, Log log) {
    impl_ = std::make_unique<Impl>();
    impl_->path = filePath;
    impl_->isProtected = isProtected;
    impl_->log = std::move(log);
    impl_->open = true;
    auto text = readFile(filePath);
    if (!text) {
        impl_->say("settings: no readable store at " + filePath + ", starting empty");
        return false;
    }
    // Only the position of a parse error is logged: the message of the parser quotes the
    // text around it, which in the protected store is a secret.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        impl_->say("settings: broken store at " + filePath + ", starting empty");
        return false;
    }
    impl_->values = std::move(parsed);
    if (isProtected) {
        struct stat st {};
        // A protected store readable by others (made by something else) is written anew,
        // which gives it the owner-only mode of a fresh file.
        if (::stat(filePath.c_str(), &st) == 0 && (st.st_mode & 077) != 0) impl_->write();
    }
    return true;
}

bool Settings::isOpen() const { return impl_->open; }
const std::string& Settings::filePath() const { return impl_->path; }
bool Settings::isProtected() const { return impl_->isProtected; }

std::string Settings::getString(const std::string& key, const std::string& def) const {
    const nlohmann::json* v = impl_->find(key);
    if (!v) return def;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_boolean()) return v->get<bool>() ? "true" : "false";
    if (v->is_number_integer()) return numberToText(v->get<int64_t>());
    if (v->is_number()) return numberToText(v->get<double>());
    return def;
}

int64_t Settings::getInt(const std::string& key, int64_t def) const {
    const nlohmann::json* v = impl_->find(key);
    if (!v) return def;
    if (v->is_number_integer()) return v->get<int64_t>();
    if (v->is_number()) return Value(v->get<double>()).asInt(def);
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_string()) return Value(v->get<std::string>()).asInt(def);
    return def;
}

bool Settings::getBool(const std::string& key, bool def) const {
    const nlohmann::json* v = impl_->find(key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return def;
}

bool Settings::has(const std::string& key) const { return impl_->find(key) != nullptr; }

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> out;
    for (auto it = impl_->values.begin(); it != impl_->values.end(); ++it) out.push_back(it.key());
    return out;
}

bool Settings::setString(const std::string& key, const std::string& value) {
    return impl_->change(key, nlohmann::json(value));
}

bool Settings::setInt(const std::string& key, int64_t value) {
    return impl_->change(key, nlohmann::json(value));
}

bool Settings::setBool(const std::string& key, bool value) {
    return impl_->change(key, nlohmann::json(value));
}

bool Settings::remove(const std::string& key) { return impl_->change(key, std::nullopt); }

bool Settings::flush() { return impl_->write(); }

bool Settings::setAll(const std::vector<Entry>& entries) {
    std::vector<Impl::Change> changes;
    changes.reserve(entries.size());
    for (const auto& [key, value] : entries)
        changes.emplace_back(key, std::visit([](const auto& v) { return nlohmann::json(v); }, value));
    return impl_->change(std::move(changes));
}

namespace {

Settings& boundStore(Settings& store, const char* fileName, bool isProtected) {
    // Compared as folder and name: a read of a setting (every sound asks one) builds no path.
    const std::string& dir = fileUtils().writablePath();
    const std::string& cur = store.filePath();
    const std::string_view name(fileName);
    const bool same = store.isOpen() && cur.size() == dir.size() + name.size() &&
                      cur.compare(0, dir.size(), dir) == 0 && cur.compare(dir.size(), name.size(), name) == 0;
    if (!same) store.open(dir + fileName, isProtected);
    return store;
}

}  // namespace

Settings& settings() {
    static Settings store;
    return boundStore(store, "settings.json", false);
}

Settings& protectedSettings() {
    static Settings store;
    return boundStore(store, "protected.json", true);
}

}  // namespace pf
