// The global error hook, its upload decision and the log upload.
#pragma once

#include <string>

// Text of the last error the hook took note of; the shared popups clear it on close.
extern std::string g_erroStr;

// The error hook: appends the current call stack to the message, prints it between two
// banner lines, passes it to onChangeState, raises the custom event "__G__TRACKBACK__"
// with the text as user data, and returns the text. Never throws.
std::string __G__TRACKBACK__(const std::string& message);
// Same, with a stack trace already taken (for errors caught away from their origin).
std::string __G__TRACKBACK__(const std::string& message, const std::string& trace);

// Upload decision: a text that differs from g_erroStr is remembered and, off Windows and
// while GtestLog is 1, the log is uploaded.
void onChangeState(const std::string& text);

// Uploads the current log file to "<rootSvrIp>uploadfile" as a multipart form: file part
// "filepath" named "<user>_<counter>_<version>.log", then "op" and "act" = "upload".
// Does nothing until the game server's HTTP root is known.
void g_suploadlog1();

// The upload's file name for these values: "<user>_<counter>_<version>.log".
std::string uploadLogFileName(const std::string& user, long long counter,
                              const std::string& version);

// Installs the hook on the engine's callback guard and the module loader.
void installErrorHook();

// Test hook: forget the name of the last uploaded file (as at a new start).
void resetUploadState();
