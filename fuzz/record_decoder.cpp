// Feeds arbitrary bytes to the record file decoder and to the JSON reader behind it: neither may
// crash, hang or leak, whatever a damaged or hostile save file holds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/storage/record/RecordCodec.h"

namespace {

constexpr std::string_view kPassPhrase = "fuzzing pass phrase";

void ParseJson(std::string_view text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!document.is_discarded()) {
        (void)document.dump();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static const engine::storage::RecordCodec codec;

    const engine::storage::DecodeResult decoded = codec.Decode(input, kPassPhrase);
    if (decoded.Ok()) {
        ParseJson(decoded.plainText);
    }
    ParseJson(input);
    return 0;
}
