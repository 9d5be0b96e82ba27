// The game's loggers: cclog writes only while logging is on; logTableDump is the
// one-line table form the loggers use, with credential fields masked.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/value/Value.h"

// Logging is on while g_Cfg.Debug is exactly true, on Windows, or while the remote
// switch "cclog" is 1. Tested at every call.
bool isCclogOn();

// The remote switch list lookup used by isCclogOn: answers the number under a switch
// key, or nullopt while the list has not arrived or lacks the key. The module that
// fetches the remote switches installs it.
using RemoteSwitchLookup = std::function<std::optional<double>(const std::string& key)>;
void setRemoteSwitchLookup(RemoteSwitchLookup lookup);

// One-line dump: texts in double quotes, tables as {1,2,[0] = x,k = v}; a table met
// again in the same dump is written "(" + its text form + ")". Values under credential
// keys (password, token, key, secret, sign, ...) are written as "***".
std::string logTableDump(const Value& v);
// The line cclog writes for these values: each value (a table by logTableDump, anything
// else by its text form) with a blank in front.
std::string cclogLine(std::initializer_list<Value> values);
// Whether a field name names a credential that never reaches a log.
bool isCredentialKey(const std::string& key);

void cclogValues(std::initializer_list<Value> values);
// Writes whatever the switches say.
void ccErrologValues(std::initializer_list<Value> values);
// Writes (while logging is on) each value, tables over several indented lines.
void cclogTbValues(std::initializer_list<Value> values);
// The several-line dump cclogTb writes: one entry a line, four blanks a level, credential
// fields masked, a table met again in parentheses.
std::string logTableDumpLines(const Value& v);

template <class... Args>
void cclog(const Args&... args) {
    if (!isCclogOn()) return;
    cclogValues({Value(args)...});
}
template <class... Args>
void ccwarnig(const Args&... args) {
    cclog(args...);
}
template <class... Args>
void ccerror(const Args&... args) {
    cclog(args...);
}
template <class... Args>
void ccinfo(const Args&... args) {
    cclog(args...);
}
template <class... Args>
void ccErrolog(const Args&... args) {
    ccErrologValues({Value(args)...});
}
template <class... Args>
void cclogTb(const Args&... args) {
    if (!isCclogOn()) return;
    cclogTbValues({Value(args)...});
}
template <class... Args>
void cclogD(const Args&... args) {
    cclogTb(args...);
}
