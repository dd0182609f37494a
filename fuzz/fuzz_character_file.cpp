// Character files: any bytes give a figure or a rejected load, never a crash,
// a hang or unbounded memory.
#include "agent/character_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto figure =
        velmor::agent::ReadCharacterFile(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    velmor::fuzz::Require(figure.has_value() || !error.empty());
    return 0;
}
