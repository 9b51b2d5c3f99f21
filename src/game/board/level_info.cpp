#include "game/board/level_info.h"
