// The language table format, the process cache and the language choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "game/core/GameLanguage.h"
#include "game/core/LocalizedText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Table = std::map<std::string, std::string>;

// Checks the table parser on strings alone, then lookups that go through real files, and last the
// generated content if it is present. The parser tests need no setup. The lookups depend on state
// shared by the whole process: the loaded table, the language code and the file search settings.
// Tests that touch the first two therefore put them back to an empty cache and English when they
// finish.
TEST(LocalizedTableFormat, LineRules) {
    struct Case {
        const char* line;
        Table expected;
    };
    // In the raw strings \n is a backslash and an n, which the parser turns into a line feed,
    // while \" keeps its backslash. The one-round rule on "v";"; goes like this: the last
    // semicolon is cut, then the outer quotes, and the inner quote and semicolon stay.
    const Case cases[] = {
        {R"("KEY" = "value";)", {{"KEY", "value"}}},
        {R"("KEY"="value";)", {{"KEY", "value"}}},           // the dropped character is the closing quote
        {"KEY=value", {{"KE", "value"}}},                     // the character before "=" always goes
        {"\t \"KEY\" \t= \t\"value\"; \t", {{"KEY", "value"}}},  // blanks and tabs trimmed at both ends
        {R"("TWO" = "line one\nline two";)", {{"TWO", "line one\nline two"}}},
        {R"("N" = "a\nb\nc";)", {{"N", "a\nb\nc"}}},
        {R"("URL" = "http://example.test";)", {}},          // "//" anywhere skips the line
        {R"(/* "A" = "b"; */)", {}},
        {R"("A" = "b"; // note)", {}},
        {R"("A" = "x*/y";)", {}},
        {R"("A" = "x/*y";)", {}},
        {"no equals sign here", {}},
        {"", {}},
        {R"(""KEY"" = ""value"";;)", {{"KEY", "value"}}},      // every leading/trailing quote, every semicolon
        {R"("K" = "v";";)", {{"K", "v\";"}}},                 // semicolons, then quotes: one round only
        {R"("K" = "a=b";)", {{"K", "a=b"}}},                 // only the first "=" splits
        {R"("K" = "";)", {{"K", ""}}},
        {R"(= "orphan";)", {{"", "orphan"}}},
        {"\"CR\" = \"crlf\";\r", {{"CR", "crlf"}}},
        {R"("Q" = "say \"hi\"";)", {{"Q", "say \\\"hi\\"}}},  // inner quotes stay; trailing ones go
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LocalizedTable::parse(c.line), c.expected);
    }
}

TEST(LocalizedTableFormat, WholeFileFirstOccurrenceWins) {
    const std::string text =
        "/* header comment */\n"
        "\"APP_NAME\" = \"Terraguard\";\n"
        "\n"
        "\"APP_NAME\" = \"Second\";\n"
        "// a comment line\n"
        "\"SHARE_DESC\" = \"Fight!\\nJoin us\";\n"
        "\"SHARE_URL_AND\" = \"play.test/store?id=x\";";  // no line feed at the end
    EXPECT_EQ(LocalizedTable::parse(text), (Table{{"APP_NAME", "Terraguard"},
                                                   {"SHARE_DESC", "Fight!\nJoin us"},
                                                   {"SHARE_URL_AND", "play.test/store?id=x"}}));
}

class LocalizedTextLookup : public ::testing::Test {
protected:
    // The cache may still hold a table from an earlier test in the same process, so it is emptied
    // before the new folder is set. The hd folder must exist before write() is called, as opening
    // a file does not create it.
    void SetUp() override {
        LocalizedTable::resetCache();
        GameLanguage::setCode(GameLanguage::kEnglish);
        auto& files = tg::FileUtils::getInstance();
        files.setResourceRoot(dir.path());
        files.setSearchPaths({"hd"});
        files.purgeCachedEntries();
        std::filesystem::create_directories(dir.file("hd"));
    }
    void TearDown() override {
        LocalizedTable::resetCache();
        GameLanguage::setCode(GameLanguage::kEnglish);
        tg::FileUtils::getInstance().purgeCachedEntries();
    }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // cached file entries are dropped.
    void write(const char* name, const std::string& text) {
        std::ofstream(dir.file(std::string("hd/") + name)) << text;
        tg::FileUtils::getInstance().purgeCachedEntries();
    }

    tg::test::LogCapture logs;
    tg::test::TempDir dir;
};

TEST_F(LocalizedTextLookup, AnswersFromTheTableAndGivesUnknownKeysBack) {
    write("Localized_en", "\"NOTICE_TEXT\" = \"Notice\";\n\"CANCEL_TEXT\" = \"Cancel\";\n");
    const char* notice = LocalizedText("NOTICE_TEXT", nullptr);
    EXPECT_STREQ(notice, "Notice");
    EXPECT_STREQ(LocalizedText("CANCEL_TEXT", "comment is ignored"), "Cancel");
    const char* key = "INSTALL_TEXT";
    EXPECT_EQ(LocalizedText(key, nullptr), key);  // the very pointer given

    // Read once: a changed file is not seen again, and handed-out values stay put.
    write("Localized_en", "\"NOTICE_TEXT\" = \"Changed\";\n");
    EXPECT_EQ(LocalizedText("NOTICE_TEXT", nullptr), notice);
    EXPECT_STREQ(notice, "Notice");
}

// A failed load must not be cached as an empty table, or the key would keep coming back after the
// file appears.
TEST_F(LocalizedTextLookup, MissingTableIsTriedAgainOnTheNextCall) {
    EXPECT_STREQ(LocalizedText("APP_NAME", nullptr), "APP_NAME");
    write("Localized_en", "\"APP_NAME\" = \"Terraguard\";\n");
    EXPECT_STREQ(LocalizedText("APP_NAME", nullptr), "Terraguard");
}

TEST_F(LocalizedTextLookup, TableOfTheCurrentLanguage) {
    write("Localized_en", "\"APP_NAME\" = \"Terraguard\";\n");
    write("Localized_ja", "\"APP_NAME\" = \"テラガード\";\n");
    struct Case {
        int code;
        const char* file;
        const char* name;
    };
    // Code 9 selects the Japanese table; 0 and 1 both select the English one.
    for (const Case& c : {Case{9, "Localized_ja", "テラガード"}, Case{0, "Localized_en", "Terraguard"},
                          Case{1, "Localized_en", "Terraguard"}}) {
        SCOPED_TRACE(c.code);
        // Needed in each round: a table once loaded would go on answering after the language
        // changes.
        LocalizedTable::resetCache();
        GameLanguage::setCode(c.code);
        EXPECT_STREQ(LocalizedTable::fileName(), c.file);
        EXPECT_STREQ(LocalizedText("APP_NAME", nullptr), c.name);
    }
}

}  // namespace

namespace {

// The generated tables answer every key the game asks for, in both languages.
TEST(LocalizedContent, EveryKeyTheGameAsksForIsInBothTables) {
    const std::filesystem::path content(TG_CONTENT_DIR);
    if (!std::filesystem::exists(content / "Localized_en")) GTEST_SKIP() << "no generated content in " << content;
    auto& files = tg::FileUtils::getInstance();
    // The root is the parent and "hd" is searched below it, so the content folder itself has to be
    // named hd for the tables to be found.
    files.setResourceRoot(content.parent_path().string());
    files.setSearchPaths({"hd"});
    files.purgeCachedEntries();
    for (int code : {GameLanguage::kEnglish, GameLanguage::kJapanese}) {
        LocalizedTable::resetCache();
        GameLanguage::setCode(code);
        for (const char* key : {"NOTICE_TEXT", "CANCEL_TEXT", "INSTALL_TEXT", "APP_NAME", "SHARE_DESC", "SHARE_URL_AND"}) {
            // An unknown key is returned as it is, so a text equal to its key counts as missing.
            EXPECT_STRNE(LocalizedText(key, nullptr), key) << LocalizedTable::fileName() << " lacks " << key;
        }
    }
    LocalizedTable::resetCache();
    GameLanguage::setCode(GameLanguage::kEnglish);
    files.purgeCachedEntries();
}

}  // namespace
