/*
 * Keeps scheduled notifications in one JSON file, which is the only state: no list is held in
 * memory between calls. Scheduling reads the whole file, appends an entry and writes everything
 * back, while clearing deletes the file. Nothing here delivers a notification. Two writers at once
 * could lose an entry, as the read and the write are separate steps.
 */
#include "host/desktop/bridge/NotificationStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;
using nlohmann::json;

std::string NotificationStore::pathIn(const std::string& dataDir) {
    return (fs::path(dataDir) / "notifications.json").string();
}

bool NotificationStore::schedule(const std::string& text, int delaySeconds, bool flag, int64_t nowUnixTime) {
    std::vector<ScheduledNotification> all = list();
    int nextId = 1;
    // One above the highest id in use: ids 1 and 4 give 5. After clear() the numbering starts at 1
    // again.
    for (const auto& n : all) nextId = std::max(nextId, n.id + 1);
    // A negative delay counts as due now.
    const int delay = std::max(delaySeconds, 0);
    all.push_back({nextId, flag ? "flagged" : "once", text, nowUnixTime + delay, delay});
    return write(all);
}

bool NotificationStore::clear() {
    std::error_code ec;
    // Removing a file that does not exist sets no error, so clearing an empty store succeeds.
    fs::remove(path_, ec);
    if (ec) {
        tg::log::error("bridge: cannot remove %s: %s", path_.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

std::vector<ScheduledNotification> NotificationStore::list(std::string* error) const {
    std::vector<ScheduledNotification> all;
    // Only a regular file of sane size: a folder, a FIFO or a device is an error, not a hang.
    tg::FileRead read = tg::readRegularFile(path_, kMaxFileBytes);
    // No file yet is the normal empty state, so neither the log nor the error text is touched.
    if (read.status == tg::FileRead::Status::Missing) return all;
    if (!read) {
        tg::log::error("bridge: ignoring the notifications file: %s", read.error.c_str());
        if (error) *error = read.error;
        return {};
    }
    try {
        const json doc = json::parse(read.text);
        for (const json& item : doc.at("notifications")) {
            // The first four fields are required and throw when absent or of the wrong type; one
            // bad entry drops the whole list. A missing delay reads as -1, which schedule() never
            // writes.
            all.push_back({item.at("id").get<int>(), item.at("kind").get<std::string>(),
                           item.at("text").get<std::string>(), item.at("due").get<int64_t>(),
                           item.value("delay", int64_t(-1))});
        }
    } catch (const json::exception& e) {
        tg::log::error("bridge: ignoring unreadable notifications file %s: %s", path_.c_str(), e.what());
        if (error) *error = "\"" + path_ + "\" is not a notification list: " + e.what();
        return {};
    }
    // Stable, so notifications due at the same second keep their order in the file.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.dueUnixTime < b.dueUnixTime; });
    return all;
}

bool NotificationStore::write(const std::vector<ScheduledNotification>& all) const {
    json items = json::array();
    for (const auto& n : all)
        items.push_back(
            {{"id", n.id}, {"kind", n.kind}, {"text", n.text}, {"due", n.dueUnixTime}, {"delay", n.delaySeconds}});
    const json doc = {{"notifications", items}};
    // Written beside the file and renamed over it, so a crash never leaves half a file.
    std::error_code ec;
    // A failure here is not checked, since opening the temporary file then fails and is reported
    // below.
    fs::create_directories(fs::path(path_).parent_path(), ec);
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        // Bytes that are not valid UTF-8 are replaced; the default handler would throw.
        out << doc.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
        // Flushing brings out write errors still hidden in the buffer, and also catches a failed
        // open. The stream closes at the end of this block, before the rename.
        if (!out.flush()) {
            tg::log::error("bridge: cannot write %s", temp.c_str());
            return false;
        }
    }
    fs::rename(temp, path_, ec);
    if (ec) {
        tg::log::error("bridge: cannot replace %s: %s", path_.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}
