// libFuzzer entry point: the page's font loader (stb_truetype) on any bytes.
#include "fuzz/targets.h"
#include "web/decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::openFont(data, size, web::openFontFace);
    return 0;
}
