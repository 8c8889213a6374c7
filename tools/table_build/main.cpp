// farm_table_build SOURCE.json OUTPUT: encodes one readable table source into its binary table file.
// The output's file name must be the table's type name, since that is how the game finds it.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "data/tables/AnyTable.h"
#include "data/tables/TableCodecError.h"
#include "data/tables/TableJson.h"

namespace {

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("can not open " + path.string());
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Written beside the target and renamed over it, so a failed build never leaves half a table behind.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::filesystem::remove(temporary);
            throw std::runtime_error("can not write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: farm_table_build SOURCE.json OUTPUT\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path output = argv[2];
    try {
        AnyTable table = AnyTableFromJson(ParseTableJson(ReadText(source)));
        std::string_view type = TableTypeName(TypeOf(table));
        if (output.filename() != type) {
            throw std::runtime_error("the " + std::string(type) + " table must be written to a file named " +
                                     std::string(type) + ", not " + output.filename().string());
        }
        WriteFile(output, EncodeAnyTable(table));
    } catch (const std::exception& failure) {
        std::cerr << source.string() << ": " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
