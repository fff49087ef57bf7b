/*
 * Encodes a buffer by writing it to a scratch WAV and running the lame program on that file,
 * waiting until it ends.
 */
#include "Mp3.h"

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace tg::content::audio {

bool encodeMp3(const Buffer& pcm, const std::string& scratchWav, const std::string& outPath) {
    if (!writeWav(pcm, scratchWav.c_str())) return false;
    // Constant bitrate, mono, no ReplayGain analysis; paths go as separate arguments (no shell).
    std::vector<std::string> args = {"lame", "--quiet", "--noreplaygain", "--cbr", "-b", "96", "-m", "m",
                                     "-q",   "2",       scratchWav,       outPath};
    // These pointers reach into args, so args must stay unchanged until the spawn; the null entry
    // ends the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "content: cannot run lame\n");
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    std::remove(scratchWav.c_str());
    // A lame stopped by a signal fails here too, not just a nonzero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tg::content::audio
