// Writes the shipped catalogue resources: make_catalogue <folder> writes maison.json, vehicules.json and
// noms.json there.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "PackMaker.hpp"

int main(int argc, char** argv) {
    using namespace tavrelo;
    // Exit codes: 2 for wrong usage, 1 for a failure, 0 for success.
    if (argc != 2) {
        std::cerr << "usage: make_catalogue <folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        const CatalogPack house = catalogue::housePack();
        const CatalogPack vehicles = catalogue::vehiclesPack();
        // Throws on a missing or doubled translation. The texts are also made before the first
        // file is opened, so a failure up to there leaves the folder untouched.
        const auto translations = catalogue::translationTable({house, vehicles});
        const std::pair<const char*, std::string> files[] = {
            {"maison.json", catalogue::packText(house)},
            {"vehicules.json", catalogue::packText(vehicles)},
            {"noms.json", catalogue::translationsText(translations)}};
        for (const auto& [name, text] : files) {
            // Binary mode keeps line ends the same on each platform. The folder is not created: if
            // it is missing, the stream fails to open and the check below throws.
            std::ofstream out(folder / name, std::ios::binary);
            out << text;
            if (!out) throw std::runtime_error(std::string("cannot write ") + name);
        }
    } catch (const std::exception& error) {
        std::cerr << "make_catalogue: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
