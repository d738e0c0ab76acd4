// How the tests read the JSON we write: with nlohmann/json (Debian's nlohmann-json3-dev). Its
// parser takes RFC 8259 JSON only, in well-formed UTF-8 and with every \u escape of a surrogate
// part of a proper pair, which is what the strictest readers demand. Tests that look at the values
// include <nlohmann/json.hpp> themselves.
#ifndef ORVANE_TESTING_JSON_READER_H
#define ORVANE_TESTING_JSON_READER_H

#include <string>
#include <string_view>

namespace testing_support {

// Empty when the text is one JSON value (with optional white space around it); otherwise the
// reader's words for what is wrong and where.
std::string JsonError(std::string_view text);

}  // namespace testing_support

#endif
