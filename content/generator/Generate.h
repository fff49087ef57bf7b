#pragma once
// Produces every manifest file under an output folder, in parallel, always the same bytes.

#include <string>
#include <vector>

namespace tg::content {

struct GenerateOptions {
    std::string outDir;
    std::string only;  // when set, only paths starting with this prefix
    int threads = 0;   // 0: one per hardware thread
};

// Returns the number of files that failed.
int generateAll(const GenerateOptions& options);

// One PNG per folder with every picture labelled, written to sheetDir; reads pictures from hdDir.
int renderContactSheets(const std::string& hdDir, const std::string& sheetDir);
// One overview picture of the game's own screenshots: a row per folder of PNGs (e.g. one per
// language). Returns the number of pictures that could not be read.
int renderScreenSheet(const std::string& sheetFile, const std::vector<std::string>& dirs);

}  // namespace tg::content
