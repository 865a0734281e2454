// Every handler of stage 3's actors, for the kind, part and prop switches.
#pragma once

#include "stages/stage3/falling_structures.h"
#include "stages/stage3/light_tank.h"
#include "stages/stage3/props.h"
#include "stages/stage3/boss.h"
#include "stages/stage3/trains.h"
