// The list of message schema texts and their joined text, read once per process.
#pragma once

#include <string>
#include <vector>

// Schema modules in the order their texts are joined: login, common, battle, player.
const std::vector<std::string>& protoModuleList();

// The file of a schema module, found through the search paths ("protocol/login_proto.txt").
std::string protoFileName(const std::string& module);

// The four texts joined in list order with nothing between them. Read on the first call
// and kept for the rest of the process. Throws ProtocolError naming a missing text.
const std::string& joinedProtoText();

// Forgets the texts read, so the next call reads them again (tests).
void resetProtoTextCache();
