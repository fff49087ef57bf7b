/*
 * Keeps the scheduled notifications in one JSON file and holds nothing in memory but its path.
 * Scheduling reads the whole list, appends an entry and writes everything back; clearing deletes
 * the file. Reading checks each entry before it is converted, and one bad entry rejects the whole
 * list. Nothing here locks the file, so the read and the write of one scheduling are separate
 * steps.
 */
#include "host/desktop/bridge/NotificationStore.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What is wrong with the file's text, in words a player can act on; "" when it reads.
std::string parseList(const std::string& text, std::vector<ScheduledNotification>& all) {
    // The `false` turns exceptions off: broken text gives a discarded value, tested on the next
    // line.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "it is not valid JSON";
    // On a const object, operator[] with an absent key is undefined, so contains() has to come
    // first.
    const json* items = doc.is_object() && doc.contains("notifications") ? &doc["notifications"] : nullptr;
    if (!items || !items->is_array()) return "it has no \"notifications\" list";
    for (size_t i = 0; i < items->size(); ++i) {
        const json& item = (*items)[i];
        const std::string which = "notification " + std::to_string(i + 1);
        // Accepts signed and unsigned integers but not 3.0, which the parser holds as a float.
        auto isWhole = [&](const char* name) { return item.contains(name) && item[name].is_number_integer(); };
        auto isText = [&](const char* name) { return item.contains(name) && item[name].is_string(); };
        if (!item.is_object()) return which + " is not an object";
        if (!isWhole("id") || !isWhole("due")) return which + " needs whole numbers \"id\" and \"due\"";
        if (!isText("kind") || !isText("text")) return which + " needs texts \"kind\" and \"text\"";
        if (item.contains("delay") && !isWhole("delay")) return which + "'s \"delay\" is not a whole number";
        const json& id = item["id"];
        // The parser stores non-negative numbers as unsigned, so each sign is compared in its own
        // type. An id of 3000000000 is above 2147483647 and is refused here; get<int>() would
        // silently change it.
        if ((id.is_number_unsigned() && id.get<uint64_t>() > uint64_t(INT32_MAX)) ||
            (!id.is_number_unsigned() && (id.get<int64_t>() < INT32_MIN || id.get<int64_t>() > INT32_MAX)))
            return which + "'s \"id\" is out of range";
        // Only the unsigned form can exceed int64: 18446744073709551615 would otherwise turn into
        // -1.
        for (const char* name : {"due", "delay"})
            if (item.contains(name) && item[name].is_number_unsigned() && item[name].get<uint64_t>() > uint64_t(INT64_MAX))
                return which + "'s \"" + name + "\" is out of range";
        // Entries before a bad one are already in `all` when an error is returned, so the caller
        // must discard the list.
        all.push_back({id.get<int>(), item["kind"].get<std::string>(), item["text"].get<std::string>(),
                       item["due"].get<int64_t>(), item.value("delay", int64_t(-1))});
    }
    return "";
}

}  // namespace

std::string NotificationStore::pathIn(const std::string& dataDir) {
    return (fs::path(dataDir) / "notifications.json").string();
}

bool NotificationStore::schedule(const std::string& text, int delaySeconds, bool flag, int64_t nowUnixTime) {
    std::vector<ScheduledNotification> all = list();
    int nextId = 1;
    // One above the highest id in the file: ids 1 and 4 give 5, and an empty list gives 1.
    for (const auto& n : all) nextId = std::max(nextId, n.id + 1);
    // At time 1000 a delay of 30 is due at 1030; a delay of -5 is stored as 0 and due at 1000.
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
    // `error` is left untouched, which lets a caller tell a missing file from an unreadable one.
    if (read.status == tg::FileRead::Status::Missing) return all;
    if (!read) {
        tg::log::error("bridge: ignoring the notifications file: %s", read.error.c_str());
        if (error) *error = read.error;
        return {};
    }
    if (std::string why = parseList(read.text, all); !why.empty()) {
        tg::log::error("bridge: ignoring unreadable notifications file %s: %s", path_.c_str(), why.c_str());
        if (error) *error = "\"" + path_ + "\" is not a notification list: " + why;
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
    // A failure here is not checked, as opening the temporary file below then fails and is
    // reported.
    fs::create_directories(fs::path(path_).parent_path(), ec);
    const std::string temp = path_ + ".tmp";
    fs::remove(temp, ec);  // a left-over (or a link placed there) is never written through
    bool written = false;
    {
        std::ofstream out(temp, std::ios::trunc);
        // Text that is not valid UTF-8 would make dump() throw; `replace` writes a substitute
        // character instead.
        out << doc.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
        // Buffered data may fail only when flushed or closed, so both are checked before the old
        // file is replaced.
        written = static_cast<bool>(out.flush());
        out.close();
        written = written && !out.fail();
    }
    if (!written) {
        const int cause = errno;
        tg::log::error("bridge: cannot write %s: %s; the notifications are as they were", temp.c_str(),
                       std::strerror(cause));
        fs::remove(temp, ec);  // a full disk leaves no half-written file behind
        return false;
    }
    fs::rename(temp, path_, ec);
    if (ec) {
        tg::log::error("bridge: cannot replace %s: %s", path_.c_str(), ec.message().c_str());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}
