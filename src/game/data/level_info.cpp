#include "game/data/level_info.h"
