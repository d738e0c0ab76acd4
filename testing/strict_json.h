// A strict JSON checker for tests of what we write as JSON: RFC 8259's grammar, the whole text
// well-formed UTF-8, and every \u escape of a surrogate part of a proper pair, which is what the
// strictest readers demand. It decodes nothing; it only says where a document goes wrong.
#ifndef ORVANE_TESTING_STRICT_JSON_H
#define ORVANE_TESTING_STRICT_JSON_H

#include <string>
#include <string_view>

namespace testing_support {

// Empty when the text is one strict JSON value (with optional white space around it); otherwise
// what is wrong and at which byte offset.
std::string StrictJsonError(std::string_view text);

}  // namespace testing_support

#endif
