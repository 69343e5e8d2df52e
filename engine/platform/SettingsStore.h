#pragma once
// The settings store: integer, float and string values by key, kept in one JSON file of the data folder.
// Changes stay in memory until save(), which writes the whole store atomically. A key holds one type at a
// time: setting it with another type replaces the value, and a getter of another type gives its default.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/platform/Json.h"

namespace engine {

class SettingsStore : public Service {
public:
    static constexpr const char* fileName = "settings.json";

    // Reads `file` if it exists. A damaged file is logged and the store starts empty.
    explicit SettingsStore(std::filesystem::path file);
    static std::filesystem::path fileIn(const std::filesystem::path& dataFolder) { return dataFolder / fileName; }

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    // Writes the store out; the reason when the file could not be written.
    Result<void> save();

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    void load();
    static std::optional<Value> valueOf(const Json& stored);

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
