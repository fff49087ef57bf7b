// Whole-file reads of files a user names (settings, notifications, imports, scripts): only
// regular files, never more than a cap, and a clear reason for anything else.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using tg::FileRead;
using tg::readRegularFile;
using tg::test::TempDir;

TEST(ReadRegularFile, OnlyRegularFilesUpToTheCapAreRead) {
    TempDir dir;
    std::ofstream(dir.file("ok.txt"), std::ios::binary) << "hello";
    std::ofstream(dir.file("big.txt"), std::ios::binary) << std::string(101, 'x');
    std::ofstream(dir.file("empty.txt"), std::ios::binary);
    fs::create_directory(dir.file("folder"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileRead::Status status;
        const char* text;    // Ok: the contents
        const char* reason;  // otherwise: part of the error
    };
    const Case cases[] = {
        {dir.file("ok.txt"), FileRead::Status::Ok, "hello", ""},
        {dir.file("empty.txt"), FileRead::Status::Ok, "", ""},
        {dir.file("missing.txt"), FileRead::Status::Missing, "", "does not exist"},
        {dir.file("folder"), FileRead::Status::Failed, "", "is a folder"},
        {dir.file("fifo"), FileRead::Status::Failed, "", "not a regular file"},  // must not hang
        {"/dev/zero", FileRead::Status::Failed, "", "not a regular file"},       // must not fill memory
        {dir.file("big.txt"), FileRead::Status::Failed, "", "larger than 100 bytes"},
        {dir.file("ok.txt/below"), FileRead::Status::Failed, "", "ok.txt/below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileRead r = readRegularFile(c.path, 100);
        EXPECT_EQ(r.status, c.status) << r.error;
        EXPECT_EQ(r.text, c.text);
        if (c.status != FileRead::Status::Ok) {
            EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
            EXPECT_NE(r.error.find(c.path), std::string::npos) << r.error;
        }
    }
}

TEST(ReadRegularFile, AnUnreadableFileIsAFailureNotAnEmptyFile) {
    TempDir dir;
    std::ofstream(dir.file("secret.txt")) << "x";
    fs::permissions(dir.file("secret.txt"), fs::perms::owner_write);
    fs::permissions(dir.path(), fs::perms::all);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root reads through permissions: be somebody else.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(20);
        FileRead r = readRegularFile(dir.file("secret.txt"), 100);
        if (r.status != FileRead::Status::Failed) _exit(10);
        if (r.error.find("ermission") == std::string::npos) _exit(11);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
