// Schema text parser: record types, message ids ("%03x" by order of top-level types) and
// the schema bundle.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Schema.h"

// Thrown for a schema text that cannot be parsed; what() is the message to report.
class ProtocolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ParsedProtocol {
    std::shared_ptr<const pf::codec::Schema> schema;
    // Top-level types in text order; the position + 1 is the message number.
    std::vector<std::string> messageNames;
    std::map<std::string, std::string> proto2id;  // message name -> three-digit id
    std::map<std::string, std::string> id2proto;  // id -> message name

    // The schema in the record encoding, built when asked for (the client's codec works
    // from the schema itself); the parse has checked that it can be built.
    std::string bundle() const { return pf::codec::buildBundle(*schema); }
};

// Parses one schema text. `source` names it in syntax errors ("=text" when the text has
// no file). Throws ProtocolError with the message of the failed rule.
ParsedProtocol parseProtocolText(std::string_view text, std::string_view source = "=text");

// The id text of a message number: three lower-case hexadecimal digits.
std::string messageIdText(int number);
