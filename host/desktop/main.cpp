// terraguard: the desktop program. Everything lives in the host library so tests can
// drive the same code.
#include <string>
#include <vector>

#include "host/desktop/app/Program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tg::desktop::runProgram(argv[0], args);
}
