#pragma once

// Reading the JSON replies of the API services with nlohmann-json. A member of the wrong kind
// reads as missing: the services leave out what they do not know, and a reply of an unexpected
// shape yields fewer fields, never a failure.

#include "platform/Errors.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

/// The parsed reply; throws NetworkError(Failed) for a body that is not a JSON object.
inline nlohmann::json ParseJsonReply(std::string_view body, std::string_view service)
{
    nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object())
        throw NetworkError(NetworkError::Cause::Failed, "the reply is not the JSON " + std::string(service) + " sends");
    return reply;
}

/// The member, or null when the value is not an object or has no such member.
inline const nlohmann::json* MemberOf(const nlohmann::json& value, std::string_view name)
{
    if (!value.is_object()) return nullptr;
    const auto found = value.find(name);
    return found == value.end() ? nullptr : &*found;
}

/// The member's text: a string as it is, a number written out; "" otherwise.
inline std::string TextOf(const nlohmann::json& value, std::string_view name)
{
    const nlohmann::json* member = MemberOf(value, name);
    if (!member) return {};
    if (member->is_string()) return member->get<std::string>();
    if (member->is_number_integer()) return std::to_string(member->get<long long>());
    return {};
}

/// The member as a whole number, also when it is written as a string ("2019").
inline std::optional<long long> NumberOf(const nlohmann::json& value, std::string_view name)
{
    const nlohmann::json* member = MemberOf(value, name);
    if (!member) return {};
    if (member->is_number_integer()) return member->get<long long>();
    if (!member->is_string()) return {};
    const std::string& text = member->get_ref<const std::string&>();
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return {};
    return std::stoll(text);
}

/// The member's elements when it is an array, else an empty array.
inline const nlohmann::json& ArrayOf(const nlohmann::json& value, std::string_view name)
{
    static const nlohmann::json kEmpty = nlohmann::json::array();
    const nlohmann::json* member = MemberOf(value, name);
    return member && member->is_array() ? *member : kEmpty;
}

/// A year as services give it, or nothing for a number that cannot be one.
inline std::optional<int> YearOf(std::optional<long long> number)
{
    if (!number || *number < 1 || *number > 9999) return {};
    return static_cast<int>(*number);
}
