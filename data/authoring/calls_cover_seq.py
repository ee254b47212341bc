"""Moves that the checked sequences from the less usual starts (tests/data/sd_sequences_starts.txt)
stopped at, written from an end formation the floor already has."""
from calls import ALL, each
from calls_ms import via
from moves import move

# EXTEND (522) from the left-hand quarter tag: the mirror image of the right-hand quarter tag's
# extend. The couple facing in steps up and apart to meet the wave's dancers, who step out to them:
# parallel left-hand waves.
move(522, 87, (ALL, each({1: via((3100, 2900, 0)), 2: [('P', 8)], 3: via((1300, 2900, 16)),
                          4: via((1900, 1500, 0))})))
