/*
 * Keeps typed settings in a map and carries them to and from a JSON file. The constructor calls
 * load(), which turns each JSON member into an int, float or string through valueOf(). Getters and
 * setters then work on the map alone until save() writes all of it back. A number's type is not
 * stored separately: it follows from how the number is written, so 3 reads back as an int and 3.0
 * as a float.
 */
#include "engine/platform/SettingsStore.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

void SettingsStore::load() {
    if (!Files::exists(file_)) return;
    auto text = Files::readAllText(file_);
    // A failed read is wrapped as a failed parse, so one branch below reports both.
    auto parsed = text ? json::parse(*text) : json::ParseResult{std::nullopt, text.error()};
    // The order matters: parsed.value holds something to look at only once parsing has succeeded.
    if (!parsed || !parsed.value->is_object()) {
        Log::warning("Settings file ", file_.string(), " is damaged (",
                     parsed ? std::string("not an object") : parsed.error, "); starting with empty settings");
        return;
    }
    for (const auto& [key, v] : parsed.value->items()) {
        // A value that cannot be used costs only its own key; the other settings are still loaded.
        if (auto value = valueOf(v))
            values_[key] = std::move(*value);
        else
            Log::warning("Settings file ", file_.string(), ": ignoring key \"", key, "\" of unknown kind");
    }
}

// A number that does not fit the type it is read as (an int beyond 32 bits, a float beyond the float range)
// is no value, like a damaged one.
std::optional<SettingsStore::Value> SettingsStore::valueOf(const Json& v) {
    // The limits are 64 bits wide so that a stored number is compared before it is narrowed. For
    // example, 3000000000 is above 2147483647, so it falls through to nullopt and load() skips the
    // key.
    constexpr int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // The unsigned test comes first because is_number_integer() is true for unsigned numbers too.
    // Read as int64_t, 18446744073709551615 would become -1 and pass the range check.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() <= uint64_t(high)) return int(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        if (v.get<int64_t>() >= low && v.get<int64_t>() <= high) return int(v.get<int64_t>());
    } else if (v.is_number_float()) {
        if (json::fitsFloat(v.get<double>())) return float(v.get<double>());
    } else if (v.is_string()) {
        return v.get<std::string>();
    }
    return std::nullopt;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    // Nothing is converted between types: after setInt("k", 3), getFloat("k", 1.5f) returns 1.5.
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void SettingsStore::setInt(const std::string& key, int value) { values_[key] = value; }
void SettingsStore::setFloat(const std::string& key, float value) { values_[key] = value; }
void SettingsStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }
bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }
void SettingsStore::deleteKey(const std::string& key) { values_.erase(key); }
void SettingsStore::deleteAll() { values_.clear(); }

Result<void> SettingsStore::save() {
    Json out = Json::object();
    for (const auto& [key, value] : values_) {
        // JSON has no form for NaN or infinity, so a float that is not finite is saved as 0.0.
        if (auto* i = std::get_if<int>(&value))
            out[key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            // Written with a decimal point even when whole, so it reads back as a float.
            out[key] = std::isfinite(*f) ? json::number(*f) : Json(0.0);
        else
            out[key] = std::get<std::string>(value);
    }
    // A bare file name has an empty parent path and needs no folder.
    if (!file_.parent_path().empty() && !Files::isFolder(file_.parent_path())) {
        auto created = Files::createFolders(file_.parent_path());
        if (!created) return created;
    }
    return Files::writeAllText(file_, json::write(out, true));
}

}  // namespace engine
