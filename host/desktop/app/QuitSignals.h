#pragma once
// The signals that end a run the way closing the window does: SIGINT, SIGTERM, SIGHUP (the
// terminal was closed) and SIGQUIT. Their handler only records the signal; the frame loops
// see it and leave the game, so its exit save runs. SIGPIPE is ignored for the run: a
// closed terminal's pipe must not kill the game before it saves. Installed before SDL
// starts, so SDL leaves these signals to us.
namespace tg::desktop {

void installQuitSignals();
// The last quit signal received, 0 when none.
int quitSignalReceived();
// "SIGHUP" and so on.
const char* quitSignalName(int signal);

}  // namespace tg::desktop
