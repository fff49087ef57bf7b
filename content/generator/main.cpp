// content: generates the resource folder "hd" from the manifest, or renders contact sheets of it.
//   tg_content OUT_DIR [--only PREFIX] [--threads N]
//   tg_content --contact-sheet SHEET_DIR HD_DIR
//   tg_content --screens SHEET_FILE DIR...
#include "Generate.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace tg::content;
    if (argc >= 4 && std::string(argv[1]) == "--contact-sheet") return renderContactSheets(argv[3], argv[2]) == 0 ? 0 : 1;
    if (argc >= 4 && std::string(argv[1]) == "--screens")
        return renderScreenSheet(argv[2], std::vector<std::string>(argv + 3, argv + argc)) == 0 ? 0 : 1;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [--only PREFIX] [--threads N]\n       %s --contact-sheet SHEET_DIR HD_DIR\n       %s --screens SHEET_FILE DIR...\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    GenerateOptions options;
    options.outDir = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--only") options.only = argv[i + 1];
        else if (flag == "--threads") options.threads = std::atoi(argv[i + 1]);
    }
    const auto start = std::chrono::steady_clock::now();
    const int failures = generateAll(options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("content: generated %s in %.1f s%s\n", options.outDir.c_str(), seconds,
                failures ? " (with failures)" : "");
    return failures == 0 ? 0 : 1;
}
