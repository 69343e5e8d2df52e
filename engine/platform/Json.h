#pragma once
// JSON of plain records: members kept in the order they were written (and found through an index, so an object
// of n members reads in time linear in n), floats written so they read back to the same single-precision value,
// and reading that never throws out of the game.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonObjectMap.h"

namespace engine {

using Json = nlohmann::basic_json<JsonObjectMap>;

namespace json {

// Compact ("{"a":1}") or pretty-printed with four spaces. Invalid UTF-8 in strings and keys is replaced as
// Utf8::sanitize does.
std::string write(const Json& value, bool pretty = false);

struct ParseResult {
    std::optional<Json> value;
    std::string error;  // empty when parsed
    explicit operator bool() const { return value.has_value(); }
};
ParseResult parse(std::string_view text);

// A JSON number holding the shortest decimal that reads back as exactly `value` ("0.1", not
// "0.10000000149011612"). A non-finite float becomes null, as JSON has no such number.
Json number(float value);
// Whether `value` is finite and rounds to a finite float.
bool fitsFloat(double value);

// Reads member `key` into `field` if it is present and of a fitting type; otherwise leaves `field` alone.
// Returns whether it was read. This is how a record read from text keeps the members the text lacks.
bool read(const Json& object, std::string_view key, float& field);
bool read(const Json& object, std::string_view key, double& field);
bool read(const Json& object, std::string_view key, int& field);
bool read(const Json& object, std::string_view key, bool& field);
bool read(const Json& object, std::string_view key, std::string& field);

}  // namespace json
}  // namespace engine
