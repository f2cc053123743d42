// libFuzzer entry point: the particle file loader on any text, then the system it gives.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::ParticleBench bench(QUILLOPA_ASSET_DIR);
    bench.run(data, size);
    return 0;
}
