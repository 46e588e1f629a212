#!/usr/bin/env python3
"""Writes the game's ten level files, data/Levels/LevVTR1.lvl to LevVTR10.lvl.

Each level is written as a timeline: every enemy is placed by the tick at
which it reaches the right edge of the screen, so waves are easy to space.
A level file lists ten numbers per enemy, one per line, CR LF after each:
X, Y, Health, Frame, SpeedX, SpeedY, TrackSpeed, ShotDamage, ShotSpeedFactor,
FireInterval. A level ends when its last enemy has passed x -100, so the
enemy that leaves last is always written last.

Every file written is read back by `vantor-level check`, the game's own
loader, and a level it has anything to say about is refused. The tool is
found as $VANTOR_LEVEL, on the PATH, or in a build folder of this tree.

Run from anywhere: python3 tools/levels/make_levels.py
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

SCREEN_RIGHT = 1300
LEVEL_END_X = -100
MAX_ENEMIES = 100
SHORTEST, LONGEST = 600, 3600  # frame ticks of 50 ms

# Pictures of the enemy sprite sheet.
HEXAGON, CAPSULE, CAPSULE_LIT, TOWER, BLOCK, PANEL, FIGHTER, INTERCEPTOR = range(8)

# Heights: the ship's top edge moves in steps of 10 from 0 to 710; an enemy
# rams it when their tops are 30 or fewer pixels apart. A gap in a wall is
# given as the ship heights that pass it.
SHIP_LOWEST = 710
RAM_REACH = 30
FLOOR_Y = 725  # a 75-pixel picture standing on the bottom edge
BLOCK_PITCH = 60  # blocks this close leave no height free between them

NEVER = -1  # a FireInterval that never fires

SHIP_COLUMN = 30  # where the ship starts, and where the player mostly stays
RAM_WIDTH = 50
CLEARANCE = 15  # ticks between a chasing ship and a wall passing the ship
# Chasing ships this tough cannot be shot down in the time a wall leaves.
GUNSHIP_HEALTH = 300


class Level:
    def __init__(self, number):
        self.number = number
        self.records = []

    def enemy(self, tick, y, health, frame, speed, drift=0, track=0, damage=0, factor=0, interval=NEVER):
        """An enemy reaching the right edge at `tick`, flying left at `speed`."""
        assert speed > 0 and tick >= 0
        x = SCREEN_RIGHT + tick * speed
        self.records.append((x, y, health, frame, -speed, drift, track, damage, factor, interval))

    # Ships that chase the ship's height and fire at it.

    def fighter(self, tick, y, health, speed, track, damage, factor, interval, frame=FIGHTER):
        self.enemy(tick, y, health, frame, speed, 0, track, damage, factor, interval)

    def gunship(self, tick, y, health, speed, track, damage, factor, interval, lit=False):
        self.enemy(tick, y, health, CAPSULE_LIT if lit else CAPSULE, speed, 0, track, damage, factor, interval)

    # Things that fly straight.

    def mine(self, tick, y, health, speed, drift=0):
        self.enemy(tick, y, health, HEXAGON, speed, drift)

    def tower(self, tick, speed, health, damage, factor, interval, y=FLOOR_Y):
        self.enemy(tick, y, health, TOWER, speed, 0, 0, damage, factor, interval)

    def block(self, tick, y, speed, health, frame=BLOCK):
        self.enemy(tick, y, health, frame, speed)

    def wall(self, tick, speed, gap, health, frame=BLOCK):
        """A column of blocks from the top to the bottom edge, leaving the ship
        heights gap[0] to gap[1] free."""
        top, bottom = gap
        y = top - RAM_REACH - 5
        while y + RAM_REACH >= 0:
            self.block(tick, y, speed, health, frame)
            y -= BLOCK_PITCH
        y = bottom + RAM_REACH + 5
        while y - RAM_REACH <= SHIP_LOWEST:
            self.block(tick, min(y, FLOOR_Y), speed, health, frame)
            y += BLOCK_PITCH

    def pillar(self, tick, speed, top, health, frame=BLOCK):
        """Blocks standing on the bottom edge, up to where their top is `top`."""
        y = FLOOR_Y
        while y > top:
            self.block(tick, y, speed, health, frame)
            y -= BLOCK_PITCH
        self.block(tick, top, speed, health, frame)

    def hanging(self, tick, speed, bottom, health, frame=BLOCK):
        """Blocks hanging from the top edge, down to where their top is `bottom`."""
        y = bottom
        while y + RAM_REACH >= 0:
            self.block(tick, y, speed, health, frame)
            y -= BLOCK_PITCH

    def bunker(self, tick, speed, top, health, gun, tower_health=250):
        """A gun tower on a pillar of blocks: it fires across the heights above
        the floor that a tower on the floor cannot reach."""
        self.pillar(tick, speed, top + BLOCK_PITCH, health)
        self.tower(tick, speed, tower_health, y=top, **gun)

    # Checks and output.

    def leaving_tick(self, record):
        x, speed = record[0], -record[4]
        return (x - LEVEL_END_X + 1 + speed - 1) // speed

    def passing_ticks(self, record):
        """The ticks during which an enemy could ram a ship at the left edge,
        where the player mostly flies."""
        x, speed = record[0], -record[4]
        return (x - SHIP_COLUMN - RAM_WIDTH) / speed, (x - SHIP_COLUMN + RAM_WIDTH) / speed

    def chasers_meeting_walls(self):
        """Ships that chase the ship's height and reach it together with a wall,
        a block or a tower: the pair could leave no way out."""
        chasers = [r for r in self.records if r[6] > 0]
        # A tower on the floor closes only the lowest heights.
        walls = [r for r in self.records if r[6] == 0 and r[3] != HEXAGON and r[1] < FLOOR_Y]
        clashes = []
        for c in chasers:
            c0, c1 = self.passing_ticks(c)
            for w in walls:
                w0, w1 = self.passing_ticks(w)
                if c0 < w1 + CLEARANCE and w0 < c1 + CLEARANCE:
                    clashes.append((c, round(c0)))
                    break
        return clashes

    def check(self):
        for record, tick in self.chasers_meeting_walls():
            assert record[2] < GUNSHIP_HEALTH, f"level {self.number}: a gunship meets a wall at tick {tick}"
        count = len(self.records)
        assert 1 <= count <= MAX_ENEMIES, f"level {self.number}: {count} enemies"
        ticks = [self.leaving_tick(r) for r in self.records]
        assert max(ticks[:-1], default=0) < ticks[-1], f"level {self.number}: the last enemy is not the last to leave"
        assert SHORTEST <= ticks[-1] <= LONGEST, f"level {self.number}: lasts {ticks[-1]} ticks"
        for r in self.records:
            assert 0 <= r[3] <= 7

    def write(self, folder):
        self.check()
        lines = [str(value) for record in self.records for value in record]
        path = folder / f"LevVTR{self.number}.lvl"
        path.write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))
        return path, len(self.records), self.leaving_tick(self.records[-1])

    def armed_health(self):
        """The health of every enemy that fires: the fight a level puts up."""
        return sum(r[2] for r in self.records if r[9] >= 0)


# Formations of ships sharing one profile (health, speed, tracking and guns).

def vee(level, tick, y, ship, size=5, spread=70, lag=10, frame=FIGHTER):
    """A leader with pairs trailing above and below it."""
    level.fighter(tick, y, frame=frame, **ship)
    for i in range(1, size // 2 + 1):
        level.fighter(tick + i * lag, y - i * spread, frame=frame, **ship)
        level.fighter(tick + i * lag, y + i * spread, frame=frame, **ship)


def stream(level, tick, ys, ship, lag=15, frame=FIGHTER):
    """Ships one after another, at the heights given."""
    for i, y in enumerate(ys):
        level.fighter(tick + i * lag, y, frame=frame, **ship)


def battery(level, tick, ys, ship, frame=FIGHTER):
    """Ships side by side that hold their heights: their shots close several
    heights at once, and the player has to find a free one."""
    for y in ys:
        level.fighter(tick, y, frame=frame, **ship)


def ship(health, speed, track, damage, factor, interval):
    return dict(health=health, speed=speed, track=track, damage=damage, factor=factor, interval=interval)


def gun(damage, factor, interval):
    return dict(damage=damage, factor=factor, interval=interval)


# The levels. Each is a sequence of waves with quiet stretches between them,
# and each asks a little more than the one before: more and tougher ships,
# faster and more frequent fire, narrower ways through.

def level1():
    """First contact: single fighters, then small groups, slow shots."""
    lv = Level(1)
    f = ship(50, 4, 1, 5, 2, 40)
    lv.fighter(20, 200, **f)
    lv.fighter(100, 150, **f)
    lv.fighter(115, 450, **f)
    stream(lv, 210, [300, 300, 300], f, lag=20)
    lv.mine(330, 120, 100, 3)
    lv.mine(350, 600, 100, 3)
    vee(lv, 430, 350, f, size=5, spread=80)
    stream(lv, 570, [120, 620, 220, 520], f, lag=18, frame=INTERCEPTOR)
    vee(lv, 690, 250, f, size=3, spread=100)
    lv.fighter(800, 350, **ship(100, 4, 1, 5, 2, 30))
    return lv


def level2():
    """Patrols in formation, and the first gun towers on the floor."""
    lv = Level(2)
    f = ship(50, 4, 1, 6, 2, 30)
    t = gun(8, 3, 30)
    vee(lv, 20, 250, f, size=3)
    lv.tower(110, 3, 150, **t)
    stream(lv, 160, [100, 200, 300, 400], f, lag=15)
    lv.tower(250, 3, 150, **t)
    lv.tower(280, 3, 150, **t)
    vee(lv, 360, 450, f, size=5, spread=60)
    stream(lv, 520, [600, 500, 400, 300, 200], f, lag=15, frame=INTERCEPTOR)
    lv.mine(620, 200, 100, 3, drift=1)
    lv.mine(640, 500, 100, 3, drift=-1)
    lv.tower(680, 3, 150, **t)
    vee(lv, 740, 300, f, size=5, spread=90)
    lv.fighter(880, 350, **ship(150, 4, 1, 8, 2, 30))
    return lv


def level3():
    """Debris: the first walls, with wide gaps, and ships waiting past them."""
    lv = Level(3)
    f = ship(100, 5, 1, 8, 2, 32)
    vee(lv, 20, 300, f, size=3)
    lv.wall(160, 4, (260, 420), 2000)
    stream(lv, 230, [330, 330, 330], f, lag=20)
    lv.mine(330, 100, 100, 3, drift=1)
    lv.mine(350, 550, 100, 3)
    stream(lv, 420, [150, 550, 150, 550], f, lag=20, frame=INTERCEPTOR)
    lv.wall(560, 4, (480, 640), 2000, frame=PANEL)
    vee(lv, 640, 560, f, size=3, spread=60)
    lv.tower(700, 4, 200, **gun(8, 3, 30))
    stream(lv, 800, [250, 350, 450, 350], f, lag=15)
    lv.fighter(980, 300, **ship(200, 4, 1, 8, 2, 28))
    return lv


def level4():
    """Gunships: long, tough craft that fire often; torpedoes pay off."""
    lv = Level(4)
    f = ship(100, 5, 2, 10, 3, 20)
    g = ship(300, 3, 1, 12, 4, 20)
    t = gun(10, 3, 28)
    vee(lv, 20, 250, f, size=5)
    lv.gunship(140, 350, **g)
    lv.tower(220, 3, 200, **t)
    stream(lv, 260, [100, 600, 100, 600, 350], f, lag=15, frame=INTERCEPTOR)
    lv.wall(400, 4, (120, 280), 2000)
    lv.gunship(470, 200, **g, lit=True)
    lv.gunship(520, 500, **g)
    lv.tower(560, 3, 200, **t)
    lv.tower(590, 3, 200, **t)
    vee(lv, 680, 400, f, size=5, spread=60)
    lv.mine(800, 150, 100, 3, drift=1)
    lv.mine(820, 620, 100, 3, drift=-1)
    stream(lv, 880, [300, 450, 300, 450, 300], f, lag=14)
    stream(lv, 960, [150, 550, 250, 450, 350], f, lag=12, frame=INTERCEPTOR)
    lv.gunship(1040, 350, **ship(450, 3, 1, 12, 4, 22), lit=True)
    return lv


def level5():
    """The gate: narrower gaps, bunkers guarding the heights above the floor."""
    lv = Level(5)
    f = ship(100, 5, 2, 12, 4, 18)
    g = ship(400, 3, 1, 14, 4, 16)
    t = gun(12, 3, 26)
    vee(lv, 20, 300, f, size=5)
    lv.bunker(130, 4, 500, 1500, gun=t)
    stream(lv, 200, [150, 250, 150, 250], f, lag=15)
    lv.wall(320, 4, (200, 320), 2500)
    stream(lv, 360, [260, 260, 260], f, lag=25, frame=INTERCEPTOR)
    lv.gunship(400, 450, **g)
    lv.bunker(560, 4, 450, 1500, gun=t)
    lv.tower(600, 4, 200, **t)
    vee(lv, 680, 250, f, size=5, spread=70)
    lv.wall(820, 4, (480, 600), 2500, frame=PANEL)
    stream(lv, 880, [540, 540, 540], f, lag=30)
    lv.gunship(960, 200, **g, lit=True)
    stream(lv, 1060, [100, 620, 360, 200], f, lag=20, frame=INTERCEPTOR)
    stream(lv, 1120, [450, 250, 450], f, lag=20)
    lv.gunship(1180, 350, **ship(600, 3, 1, 14, 4, 20), lit=True)
    return lv


def level6():
    """Minefield: drifting mines to weave through while interceptors dive in."""
    lv = Level(6)
    f = ship(150, 6, 2, 14, 4, 18)
    i = ship(50, 8, 3, 14, 3, 16)
    vee(lv, 20, 350, f, size=5)
    for k, (y, d) in enumerate([(80, 1), (300, 0), (520, -1), (180, 1), (640, -1), (420, 0), (60, 0), (560, 1)]):
        lv.mine(140 + 35 * k, y, 150, 3, drift=d)
    stream(lv, 200, [200, 500, 350, 200, 500, 350], i, lag=20, frame=INTERCEPTOR)
    lv.tower(330, 3, 200, **gun(14, 3, 24))
    vee(lv, 480, 250, f, size=5, spread=60)
    lv.gunship(560, 450, **ship(350, 3, 1, 16, 4, 22))
    stream(lv, 600, [150, 650, 150, 650], i, lag=15, frame=INTERCEPTOR)
    for k, (y, d) in enumerate([(120, 0), (380, 1), (600, -1), (250, 0), (500, 0), (30, 1)]):
        lv.mine(700 + 30 * k, y, 150, 4, drift=d)
    stream(lv, 760, [600, 100, 600, 100, 350, 350], i, lag=18, frame=INTERCEPTOR)
    vee(lv, 860, 250, f, size=3, spread=80)
    lv.fighter(900, 500, **f)
    vee(lv, 960, 400, f, size=5, spread=60)
    for k, (y, d) in enumerate([(90, 1), (320, -1), (560, 0), (200, 0), (450, 1), (660, -1)]):
        lv.mine(1040 + 25 * k, y, 150, 4, drift=d)
    lv.tower(1000, 3, 200, **gun(14, 3, 24))
    stream(lv, 1120, [300, 400, 300, 400], f, lag=15)
    lv.gunship(1250, 350, **ship(500, 3, 2, 16, 4, 20), lit=True)
    return lv


def level7():
    """Canyon: pillars from the floor and the ceiling in turn, a slalom."""
    lv = Level(7)
    f = ship(150, 5, 2, 14, 4, 20)
    i = ship(100, 8, 3, 14, 3, 18)
    t = gun(14, 3, 22)
    vee(lv, 20, 300, f, size=5)
    lv.pillar(150, 4, 380, 3000)
    lv.hanging(230, 4, 320, 3000)
    lv.pillar(310, 4, 400, 3000)
    stream(lv, 330, [200, 200, 200], f, lag=30)
    lv.hanging(400, 4, 300, 3000)
    lv.tower(430, 4, 200, **t)
    stream(lv, 480, [500, 500, 500, 500], i, lag=20, frame=INTERCEPTOR)
    lv.gunship(540, 150, **ship(450, 3, 1, 16, 4, 22))
    lv.bunker(700, 4, 420, 3000, gun=t)
    lv.tower(800, 4, 200, **t)
    vee(lv, 760, 250, f, size=5, spread=50)
    lv.hanging(860, 4, 280, 3000, frame=PANEL)
    lv.pillar(940, 4, 460, 3000, frame=PANEL)
    stream(lv, 960, [380, 380, 380], f, lag=20)
    lv.gunship(1000, 550, **ship(450, 3, 1, 16, 4, 22))
    lv.tower(1050, 4, 200, **t)
    stream(lv, 1120, [150, 600, 150, 600], i, lag=15, frame=INTERCEPTOR)
    vee(lv, 1200, 300, f, size=3, spread=80)
    lv.gunship(1300, 350, **ship(800, 3, 2, 16, 4, 20), lit=True)
    return lv


def level8():
    """Armada: wave after wave of fighters, with gunships among them."""
    lv = Level(8)
    f = ship(150, 6, 2, 12, 4, 16)
    i = ship(100, 8, 3, 12, 3, 18)
    g = ship(400, 3, 1, 14, 4, 14)
    steady = ship(150, 5, 0, 12, 4, 14)
    vee(lv, 20, 300, f, size=5)
    lv.gunship(140, 150, **g)
    lv.gunship(160, 550, **g, lit=True)
    stream(lv, 240, [350, 250, 450, 350, 250], i, lag=15, frame=INTERCEPTOR)
    stream(lv, 560, [100, 650, 100, 650, 380], i, lag=12, frame=INTERCEPTOR)
    lv.bunker(320, 4, 420, 3000, gun=gun(12, 3, 20))
    vee(lv, 400, 200, f, size=5, spread=60)
    vee(lv, 520, 500, f, size=5, spread=60)
    lv.wall(620, 4, (300, 410), 3000)
    stream(lv, 650, [360, 360, 360, 360], i, lag=20, frame=INTERCEPTOR)
    lv.gunship(760, 350, **g)
    battery(lv, 880, [100, 230, 360, 490, 620], steady)
    vee(lv, 940, 350, f, size=3)
    lv.bunker(960, 4, 380, 3000, gun=gun(12, 3, 20))
    lv.bunker(1250, 4, 460, 3000, gun=gun(12, 3, 20))
    lv.wall(1000, 4, (150, 250), 3000, frame=PANEL)
    stream(lv, 1080, [100, 250, 400, 550, 650], i, lag=12, frame=INTERCEPTOR)
    vee(lv, 1120, 200, f, size=3, spread=60)
    lv.gunship(1240, 250, **g, lit=True)
    lv.gunship(1220, 500, **g)
    battery(lv, 1330, [160, 290, 420, 550], steady)
    lv.gunship(1450, 350, **ship(700, 3, 2, 14, 4, 18), lit=True)
    return lv


def level9():
    """Fortress: walls with tight gaps, bunkers, and gunships behind them."""
    lv = Level(9)
    f = ship(200, 6, 3, 20, 4, 17)
    i = ship(150, 8, 3, 20, 3, 16)
    g = ship(550, 3, 1, 22, 4, 16)
    t = gun(20, 3, 20)
    vee(lv, 20, 300, f, size=5)
    lv.bunker(160, 4, 460, 3000, gun=t)
    lv.wall(260, 4, (200, 280), 4000)
    stream(lv, 300, [240, 240, 240], i, lag=20, frame=INTERCEPTOR)
    lv.gunship(340, 450, **g)
    stream(lv, 440, [100, 650, 100, 650], i, lag=14, frame=INTERCEPTOR)
    lv.wall(500, 4, (420, 500), 4000, frame=PANEL)
    lv.tower(540, 4, 250, **t)
    vee(lv, 640, 300, f, size=5, spread=60)
    lv.bunker(720, 4, 400, 3000, gun=t)
    lv.gunship(780, 200, **g, lit=True)
    vee(lv, 840, 550, f, size=5, spread=50)
    lv.wall(940, 4, (120, 200), 4000)
    stream(lv, 980, [160, 160, 160, 160], i, lag=18, frame=INTERCEPTOR)
    vee(lv, 1100, 450, f, size=5, spread=60)
    lv.gunship(1220, 150, **g)
    lv.wall(1250, 4, (540, 610), 4000, frame=PANEL)
    lv.gunship(1320, 350, **g)
    stream(lv, 1400, [580, 300, 100], f, lag=20)
    lv.gunship(1560, 350, **ship(1000, 3, 2, 22, 4, 18), lit=True)
    return lv


def level10():
    """The flagship: every kind of enemy, the tightest walls, and at the end
    a heavily armed flagship with its escort."""
    lv = Level(10)
    f = ship(200, 6, 3, 16, 4, 20)
    i = ship(100, 8, 3, 16, 4, 22)
    g = ship(500, 3, 2, 18, 4, 18)
    t = gun(16, 3, 20)
    vee(lv, 20, 300, f, size=5)
    lv.gunship(160, 500, **g)
    stream(lv, 220, [150, 550, 350], i, lag=15, frame=INTERCEPTOR)
    lv.wall(320, 4, (300, 370), 5000)
    lv.bunker(420, 4, 480, 4000, gun=t)
    vee(lv, 480, 200, f, size=3, spread=60)
    vee(lv, 580, 450, f, size=3, spread=60)
    for k, (y, d) in enumerate([(80, 1), (300, 0), (520, -1), (660, 0)]):
        lv.mine(560 + 30 * k, y, 200, 4, drift=d)
    lv.gunship(580, 250, **g, lit=True)
    lv.wall(760, 4, (480, 550), 5000, frame=PANEL)
    stream(lv, 800, [510, 510, 510], i, lag=18, frame=INTERCEPTOR)
    lv.tower(880, 4, 300, **t)
    vee(lv, 960, 350, f, size=5, spread=60)
    stream(lv, 1030, [200, 500, 350], f, lag=18)
    lv.wall(1100, 4, (150, 220), 5000)
    lv.gunship(1120, 450, **g)
    stream(lv, 1250, [100, 650, 100, 650], i, lag=15, frame=INTERCEPTOR)
    lv.bunker(1300, 4, 440, 4000, gun=t)
    for k, (y, d) in enumerate([(120, 1), (360, 0), (600, -1)]):
        lv.mine(1400 + 30 * k, y, 200, 4, drift=d)
    vee(lv, 1490, 300, f, size=5, spread=60)
    # The flagship with its escort ahead of it.
    lv.gunship(1560, 150, **g)
    lv.gunship(1580, 550, **g, lit=True)
    stream(lv, 1650, [250, 450, 250, 450], i, lag=20, frame=INTERCEPTOR)
    lv.gunship(1740, 350, **ship(2000, 2, 1, 20, 6, 12), lit=True)
    return lv


LEVELS = [level1, level2, level3, level4, level5, level6, level7, level8, level9, level10]


def level_tool():
    """The vantor-level program that checks what this script writes."""
    named = os.environ.get("VANTOR_LEVEL") or shutil.which("vantor-level")
    if named:
        return named
    built = sorted(ROOT.glob("build*/**/src/leveltool/vantor-level"), key=lambda p: p.stat().st_mtime)
    if built:
        return str(built[-1])
    sys.exit("make_levels.py: vantor-level not found: build it (cmake --build build --target vantor-level) "
             "or name it in VANTOR_LEVEL")


def check(tool, path):
    """Refuses a level file that the game would not load without a word."""
    result = subprocess.run([tool, "check", str(path)], capture_output=True, text=True)
    said = (result.stdout + result.stderr).strip()
    if result.returncode != 0 or said:
        sys.exit(f"make_levels.py: {path.name} refused by vantor-level check:\n{said}")


def main():
    tool = level_tool()
    folder = ROOT / "data" / "Levels"
    folder.mkdir(parents=True, exist_ok=True)
    for make in LEVELS:
        level = make()
        path, enemies, ticks = level.write(folder)
        check(tool, path)
        print(f"{path.name}: {enemies} enemies, armed health {level.armed_health()}, ends after {ticks} ticks")



if __name__ == "__main__":
    main()
