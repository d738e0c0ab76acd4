/*
 * Turns the parser's verdict into text: `accept` decides, and refused text is parsed again to
 * obtain the exception's message.
 */
#include "testing/json_reader.h"

#include <nlohmann/json.hpp>

namespace testing_support {

std::string JsonError(std::string_view text) {
  if (nlohmann::json::accept(text)) return std::string();
  try {
    const nlohmann::json value = nlohmann::json::parse(text);
    return "refused at first, then read as " + value.dump();
  } catch (const nlohmann::json::parse_error& error) {
    return error.what();
  }
}

}  // namespace testing_support
