// AnimData: parsing and caching of animation data files.
#include "platform/anim/AnimData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/fs/FileUtils.h"

namespace pf {

namespace {
// One message is shared by the whole program. It is a function-local static, so it is built on
// first use and also works when called during another file's static initialisation.
std::string& lastError() {
    static std::string e;
    return e;
}
// The key is the file name exactly as the caller wrote it, so two spellings of one path are parsed
// and held separately.
std::unordered_map<std::string, AnimDataPtr>& cache() {
    static std::unordered_map<std::string, AnimDataPtr> c;
    return c;
}
// Returns null so that a check can report and leave in one statement. The shared last-error
// message is not touched here; callers such as addArmatureFileInfo copy the text there.
AnimDataPtr fail(std::string* error, std::string message) {
    if (error) *error = message;
    return nullptr;
}
}  // namespace

// The result points into the animations vector, so it lives no longer than this AnimData. Holders
// of such a pointer must also hold the data.
const AnimClip* AnimData::find(const std::string& animation) const {
    for (const auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

AnimDataPtr parseAnimData(const std::string& text, std::string* error) {
    using nlohmann::json;
    // The false argument turns off exceptions: malformed text comes back as a discarded value,
    // which the next line tests.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail(error, "not a JSON object");
    auto data = std::make_shared<AnimData>();
    if (doc.contains("name")) {
        if (!doc["name"].is_string()) return fail(error, "\"name\" is not a text");
        data->name = doc["name"].get<std::string>();
    }
    if (doc.contains("standIn")) {
        if (!doc["standIn"].is_string()) return fail(error, "\"standIn\" is not a text");
        data->standIn = doc["standIn"].get<std::string>();
    }
    const auto it = doc.find("animations");
    // Refusing an empty list guarantees at least one clip, which FrameClip::getDuration relies on
    // when it takes the front one.
    if (it == doc.end() || !it->is_array() || it->empty())
        return fail(error, "\"animations\" is missing or empty");
    for (const auto& a : *it) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() ||
            a["name"].get<std::string>().empty())
            return fail(error, "an animation has no name");
        AnimClip clip;
        clip.name = a["name"].get<std::string>();
        // Looping playback subtracts the duration once per pass, so a duration of zero would never
        // let its loop end.
        if (!a.contains("duration") || !a["duration"].is_number() ||
            !(a["duration"].get<double>() > 0))
            return fail(error, "animation \"" + clip.name + "\" has no positive duration");
        clip.duration = a["duration"].get<double>();
        if (a.contains("events")) {
            if (!a["events"].is_array())
                return fail(error, "events of \"" + clip.name + "\" are not a list");
            for (const auto& e : a["events"]) {
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
                    !e.contains("time") || !e["time"].is_number())
                    return fail(error, "an event of \"" + clip.name + "\" lacks name or time");
                AnimEvent ev;
                ev.name = e["name"].get<std::string>();
                ev.time = e["time"].get<double>();
                // Both ends are allowed: in a clip of 1.5 s, events at 0 and 1.5 pass, while one
                // at 1.6 rejects the whole file.
                if (ev.time < 0 || ev.time > clip.duration)
                    return fail(error,
                                "event \"" + ev.name + "\" lies outside \"" + clip.name + "\"");
                // A payload of the wrong type is skipped, not refused: "int": 2.5 leaves intValue
                // at 0.
                if (e.contains("int") && e["int"].is_number_integer())
                    ev.intValue = e["int"].get<int>();
                if (e.contains("float") && e["float"].is_number())
                    ev.floatValue = e["float"].get<double>();
                if (e.contains("string") && e["string"].is_string())
                    ev.stringValue = e["string"].get<std::string>();
                clip.events.push_back(std::move(ev));
            }
            // Playback walks the events with one forward index, so they must be in time order. The
            // stable sort keeps events of equal time in file order.
            std::stable_sort(
                clip.events.begin(), clip.events.end(),
                [](const AnimEvent& l, const AnimEvent& r) { return l.time < r.time; });
        }
        // A second clip of the same name could not be reached, since find returns the first match.
        if (data->find(clip.name)) return fail(error, "animation \"" + clip.name + "\" twice");
        data->animations.push_back(std::move(clip));
    }
    return data;
}

AnimDataPtr loadAnimData(const std::string& file, std::string* error) {
    auto& c = cache();
    // A hit hands out the shared object and leaves *error as it was. Failures are not stored, so
    // the next call tries the file again.
    if (auto it = c.find(file); it != c.end()) return it->second;
    auto text = fileUtils().getStringFromFile(file);
    if (!text) return fail(error, "animation file \"" + file + "\" not found");
    std::string why;
    AnimDataPtr data = parseAnimData(*text, &why);
    if (!data) return fail(error, "animation file \"" + file + "\": " + why);
    c[file] = data;
    return data;
}

// This releases the cache's reference. Nodes created earlier keep their data through their own
// shared pointer, and the next load reads the file anew.
void purgeAnimData(const std::string& file) { cache().erase(file); }
void purgeAllAnimData() { cache().clear(); }

// The reference shows the live message: a later failure changes it, and a success does not clear
// it.
const std::string& animLastError() { return lastError(); }
void setAnimLastError(std::string message) { lastError() = std::move(message); }
void setAnimLastError(std::initializer_list<std::string_view> parts) {
    // The old text is emptied before the parts are appended, so no part may view the kept message
    // itself.
    std::string& e = lastError();
    e.clear();
    for (std::string_view p : parts) e += p;
}

}  // namespace pf
