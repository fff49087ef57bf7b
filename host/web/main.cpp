// terraguard in a browser page: main() starts the game and returns; the browser runs the
// frames (host/web/app/PageGame.h).
#include "host/web/app/PageGame.h"

int main() { return tg::web::startPageGame(); }
