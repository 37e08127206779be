#!/usr/bin/env python3
"""Synthesises the app's four sound effects into Zerezozu/Domain/Resources/Sounds/.

Standard library only, and deterministic: running it again writes the same bytes, so the
committed files only change when this script does. Usage: scripts/make-sounds.py [output-dir]
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 44100


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def envelope(t, attack, decay):
    """A fast linear attack, then an exponential decay with time constant `decay`."""
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    return rise * math.exp(-t / decay)


def add(target, source, offset_seconds=0.0):
    start = int(RATE * offset_seconds)
    if len(target) < start + len(source):
        target.extend([0.0] * (start + len(source) - len(target)))
    for i, value in enumerate(source):
        target[start + i] += value
    return target


def tone(partials, seconds, attack):
    """Sum of (frequency, amplitude, decay) partials, each with its own decay."""
    samples = []
    for n in range(int(RATE * seconds)):
        t = n / RATE
        value = 0.0
        for frequency, amplitude, decay in partials:
            value += amplitude * envelope(t, attack, decay) * math.sin(2 * math.pi * frequency * t)
        samples.append(value)
    return samples


def tick():
    # A soft wooden click: a short bright transient over a slightly longer, lower body.
    return tone([(2300.0, 0.5, 0.004), (1150.0, 0.6, 0.007), (520.0, 0.5, 0.010)], 0.045, 0.0008)


def pop():
    # A bubble: a sine whose pitch rises quickly as it fades, like a bubble closing.
    seconds = 0.09
    samples = []
    phase = 0.0
    for n in range(int(RATE * seconds)):
        t = n / RATE
        frequency = 380.0 + 900.0 * (1.0 - math.exp(-t / 0.025))
        phase += 2 * math.pi * frequency / RATE
        samples.append(envelope(t, 0.002, 0.022) * (math.sin(phase) + 0.15 * math.sin(2 * phase)))
    return samples


def chime_note(frequency, seconds):
    return tone(
        [
            (frequency, 1.0, 0.22),
            (frequency * 2.0, 0.35, 0.12),
            (frequency * 3.0, 0.12, 0.07),
        ],
        seconds,
        0.003,
    )


def win():
    # A bright two-note chime: C6, then G6 a moment later, ringing together.
    samples = chime_note(1046.5, 0.55)
    return add(samples, chime_note(1568.0, 0.55), 0.12)


def ring():
    # A struck metal bell: inharmonic partials, the higher ones dying first.
    base = 1180.0
    return tone(
        [
            (base, 1.0, 0.30),
            (base * 2.76, 0.45, 0.14),
            (base * 5.40, 0.25, 0.07),
            (base * 8.93, 0.12, 0.04),
        ],
        0.85,
        0.002,
    )


def finish(samples, peak):
    """Scales to `peak` and fades the last 10 ms out so that the sound ends on silence."""
    loudest = max(abs(value) for value in samples) or 1.0
    fade = int(RATE * 0.010)
    out = []
    for i, value in enumerate(samples):
        remaining = len(samples) - i
        gain = min(1.0, remaining / fade)
        out.append(value / loudest * peak * gain)
    return out


def write_wav(path, samples):
    frames = b"".join(
        struct.pack("<h", max(-32768, min(32767, round(value * 32767)))) for value in samples
    )
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(frames)


def main():
    root = Path(__file__).resolve().parent.parent
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "Zerezozu" / "Resources" / "Sounds"
    out_dir.mkdir(parents=True, exist_ok=True)
    sounds = {
        "Tick": finish(tick(), 0.45),
        "Pop": finish(pop(), 0.6),
        "Win": finish(win(), 0.7),
        "Ring": finish(ring(), 0.6),
    }
    for name, samples in sounds.items():
        path = out_dir / f"{name}.wav"
        write_wav(path, samples)
        print(f"{path}: {len(samples) / RATE:.3f} s, {path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
