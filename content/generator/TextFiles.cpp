#include "TextFiles.h"

#include <fstream>

namespace tg::content {
namespace {

// Table lines are `"KEY" = "value";`. A line holding a comment marker is skipped by the reader,
// so no value may contain two slashes: the store link is written without its scheme.
const char* kEnglish =
    "/* Terraguard texts, English */\n"
    "\"NOTICE_TEXT\" = \"Notice\";\n"
    "\"CANCEL_TEXT\" = \"Cancel\";\n"
    "\"INSTALL_TEXT\" = \"Install\";\n"
    "\"APP_NAME\" = \"Terraguard\";\n"
    "\"SHARE_DESC\" = \"soldiers fell to bring down the monster! Join the defence force in Terraguard.\";\n"
    "\"SHARE_URL_AND\" = \"play.google.com/store/apps/details?id=com.quillmoor.terraguard\";\n";

const char* kJapanese =
    "/* Terraguard texts, Japanese */\n"
    "\"NOTICE_TEXT\" = \"お知らせ\";\n"
    "\"CANCEL_TEXT\" = \"キャンセル\";\n"
    "\"INSTALL_TEXT\" = \"インストール\";\n"
    "\"APP_NAME\" = \"テラガード\";\n"
    "\"SHARE_DESC\" = \"人の兵士の犠牲でモンスターを撃破！ テラガードで地球を守ろう。\";\n"
    "\"SHARE_URL_AND\" = \"play.google.com/store/apps/details?id=com.quillmoor.terraguard\";\n";

}  // namespace

bool copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    if (!in || !out) return false;
    out << in.rdbuf();
    return static_cast<bool>(out);
}

bool writeTextFile(const Entry& e, const std::string& outPath) {
    switch (e.art) {
        case Art::FontCopy:
        case Art::LicenceCopy: return copyFile(e.text, outPath);
        case Art::LanguageTable: {
            std::ofstream out(outPath, std::ios::binary);
            out << (e.lang == Lang::Ja ? kJapanese : kEnglish);
            return static_cast<bool>(out);
        }
        default: return false;
    }
}

}  // namespace tg::content
