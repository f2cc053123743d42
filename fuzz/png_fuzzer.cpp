// libFuzzer entry point: the picture decoder on any bytes.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::decodePicture(data, size);
    return 0;
}
