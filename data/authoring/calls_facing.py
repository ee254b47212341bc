"""Wave calls from facing couples by the facing couples rule: the dancers step to a wave first and
then dance the call from the wave. The move is the step to a wave's move followed, dancer by
dancer, by the call's move from the formation the step to a wave ends in: the movement macros are
relative to each dancer's own place and facing, so the two texts join as they stand."""
from moves import SQUARE, FORMS, dance, find_end, opposite, turn_place, move, MOVES
from calls import ALL

STEP_TO_A_WAVE = 520


def parts_of(code):
    """{authoring position 1..4: (frames, macro text)} of a move code's first (ALL) block, and its
    head, end formation and flip."""
    block = code[3:].split('X')[1]
    head, end, flip = block[0:4], int(block[4:7]), int(block[7])
    out = {}
    for part in block[9:].split('Y')[1:]:
        mask, frames, text = part[0:4], int(part[4:7]), part[7:].rstrip('Z')
        for k in range(4):
            if mask[k] == '1':
                out[k + 1] = (frames, text)
    return head, end, flip, out


def places_after(mvid):
    """Where positions 1..8 of the move's start stand at its end (flip 0 of the start)."""
    call, start, _ = MOVES[mvid]
    places = list(FORMS[start][1])
    for b in SQUARE.blocks[mvid][:1]:
        for pos, actions in b[1]:
            for c in pos:
                k = int(c, 16)
                places[k - 1] = dance(FORMS[start][1][k - 1], actions)[0]
                places[k + 3] = opposite(places[k - 1])
    return places


def after_step_to_a_wave(call, start):
    first = STEP_TO_A_WAVE * 1000 + start
    head, wave, flip, first_parts = parts_of(MOVES[first][2])
    second = call * 1000 + wave
    _, _, _, second_parts = parts_of(MOVES[second][2])
    mid = places_after(first)
    wave_places = [turn_place(p, flip) for p in FORMS[wave][1]]
    second_end = [turn_place(p, flip) for p in places_after(second)]
    ends, texts = list(mid), {}
    # everybody starts the call together: those who reach the wave early wait for the others
    longest = max(first_parts[k][0] for k in range(1, 5))
    for k in range(1, 5):
        j = wave_places.index(mid[k - 1]) + 1
        frames2, text2 = second_parts[(j - 1) % 4 + 1]
        frames1, text1 = first_parts[k]
        wait = 'P%03d' % (longest - frames1) if longest > frames1 else ''
        texts[k] = (longest + frames2, text1 + wait + text2)
        ends[k - 1] = second_end[j - 1]
        ends[k + 3] = opposite(ends[k - 1])
    end = find_end(ends)
    assert end, (call, start)
    groups = {}
    for k, t in texts.items():
        groups.setdefault(t, []).append(k)
    body = ''
    for (frames, text), ks in sorted(groups.items(), key=lambda g: g[1]):
        assert frames < 256, (call, start, frames)
        mask = ''.join('1' if i in ks else '0' for i in range(1, 5))
        body += 'Y%s%03d%sZ' % (mask, frames, text)
    mvid = call * 1000 + start
    assert mvid not in MOVES, mvid
    MOVES[mvid] = (call, start, '%03d' % start + 'X%s%03d%d0' % (head, end[0], end[1]) + body)


# SWING THRU, SPIN THE TOP, SPIN CHAIN THRU and SPIN CHAIN THE GEARS from the eight chain thru (into
# parallel right-hand waves first) and SWING THRU and SPIN THE TOP from facing lines (into the
# right-hand tidal wave first).
for call in (173, 154, 216, 217):
    after_step_to_a_wave(call, 5)
for call in (173, 154):
    after_step_to_a_wave(call, 25)


# PASS THE OCEAN (187) from the eight chain thru: in each box the facing couples pass thru, face
# their partners and step into a right-hand wave across the box's middle; the two waves stand end
# to end along the set: a right-hand tidal wave. The dancer bound for the far end walks on out
# before it turns in, clear of its partner stepping to the place beside.
from calls import each, pull_by  # noqa: E402
from calls_ms import via  # noqa: E402

move(187, 5, (ALL, each({1: pull_by(800) + via((2200, 2500, 24)),
                          2: pull_by(800) + via((2200, 3100, 8)),
                          3: pull_by(800) + via((2500, 4000, 16), (2200, 4300, 8)),
                          4: pull_by(800) + via((2200, 700, 8))})))
