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
    ResponseTagFunc callback = it->second;  // the callback may store under its own tag
    callback(values);
    responseTagFunc().erase(tag);
}

ResponseTagFunc getResponseTagFunc(int tag) {
    auto it = responseTagFunc().find(tag);
    return it == responseTagFunc().end() ? ResponseTagFunc() : it->second;
}

void clearResponseTagFuncs() { responseTagFunc().clear(); }
