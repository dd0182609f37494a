# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
"""Building blocks for writing character files: shapes, parts, animations
and a two-bone arm solver, so each character script says what it looks like
and how it moves rather than how the file is spelled.

Coordinates: x right, y down; angles in degrees, clockwise positive. An arm
part hangs straight down at angle 0, so an angle a points it along
(-sin a, cos a).
"""
import math


def num(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _paint(value):
    if isinstance(value, str):
        return value
    kind, *rest = value
    return " ".join([kind] + [r if isinstance(r, str) else num(r) for r in rest])


def style(fill=None, stroke=None, width=2.0, round_=False, turn=None):
    words = []
    if fill is not None:
        words.append("fill " + _paint(fill))
    if stroke is not None:
        words.append(f"stroke {stroke} {num(width)}")
    if round_:
        words.append("round")
    if turn:
        words.append(f"turn {num(turn)}")
    return (" " + " ".join(words)) if words else ""


def ellipse(cx, cy, rx, ry, **kw):
    return f"ellipse {num(cx)} {num(cy)} {num(rx)} {num(ry)}" + style(**kw)


def circle(cx, cy, r, **kw):
    return f"circle {num(cx)} {num(cy)} {num(r)}" + style(**kw)


def rect(x, y, w, h, r=0, **kw):
    if r:
        return f"roundrect {num(x)} {num(y)} {num(w)} {num(h)} {num(r)}" + style(**kw)
    return f"rect {num(x)} {num(y)} {num(w)} {num(h)}" + style(**kw)


def path(d, **kw):
    tokens = []
    for token in d.replace(",", " ").split():
        try:
            tokens.append(num(float(token)))
        except ValueError:
            tokens.append(token)
    return f'path "{" ".join(tokens)}"' + style(**kw)


def star(cx, cy, outer, inner, points=5, **kw):
    return f"star {num(cx)} {num(cy)} {num(outer)} {num(inner)} {points}" + style(**kw)


def line(x1, y1, x2, y2, **kw):
    return f"line {num(x1)} {num(y1)} {num(x2)} {num(y2)}" + style(**kw)


def linear(x1, y1, x2, y2, c1, c2):
    return ("linear", x1, y1, x2, y2, c1, c2)


def radial(cx, cy, r, c1, c2):
    return ("radial", cx, cy, r, c1, c2)


class Part:
    def __init__(self, name, parent=None, at=(0, 0), z=0, rot=0, alpha=1, shapes=(), looks=()):
        self.name, self.parent, self.at, self.z = name, parent, at, z
        self.rot, self.alpha = rot, alpha
        self.shapes, self.looks = list(shapes), [list(l) for l in looks]

    def text(self):
        head = f"part {self.name}"
        if self.parent:
            head += f" parent {self.parent}"
        head += f" at {num(self.at[0])} {num(self.at[1])}"
        if self.z:
            head += f" z {num(self.z)}"
        if self.rot:
            head += f" rot {num(self.rot)}"
        if self.alpha != 1:
            head += f" alpha {num(self.alpha)}"
        lines = [head + " {"]
        lines += ["    " + s for s in self.shapes]
        for look in self.looks:
            lines.append("    look {")
            lines += ["        " + s for s in look]
            lines.append("    }")
        lines.append("}")
        return "\n".join(lines)


class Anim:
    """An animation built from poses: dictionaries of (part, channel) to
    value at given times. A channel a pose leaves out is at rest then."""

    NEUTRAL = {"x": 0, "y": 0, "rot": 0, "sx": 1, "sy": 1, "alpha": 1, "look": None}

    def __init__(self, name, duration):
        self.name, self.duration = name, int(duration)
        self.poses = []          # (t, dict)
        self.extra = []          # (part, channel, ease, [(t, v)])
        self.emitters = []

    def pose(self, t, values=None):
        self.poses.append((t, dict(values or {})))
        return self

    def key(self, part, channel, pairs, ease=None):
        self.extra.append((part, channel, ease, list(pairs)))
        return self

    def particles(self, part, x, y, **settings):
        self.emitters.append((part, x, y, settings))
        return self

    def text(self, figure):
        channels = {}
        for _, values in self.poses:
            for k in values:
                channels.setdefault(k, None)
        lines = [f"animation {self.name} {self.duration} {{"]
        for (part, channel) in channels:
            rest = self.NEUTRAL[channel]
            if channel == "look":
                rest = figure.parts[part].look_rest
            elif channel == "alpha":
                rest = figure.parts[part].alpha
            pairs, previous = [], None
            for t, values in sorted(self.poses, key=lambda p: p[0]):
                v = values.get((part, channel), rest)
                if channel == "rot" and previous is not None:
                    while v - previous > 180:
                        v -= 360
                    while v - previous < -180:
                        v += 360
                previous = v
                pairs.append((t, v))
            if all(abs(v - rest) < 1e-6 for _, v in pairs):
                continue
            # Pupils come and go with the eye's look, which never blends.
            ease = "step" if channel == "alpha" and part.startswith("pupil") else None
            lines.append(self._key(part, channel, ease, pairs))
        for part, channel, ease, pairs in self.extra:
            lines.append(self._key(part, channel, ease, pairs))
        for part, x, y, settings in self.emitters:
            words = [f"particles {part} {num(x)} {num(y)}"]
            for k, v in settings.items():
                if isinstance(v, (tuple, list)):
                    words.append(k + " " + " ".join(map(str, v)))
                elif isinstance(v, str):
                    words.append(f"{k} {v}")
                else:
                    words.append(f"{k} {num(v)}")
            lines.append("    " + " ".join(words))
        lines.append("}")
        return "\n".join(lines)

    def _key(self, part, channel, ease, pairs):
        clamp = lambda t: min(max(t, 0), self.duration)
        body = " ".join(f"{num(clamp(t))} {num(v)}" for t, v in pairs)
        ease = f" {ease}" if ease else ""
        return f"    key {part} {channel}{ease} {body}"


class Figure:
    def __init__(self, name, size, balloon, idle_every=(3500, 8000)):
        self.name, self.size, self.balloon, self.idle_every = name, size, balloon, idle_every
        self.parts = {}
        self.anims = []
        self.idles = []

    def add(self, part):
        assert part.name not in self.parts, part.name
        assert part.parent is None or part.parent in self.parts, part.parent
        part.look_rest = 0
        self.parts[part.name] = part
        return part

    def anim(self, name, duration):
        a = Anim(name, duration)
        self.anims.append(a)
        return a

    def text(self):
        out = ["// Velmor character file: written by tools/agent/make_characters.py.",
               "velmor-character 1",
               f'name "{self.name}"',
               f"size {self.size[0]} {self.size[1]}",
               f"balloon {num(self.balloon[0])} {num(self.balloon[1])}",
               f"idle-every {self.idle_every[0]} {self.idle_every[1]}"]
        out += [f"idle {name} {weight}" for name, weight in self.idles]
        out.append("")
        for part in self.parts.values():
            out.append(part.text())
        out.append("")
        for a in self.anims:
            out.append(a.text(self))
        out.append("end")
        return "\n".join(out) + "\n"


def arm_angles(shoulder, target, upper, fore, outward):
    """Angles (upper, forearm relative) putting the hand at target, with the
    elbow bent away from the body (outward = +1 for the right-hand side of
    the picture, -1 for the left)."""
    dx, dy = target[0] - shoulder[0], target[1] - shoulder[1]
    d = max(abs(upper - fore) + 0.5, min(upper + fore - 0.5, math.hypot(dx, dy)))
    phi = math.atan2(-dx, dy)
    alpha = math.acos(max(-1, min(1, (upper * upper + d * d - fore * fore) / (2 * upper * d))))
    beta = math.acos(max(-1, min(1, (upper * upper + fore * fore - d * d) / (2 * upper * fore))))
    best = None
    for sign in (1, -1):
        a1 = phi + sign * alpha
        a2 = -sign * (math.pi - beta)
        elbow_x = shoulder[0] - upper * math.sin(a1)
        score = elbow_x * outward
        if best is None or score > best[0]:
            best = (score, math.degrees(a1), math.degrees(a2))
    return best[1], best[2]
