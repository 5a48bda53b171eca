/*
 * Builds the path of the JSON value being read and the message for the first failure met there.
 * EnterField and EnterIndex lengthen one shared path string, and the Scope they return cuts it
 * back. Expected and NoAsset word their messages and pass them to Fail.
 */
#include "platform/content/FieldReader.h"

#include <typeindex>
#include <utility>

#include <fmt/format.h>

#include "platform/content/Asset.h"
#include "platform/content/AssetLookup.h"

FieldReader::FieldReader(std::string root, const AssetLookup* assets)
    : _path(std::move(root)), _assets(assets) {}

bool FieldReader::Fail(std::string_view what) {
    // Later failures are dropped, so a caller that fails again while unwinding cannot hide the
    // first cause.
    if (_error.empty()) _error = _path.empty() ? std::string(what) : fmt::format("{}: {}", _path, what);
    return false;
}

bool FieldReader::Expected(std::string_view what, const nlohmann::json& got) {
    return Fail(fmt::format("expected {} but got {}", what, Describe(got)));
}

std::string_view FieldReader::TypeName(const std::type_info& type) const {
    return _assets != nullptr ? _assets->TypeName(std::type_index(type)) : std::string_view{};
}

bool FieldReader::NoAsset(std::string_view name, const std::type_info& wanted, const Asset* found) {
    std::string_view wantedName = TypeName(wanted);
    std::string message = fmt::format("no {} named \"{}\"", wantedName.empty() ? "asset" : wantedName, name);
    if (found != nullptr) {
        std::string_view foundName = TypeName(typeid(*found));
        message += fmt::format(" (\"{}\" is a {})", name, foundName.empty() ? "different type" : foundName);
    }
    return Fail(message);
}

FieldReader::Scope FieldReader::EnterField(std::string_view name) {
    // Measured before the dot is added, so the scope removes dot and name together. Nested scopes
    // must end in reverse order.
    std::size_t length = _path.size();
    if (!_path.empty()) _path += '.';
    _path += name;
    return Scope(*this, length);
}

FieldReader::Scope FieldReader::EnterIndex(std::size_t index) {
    std::size_t length = _path.size();
    _path += fmt::format("[{}]", index);
    return Scope(*this, length);
}

std::string FieldReader::Describe(const nlohmann::json& value) {
    constexpr std::size_t maxLength = 60;
    // Invalid UTF-8 is replaced because the default handler would throw in the middle of reporting
    // an error.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > maxLength) {
        text.resize(maxLength);
        text += "...";
    }
    return text;
}
