#include "host/desktop/app/Program.h"

#include <ctime>
#include <iostream>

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

std::string utcText(int64_t unixTime) {
    std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return text;
}

int listNotifications(const Options& o) {
#ifdef TG_HAVE_DESKTOP_BRIDGE
    NotificationStore store(NotificationStore::pathIn(dataDirOf(o)));
    std::string error;
    auto all = store.list(&error);
    if (!error.empty()) {
        std::cerr << "terraguard: cannot list the notifications: " << error << "\n";
        return 1;
    }
    if (all.empty()) std::cout << "No notifications are scheduled.\n";
    for (const ScheduledNotification& n : all)
        std::cout << utcText(n.dueUnixTime) << "  " << n.kind << "  " << n.text << "\n";
    return 0;
#else
    (void)o;
    (void)utcText;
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
