/*
 * Reads the argument list in one pass from left to right and fills a GameOptions. Each argument is
 * offered to DataFolder::readArgument first and compared with the option names only when that
 * takes nothing. The loop stops at the first error, so `error` holds one message and options after
 * it are not read. The two screenshot checks run last, since they depend on options that may come
 * in any order.
 */
#include "apps/game/GameOptions.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/platform/DataFolder.h"

namespace {
// The whole string must be a number: strtod leaves `end` at the first character it can't read, so
// "1.5" passes and "12abc" stops at 'a' and fails. Zero is accepted; "inf" and "nan" are not.
bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out) && out >= 0;
}
}  // namespace

GameOptions GameOptions::parse(const std::vector<std::string>& args) {
    GameOptions o;
    const std::vector<std::string_view> views(args.begin(), args.end());
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto folder = engine::DataFolder::readArgument(views, i); folder.taken) {
            if (folder.error.empty()) o.dataDir = folder.folder;
            o.error = folder.error;
            // The loop's own ++i steps over one argument, so only the extra ones are added here:
            // two taken at i = 3 give 4, then 5.
            i += folder.taken - 1;
            if (!o.error.empty()) break;
            continue;
        }
        // Moves i on to the value, so the loop doesn't read it as an option next. Whatever follows
        // is taken, even if it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            double d = 0;
            if (value(v) && !parseNumber(v, d)) o.error = "--seconds needs a number of seconds";
            o.seconds = d;
        } else if (a == "--screenshot") {
            if (value(v)) o.screenshot = v;
        } else if (a == "--test-scene") {
            if (value(v)) o.testScene = v;
        } else if (a == "--size") {
            if (value(v)) {
                auto x = v.find('x');
                // "800x600" splits at index 3 into 800 and 600. Without an 'x' both become 0,
                // which the check below turns into the error.
                o.width = x == std::string::npos ? 0 : std::atoi(v.substr(0, x).c_str());
                o.height = x == std::string::npos ? 0 : std::atoi(v.substr(x + 1).c_str());
                if (o.width <= 0 || o.height <= 0) o.error = "--size needs WIDTHxHEIGHT";
            }
        } else if (a == "--help" || a == "-h") {
            // Not a failure: main recognises this word, prints the usage and returns 0 instead of
            // 2.
            o.error = "help";
        } else {
            o.error = "unknown option " + a;
        }
        if (!o.error.empty()) break;
    }
    // A screenshot is of a given moment; without one the window would save a picture every frame.
    if (o.error.empty() && o.screenshot && !o.seconds) o.error = "--screenshot needs --seconds";
    if (o.error.empty() && o.screenshot && o.headless) o.error = "--screenshot needs a window (not --headless)";
    return o;
}

const char* GameOptions::usage() {
    return "usage: truckgame [--headless] [--seconds N] [--screenshot FILE.png] [--data-dir DIR] [--size WxH] "
           "[--test-scene NAME]";
}
