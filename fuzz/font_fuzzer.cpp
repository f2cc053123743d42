// libFuzzer entry point: the desktop's font loader (FreeType) on any bytes.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::openFont(data, size, engine::openFontFace);
    return 0;
}
