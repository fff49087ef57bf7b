#pragma once
// The device facts and folders the desktop bridge answers with; the desktop host fills it
// from its settings file and command line (--device, --lang).
#include <string>

struct DesktopBridgeConfig {
    std::string packageName;
    std::string packageVersion;
    std::string modelName = "Desktop";
    // The engine's language choice ("ja", "en"); the bridge itself only reports the name.
    std::string languageCode = "en";
    // The language's display name, as getApplicationLanguage reports it.
    std::string languageName = "English";
    bool isTablet = false;
    // The writable data folder: the scheduled notifications are kept here.
    std::string dataDir;
    // Where shares are written; empty means dataDir + "/shares".
    std::string shareDir;
    // Resolves relative share image names (the content folder).
    std::string resourceDir;
    // The program that opens web addresses; run directly, never through a shell.
    std::string urlOpener = "xdg-open";
    // False: an address the game opens is logged and the opener is not started.
    bool opensUrls = true;
};
