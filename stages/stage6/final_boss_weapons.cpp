// The final boss's weapons and fittings: the upper body's sweep gun and ring-shot piston, and the
// core's hatch, riser, main cannon, drop gun, mount, blast cover and missile launcher. The bodies
// give the orders; the core's fittings wake as its phase rises.
//
// A part that finds its owner in a dying state at its placement finishes that call's step, and
// is freed (with its explosion, where it has one) on its next call.
#include "frame/angle_math.h"
#include "frame/game_state.h"
#include "frame/sound.h"
#include "objects/beams.h"
#include "objects/difficulty.h"
#include "objects/effects.h"
#include "objects/enemy_bullets.h"
#include "objects/parts.h"
#include "objects/spawning.h"
#include "stages/stage6/stage6.h"

namespace {

constexpr int32_t kCounterWrap = 65535;
constexpr int32_t kStateLive = 2;
constexpr int16_t kHard = 2;
constexpr int16_t kSuperHard = 3;

constexpr int16_t kSoundBigShot = 42;

// Counts the call and, on the first one, sets the part up as every fitting here starts.
void StartCall(PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    p.counter = (p.counter + 1) % kCounterWrap;
    if (p.state != 1) return;
    p.state = kStateLive;
    p.work1 = 0;
    p.work2 = 0;
    p.frame = 0;
    ClearPartHitCircles(list, index);
    p.command = 0;
    p.aux1 = 0;
    p.aux2 = 0;
}

// A bound glow, spark or beam piece at the muzzle; a bullet the pool refused is not bound.
void FireBound(int32_t kind, int16_t angle, double speed, ObjectRecord* table, int16_t slot, PartRecord* list,
               int16_t index, double distance, int16_t param) {
    int16_t b = SpawnEnemyBullet(kind, angle, speed, 0, 0);
    if (b >= 0) AttachEnemyBullet(b, slot, index, distance, table, list, param);
}

void Explode(const PartRecord& p) { SpawnMediumExplosion(p.x, p.y, 1); }

// The main cannon's ring burst from its muzzle, 16 to 32 bullets by difficulty.
void FireCannonBurst(double x, double y) {
    for (int i = 0; i < 8; ++i) {
        int b = i * 128;
        if (Difficulty == kSuperHard) {
            SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(b + 32)), SpeedByDifficulty(3.8), x, y);
            SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(b + 64)), SpeedByDifficulty(2.8), x, y);
            SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(b + 96)), SpeedByDifficulty(1.8), x, y);
            SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(b + 128)), SpeedByDifficulty(0.8), x, y);
            continue;
        }
        SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(b + 32)), SpeedByDifficulty(4), x, y);
        SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(b + 64)), SpeedByDifficulty(3), x, y);
        if (Difficulty >= 1)
            SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(b + 96)), SpeedByDifficulty(2), x, y);
        if (Difficulty == kHard)
            SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(b + 128)), SpeedByDifficulty(1), x, y);
    }
}

// One step of the cannon's shot, by its countdown: 100 frames of charge, then the burst and 99
// frames of beam.
void StepCannonShot(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    int16_t c = p.command;
    if (c == 200) FireBound(16, 0, 0, table, slot, list, index, 222, 80);
    if (c >= 101 && c <= 200) {
        p.beamActive = 1;
        if (p.counter % 2 == 0) FireBound(17, 0, 0, table, slot, list, index, 222, 80);
    } else if (c >= 2 && c <= 100) {
        if (c == 100) {
            RequestSound(kSoundBigShot);
            FireBound(18, 0, 0, table, slot, list, index, 222, 80);
            FireCannonBurst(p.x - 222, p.y);
        }
        p.beamActive = 1;
        FireBound(9, p.angle, 16, table, slot, list, index, 257, 0);
    } else if (c == 1) {
        p.beamActive = 0;
        table[slot].workB = 0;
    }
    p.command = static_cast<int16_t>(c - 1);
}

void FirePistonRing(PartRecord& p, int16_t c) {
    double x = p.x;
    double y = p.y + 111;
    if (Difficulty < kHard) {
        if (p.counter % IntervalByDifficulty(static_cast<int16_t>(16 / c)) != 0) return;
        for (int i = 0; i < 8; ++i)
            SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(p.aux2 + i * 128)), SpeedByDifficulty(4.8), x, y);
        p.aux2 = static_cast<int16_t>(p.aux2 + 16);
    } else {
        if (p.counter % IntervalByDifficulty(static_cast<int16_t>(48 / c)) != 0) return;
        for (int i = 0; i < 8; ++i) {
            int a = p.aux2 + i * 128;
            SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(a)), SpeedByDifficulty(4.8), x, y);
            SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(a + 32)), SpeedByDifficulty(3.6), x, y);
            SpawnEnemyBullet(23, static_cast<int16_t>(WrapAngle(a + 64)), SpeedByDifficulty(2.4), x, y);
        }
        p.aux2 = static_cast<int16_t>(p.aux2 + 32);
    }
    if (p.aux2 >= 1024) p.aux2 = 0;
}

}  // namespace

void UpdateStage6HatchPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartCall(list, index);
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        if (p.aux1 == 0 && table[slot].phase > kCoreRising && p.counter % 4 == 0) {
            ++p.frame;
            if (p.frame > 6) {
                p.frame = 7;
                p.aux1 = 1;  // open for good
            }
        }
    } else if (p.state == 4) {
        p.state = 0;
    }
}

void UpdateStage6RiserPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartCall(list, index);
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        if (p.aux1 == 0 && table[slot].phase > kCoreRising && p.counter % 2 == 0) {
            p.relY -= 1;
            if (p.relY <= -138) {
                p.relY = -138;
                p.aux1 = 1;
            }
        }
    } else if (p.state == 4) {
        Explode(p);
        p.state = 0;
    }
}

void UpdateStage6MainCannonPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartCall(list, index);
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        ObjectRecord& core = table[slot];
        if (core.workB > 0) {
            p.angle = static_cast<int16_t>(TurnToward(512, p.angle, 2));
            if (p.command == 0) p.command = 200;
        } else if (p.command == 0) {
            p.angle = static_cast<int16_t>(TurnToward(256, p.angle, 2));
        }
        // It fires only once it points straight ahead.
        if (p.angle == 512 && p.command > 0) StepCannonShot(table, slot, list, index);
        // The barrel slides down as it swings out.
        p.relY = (p.angle - 256) / 4 - 11;
    } else if (p.state == 4) {
        for (int d = 0; d <= 180; d += 60) SpawnMediumExplosion(RotatedX(p.x, d, 0, p.angle), RotatedY(p.y, d, 0, p.angle), 1);
        p.state = 0;
    }
}

void UpdateStage6SweepGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartCall(list, index);
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        if (p.command > 0) {
            // Down to 288 slowly while firing, back to 512 three times as fast and silent.
            bool sweeping = p.command == 288;
            if (sweeping && p.counter % IntervalByDifficulty(16) == 0) {
                SpawnEnemyBullet(0, p.angle, SpeedByDifficulty(4.8), RotatedX(p.x, 28, 0, p.angle),
                                 RotatedY(p.y, 28, 0, p.angle));
            }
            p.angle = static_cast<int16_t>(TurnToward(p.command, p.angle, sweeping ? 1 : 3));
            if (p.angle == p.command) p.command = 0;
        }
    } else if (p.state == 3 || p.state == 4) {
        SpawnEffect(2, p.x, p.y, 0, 0, 0);
        p.state = 0;
    }
}

void UpdateStage6RingShotPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartCall(list, index);
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        int16_t c = p.command;
        if (c <= 0) return;
        if (p.aux1 <= 160) {
            p.relY -= 1;
            if (p.relY <= -130) {
                p.relY = -130;
                FirePistonRing(p, c);
            }
        }
        ++p.aux1;
        if (p.aux1 > 240 / c) p.relY += 1;
        if (p.relY >= -65) {
            p.relY = -65;
            p.command = 0;
            p.aux1 = 0;
        }
    } else if (p.state == 3 || p.state == 4) {
        // It sinks with the upper body and goes up with it.
        if (!PlacePartOnParent(table, slot, list, index)) Explode(p);
    }
}

void UpdateStage6DropGunPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartCall(list, index);
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        if (table[slot].phase > kCoreRisen) {
            if (p.relY > -62) p.relY -= 1;
            if (p.relY <= -62) {
                p.relY = -62;
                // A bomb thrown up and to the left, which splits where it lands.
                if (p.command > 0) SpawnEnemyBullet(4, 704, 3, p.x - 20, p.y + 17);
            }
        }
        // An order given before the gun is up is lost.
        p.command = 0;
    } else if (p.state == 4) {
        p.state = 0;
    }
}

void UpdateStage6PassivePart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartCall(list, index);
    if (p.state == kStateLive) {
        PlacePartOnParent(table, slot, list, index);
    } else if (p.state == 4) {
        p.state = 0;
    }
}

void UpdateStage6BlastCoverPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    StartCall(list, index);
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        if (table[slot].phase > kCoreRising) {
            p.state = 4;
            Explode(p);
        }
    } else if (p.state == 4) {
        p.state = 0;
    }
}

void UpdateStage6MissileLauncherPart(ObjectRecord* table, int16_t slot, PartRecord* list, int16_t index) {
    PartRecord& p = list[index];
    bool setUp = p.state == 1;
    StartCall(list, index);
    if (setUp) p.angle = 768;
    if (p.state == kStateLive) {
        if (!PlacePartOnParent(table, slot, list, index)) return;
        // An order waits until the launcher stands in firing position.
        if (p.command == 1 && p.relY == -6) {
            p.relY = 79;
            p.command = 0;
            SpawnWaveEnemyAt(p.x, p.y - 20, 10, 768);
        }
        if (table[slot].phase > kCoreRising) {
            p.relY -= 2;
            if (p.relY < -6) p.relY = -6;
        }
        if (p.counter % 4 == 0) {
            ++p.frame;
            if (p.frame == 4) p.frame = 0;
        }
    } else if (p.state == 4) {
        p.state = 0;
    }
}
