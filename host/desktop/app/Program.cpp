#include "host/desktop/app/Program.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include "engine/platform/Clock.h"
#include "host/desktop/app/ContentFolder.h"
#include "host/desktop/app/PlaySession.h"
#include "host/desktop/cli/CommandLine.h"
#include "host/desktop/settings/UserFolders.h"

#ifdef TG_HAVE_SAVE_TOOL
#include "host/desktop/save/SaveTool.h"
#endif
#ifdef TG_HAVE_DESKTOP_BRIDGE
#include "host/desktop/bridge/NotificationStore.h"
#endif

namespace tg::desktop {
namespace {

std::string dataDirOf(const Options& o) { return o.dataDir.empty() ? defaultDataDir() : o.dataDir; }

int runSave(const Options& o) {
#ifdef TG_HAVE_SAVE_TOOL
    return runSaveTool(o.saveArgs, dataDirOf(o), std::cout, std::cerr);
#else
    (void)o;
    std::cerr << "terraguard: this build has no save tool\n";
    return 1;
#endif
}

// One line per notice in the order they will appear: the seconds after leaving, a tab and
// the text (tabs and line breaks in it become spaces), so a script can cut the columns.
// A notice from a file written before delays were kept shows the seconds still to wait.
int listNotifications(const Options& o) {
#ifdef TG_HAVE_DESKTOP_BRIDGE
    NotificationStore store(NotificationStore::pathIn(dataDirOf(o)));
    std::string error;
    auto all = store.list(&error);
    if (!error.empty()) {
        std::cerr << "terraguard: cannot list the notifications: " << error << "\n";
        return 1;
    }
    if (all.empty()) std::cerr << "No notifications are scheduled.\n";
    for (const ScheduledNotification& n : all) {
        const int64_t delay =
            n.delaySeconds >= 0 ? n.delaySeconds : std::max<int64_t>(n.dueUnixTime - tg::clock::now(), 0);
        std::string text = n.text;
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        std::cout << delay << '\t' << text << "\n";
    }
    return 0;
#else
    (void)o;
    std::cerr << "terraguard: this build has no desktop bridge, so no notifications\n";
    return 1;
#endif
}

}  // namespace

int runProgram(const std::string& programPath, const std::vector<std::string>& args) {
    ParseResult parsed = parseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "terraguard: " << parsed.error << "\n\n" << usageText();
        return 2;
    }
    const Options& o = *parsed.options;
    switch (o.command) {
        case Command::Help: std::cout << usageText(); return 0;
        case Command::Version: std::cout << versionText(); return 0;
        case Command::Save: return runSave(o);
        case Command::Notifications: return listNotifications(o);
        case Command::Play: break;
    }
    return runPlaySession(o, programFolder(programPath));
}

}  // namespace tg::desktop
