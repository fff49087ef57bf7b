#include "host/desktop/save/SaveTool.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"

namespace {

using tg::Store;
using tg::StoreType;
using tg::StoreValue;

// Parses a value given on the command line as `type`; nullopt when it does not fit.
std::optional<StoreValue> parseValue(StoreType type, const std::string& text) {
    switch (type) {
        case StoreType::Int: {
            int32_t v{};
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
            return StoreValue(v);
        }
        case StoreType::Bool:
            if (text == "true" || text == "1") return StoreValue(true);
            if (text == "false" || text == "0") return StoreValue(false);
            return std::nullopt;
        case StoreType::Float: {
            float v{};
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || p != text.data() + text.size() || text.empty() || !std::isfinite(v))
                return std::nullopt;
            return StoreValue(v);
        }
        case StoreType::Text: return StoreValue(text);
        case StoreType::None: break;
    }
    return std::nullopt;
}

bool openStore(Store& store, const std::string& dataDir, std::ostream& err) {
    if (store.open(dataDir)) return true;
    err << "save: cannot open the store in \"" << dataDir << "\"\n";
    return false;
}

int usageError(std::ostream& err, const std::string& why) {
    if (!why.empty()) err << "save: " << why << "\n";
    err << saveToolUsage();
    return 2;
}

int list(Store& store, std::ostream& out) {
    for (const std::string& key : store.keys())
        out << key << '\t' << tg::storeTypeName(store.typeOf(key)) << '\t' << store.getStringForKey(key) << '\n';
    return 0;
}

int get(Store& store, const std::string& key, std::ostream& out, std::ostream& err) {
    if (!store.hasKey(key)) {
        err << "save: no value stored under \"" << key << "\"\n";
        return 1;
    }
    out << store.getStringForKey(key) << '\n';
    return 0;
}

int exportTo(Store& store, const std::string& file, std::ostream& err) {
    if (!tg::FileUtils::getInstance().writeStringToFile(store.exportJson(), file)) {
        err << "save: cannot write \"" << file << "\"\n";
        return 2;
    }
    return 0;
}

// The file is read and checked before the store is opened, so a refused file touches
// nothing: no store file is created, and a damaged one is not moved aside.
std::optional<std::string> readImport(const std::string& file, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "save: cannot read \"" << file << "\"\n";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!Store::checkExport(text.str(), error)) {
        err << "save: \"" << file << "\" refused, nothing changed: " << error << "\n";
        return std::nullopt;
    }
    return text.str();
}

int importFrom(Store& store, const std::string& file, const std::string& text, std::ostream& err) {
    std::string error;
    if (!store.importJson(text, error)) {
        err << "save: \"" << file << "\" refused, nothing changed: " << error << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

std::string saveToolUsage() {
    return "usage: terraguard save <command> [--data-dir DIR]\n"
           "  list                                   every key, its type and value\n"
           "  get KEY                                the value alone\n"
           "  set KEY VALUE [--type int|bool|float|text]   (default type: text)\n"
           "  export FILE                            the whole store as typed JSON\n"
           "  import FILE                            replace the whole store from such a file\n";
}

int runSaveTool(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                std::ostream& err) {
    if (args.empty()) return usageError(err, "");
    const std::string& command = args[0];
    auto expect = [&](size_t count) { return args.size() == count; };

    if (command == "set") {
        // The --type option may sit anywhere after the command.
        std::vector<std::string> words;
        StoreType type = StoreType::Text;
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--type") {
                auto t = i + 1 < args.size() ? tg::storeTypeFromName(args[i + 1]) : std::nullopt;
                if (!t) return usageError(err, "--type needs one of int, bool, float, text");
                type = *t;
                ++i;
            } else {
                words.push_back(args[i]);
            }
        }
        if (words.size() != 2) return usageError(err, "set needs KEY and VALUE");
        auto value = parseValue(type, words[1]);
        if (!value) {
            err << "save: \"" << words[1] << "\" is not a valid " << tg::storeTypeName(type) << " value\n";
            return 2;
        }
        Store store;
        if (!openStore(store, dataDir, err)) return 2;
        if (!store.setValue(words[0], *value)) {
            err << "save: cannot write \"" << words[0] << "\"\n";
            return 2;
        }
        return 0;
    }

    struct Command {
        const char* name;
        size_t words;  // including the command itself
    };
    static constexpr Command kCommands[] = {{"list", 1}, {"get", 2}, {"export", 2}, {"import", 2}};
    const Command* found = nullptr;
    for (const Command& c : kCommands)
        if (command == c.name) found = &c;
    if (!found) return usageError(err, "unknown command \"" + command + "\"");
    if (!expect(found->words)) return usageError(err, "wrong number of arguments for " + command);

    std::optional<std::string> importText;
    if (command == "import" && !(importText = readImport(args[1], err))) return 2;

    Store store;
    // Reading a folder that holds no store yet shows an empty one and creates nothing.
    bool readOnly = command != "import";
    std::error_code ec;
    bool present = std::filesystem::exists(std::filesystem::path(dataDir) / "store.db", ec);
    if ((!readOnly || present) && !openStore(store, dataDir, err)) return 2;
    if (command == "list") return list(store, out);
    if (command == "get") return get(store, args[1], out, err);
    if (command == "export") return exportTo(store, args[1], err);
    return importFrom(store, args[1], *importText, err);
}
