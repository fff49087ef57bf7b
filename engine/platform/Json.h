#pragma once
// JSON reading over nlohmann-json without exceptions escaping, plus lenient field readers
// for server replies (numbers that may arrive as numbers or as decimal text).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tg {

using Json = nlohmann::json;

// The parsed document, or nullopt with a short reason in *error.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);

namespace json {

// The member `key` of an object, or null when `value` is no object or lacks it.
const Json* member(const Json& value, std::string_view key);
// A string member, or `fallback` when missing or not a string.
std::string textOr(const Json& object, std::string_view key, const std::string& fallback = "");
// An integer from a JSON integer, an integral finite float in range, or a text of decimal
// digits (optional sign, surrounding spaces allowed); nullopt otherwise.
std::optional<int64_t> integerOf(const Json& value);
std::optional<int64_t> integerMember(const Json& object, std::string_view key);
// Serialises without throwing (invalid UTF-8 in strings is replaced).
std::string dump(const Json& value, int indent = -1);

}  // namespace json
}  // namespace tg
