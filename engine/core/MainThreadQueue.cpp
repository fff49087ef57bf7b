#include "engine/core/MainThreadQueue.h"
