// Every actor of stage 5 that the kind and part switches reach.
#pragma once

#include "stages/stage5/boss.h"
#include "stages/stage5/crawler.h"
#include "stages/stage5/drills.h"
#include "stages/stage5/falling_wall.h"
#include "stages/stage5/gate_fortress.h"
#include "stages/stage5/tank.h"
