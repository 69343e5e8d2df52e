// The JSON reader every save and configuration goes through: whatever it reads it must write, and what it
// writes it must read back.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Json.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = engine::json::parse({reinterpret_cast<const char*>(data), size});
    if (!parsed) return 0;
    if (parsed.value->is_object()) {
        float f = 0;
        int i = 0;
        std::string s;
        bool b = false;
        for (const auto& item : parsed.value->items()) {
            const std::string& key = item.key();
            engine::json::read(*parsed.value, key, f);
            engine::json::read(*parsed.value, key, i);
            engine::json::read(*parsed.value, key, s);
            engine::json::read(*parsed.value, key, b);
        }
    }
    for (bool pretty : {false, true}) {
        const std::string text = engine::json::write(*parsed.value, pretty);
        if (auto again = engine::json::parse(text); !again) {
            std::fprintf(stderr, "fuzz_json: written text does not read back: %s\n", again.error.c_str());
            std::abort();
        }
    }
    return 0;
}
