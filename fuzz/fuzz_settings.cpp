// The settings store load, as the game's start does it: the file's bytes as "settings.json", read by a new
// store, then written out again and read back (what a store loads it must be able to save and reload).
#include <cstdio>
#include <cstdlib>

#include "engine/platform/SettingsStore.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = engine::SettingsStore::fileIn(fuzz::ScratchFolder::path());
    fuzz::ScratchFolder::write(file, data, size);
    engine::SettingsStore store(file);
    (void)store.getInt("language");
    (void)store.getFloat("volume");
    (void)store.getString("culture");
    if (auto saved = store.save(); !saved) {
        std::fprintf(stderr, "fuzz_settings: a loaded store did not save: %s\n", saved.error().c_str());
        std::abort();
    }
    engine::SettingsStore again(file);
    (void)again.getString("culture");
    return 0;
}
