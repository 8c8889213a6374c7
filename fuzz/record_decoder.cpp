// Feeds arbitrary bytes to the whole read path of a record file, as the game loads its save: the
// decipherer (Base64, salt and IV, Rijndael-256-CBC, padding), the JSON parser and the game's record
// reader. The bytes are also read as plain JSON, as a store with encoding off reads them. Nothing
// may crash, hang or leak; a tree that is read must survive its own round trip.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzPassPhrase.h"
#include "platform/storage/record/RecordCodec.h"
#include "save/records/RecordJson.h"

namespace {

void ReadRecord(std::string_view text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        return;
    }
    std::unique_ptr<ObjPlayer> tree;
    try {
        tree = RecordFromJson(document);
    } catch (const RecordShapeError&) {
        return;  // JSON, but no record: the loader falls back
    }
    const nlohmann::json written = RecordToJson(*tree);
    if (RecordToJson(*RecordFromJson(written)) != written) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // One codec for the run: it keeps the key of each salt, as a store does for its life.
    static const engine::storage::RecordCodec codec;

    const engine::storage::DecodeResult decoded = codec.Decode(input, fuzzing::kRecordPassPhrase);
    if (decoded.Ok()) {
        ReadRecord(decoded.plainText);
    }
    ReadRecord(input);
    return 0;
}
