// Audio decoding as a mod's sounds and the music player's files go through it, with the game's limits.
#include "engine/audio/AudioDecoder.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)engine::detectAudioFormat({data, size});
    (void)engine::decodeAudio({data, size}, "fuzz");
    return 0;
}
