#!/usr/bin/env python3
"""Makes the tuning recordings of the voice companion's recogniser: commands and talk spoken by
espeak-ng in voices and at speeds of their own, at 16 kHz mono 16-bit, each once quiet
(<name>_<voice>.wav) and once with a room's hiss beneath it (<name>_<voice>n.wav). The hiss comes
from a fixed seed, so that the files are made again the same. Run in this folder."""
import audioop
import random
import struct
import subprocess
import wave

COMMANDS = {
    "all": "all", "centers_in": "centers in", "fold": "fold", "go_to_start": "go to start",
    "heads": "heads", "next_call": "next call", "okay": "okay", "one_call": "one call",
    "pass_thru": "pass through", "repeat": "repeat", "reset": "reset",
    "right_and_left_thru": "right and left through", "sides_girls": "sides girls",
    "square_thru_four": "square through four", "star_thru": "star through",
    "swing_thru": "swing through", "trade": "trade", "undo": "undo", "yes": "yes", "zoom": "zoom",
}
TALK = {
    "coats": "Please hang your coats by the door.",
    "heads_up": "Heads up everybody, the hall closes at ten.",
    "reset_clock": "Could someone reset the clock on the wall?",
    "trade_places": "Would you two like to trade places?",
    "okay_then": "Okay then, who wants a cup of tea?",
    "all_right": "All right folks, take a short rest.",
    "cake": "There is cake in the kitchen for everyone.",
    "dance_floor": "The floor is a bit slippery near the stage.",
    "fold_chairs": "We fold the chairs away after the last tip.",
    "newsletter": "The newsletter goes out on Monday.",
    "star_guest": "Our star guest tonight came from Ohio.",
    "swing_band": "The swing band plays here next month.",
    "next_time": "See you all next time, drive safely.",
    "yes_please": "Yes please, a little louder if you can.",
    "undo_knot": "Can you help me undo this knot?",
    "zoom_meeting": "The committee meets on zoom tomorrow.",
    "pass_salt": "Could you pass the salt please?",
    "four_squares": "There are four squares on the floor tonight.",
    "one_more_song": "Just one more song before we stop.",
    "go_home": "It is time to go home now.",
}
# Voice letter: espeak-ng voice, words per minute, pitch, amplitude.
VOICES = {
    "g": ("en-gb-scotland+m4", 150, 40, 120),
    "h": ("en-029+f3", 185, 62, 90),
    "k": ("en-us-nyc+klatt3", 140, 45, 140),
    "m": ("en-gb-x-rp+f5", 175, 70, 100),
    "r": ("en-us+m6", 205, 35, 110),
}
HISS_RMS = {"g": 40, "h": 70, "k": 100, "m": 55, "r": 85}


def speak(text, voice, speed, pitch, amplitude):
    raw = subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-a", str(amplitude),
                          "--stdout", text], check=True, capture_output=True).stdout
    rate = struct.unpack("<I", raw[24:28])[0]
    data = raw[44:]
    data = data[: len(data) // 2 * 2]
    out, _ = audioop.ratecv(data, 2, 1, rate, 16000, None)
    return out


def with_hiss(pcm, rms, rng):
    samples = struct.unpack("<%dh" % (len(pcm) // 2), pcm)
    # A quarter of a second of the room before the speech and after it.
    lead = [0] * 4000
    mixed = [max(-32768, min(32767, int(s + rng.gauss(0, rms)))) for s in lead + list(samples) + lead]
    return struct.pack("<%dh" % len(mixed), *mixed)


def write(name, pcm):
    with wave.open(name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(16000)
        w.writeframes(pcm)


def main():
    rng = random.Random(48)
    for letter, (voice, speed, pitch, amplitude) in VOICES.items():
        for prefix, texts in (("cmd", COMMANDS), ("talk", TALK)):
            for key, text in texts.items():
                pcm = speak(text, voice, speed, pitch, amplitude)
                write("%s_%s_%s.wav" % (prefix, key, letter), pcm)
                write("%s_%s_%sn.wav" % (prefix, key, letter), with_hiss(pcm, HISS_RMS[letter], rng))


if __name__ == "__main__":
    main()
