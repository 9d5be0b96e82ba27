// Response tags.
#include "app/serverContorl/responseTag.h"

#include <map>

namespace {
std::map<int, ResponseTagFunc>& responseTagFunc() {
    static std::map<int, ResponseTagFunc> tags;
    return tags;
}
}  // namespace

void setResponseTagFunc(int tag, ResponseTagFunc callback) {
    if (callback)
        responseTagFunc()[tag] = std::move(callback);
    else
        responseTagFunc().erase(tag);
}

void openResponseTagFunc(int tag, const std::vector<Value>& values) {
    auto it = responseTagFunc().find(tag);
    if (it == responseTagFunc().end()) return;
    // Taken out of its slot before the call: a callback stored under the same tag while
    // this one runs (a chained or retried request) waits for the next answer.
    ResponseTagFunc callback = std::move(it->second);
    responseTagFunc().erase(it);
    callback(values);
}

ResponseTagFunc getResponseTagFunc(int tag) {
    auto it = responseTagFunc().find(tag);
    return it == responseTagFunc().end() ? ResponseTagFunc() : it->second;
}

void clearResponseTagFuncs() { responseTagFunc().clear(); }
