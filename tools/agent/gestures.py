# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
"""The gestures every character shares, written once against a rig: the
standard part names (root, body, head, eye_l/r, pupil_l/r, brow_l/r, mouth,
arm_l/r with fore_l/r, and the props book, scroll, quill, glass, bulb,
qmark, bang, tear) and each character's proportions. A character adds its
own flourishes through the hooks of its Rig.

Mouth looks: 0 smile, 1 open, 2 frown, 3 round, 4 wavy, 5 grin.
Eye looks: 0 open, 1 closed, 2 happy.
"""
from figure_kit import arm_angles


class Rig:
    def __init__(self, shoulder_l, shoulder_r, upper, fore, rest_l, rest_r, neck, head):
        self.shoulder = {"l": shoulder_l, "r": shoulder_r}
        self.upper, self.fore = upper, fore
        self.rest = {"l": rest_l, "r": rest_r}
        self.neck = neck
        self.head = head               # head-local points: chin, top, mouth, eyes, side_l, side_r
        self.magic = []                # (part, x, y) where magic comes from
        self.magic_colours = ("#fff3a0", "#ffffff")
        self.hooks = {}                # gesture name -> function(anim) adding flourishes
        # part -> (side, default world angle or None, {gesture: angle}): a
        # held prop that keeps pointing the same way whatever the hand does.
        self.steady = {}

    def at_head(self, name, dx=0, dy=0):
        x, y = self.head[name]
        return (self.neck[0] + x + dx, self.neck[1] + y + dy)

    def reach(self, side, target):
        outward = 1 if side == "r" else -1
        a1, a2 = arm_angles(self.shoulder[side], target, self.upper, self.fore, outward)
        r1, r2 = self.rest[side]
        return {(f"arm_{side}", "rot"): a1 - r1, (f"fore_{side}", "rot"): a2 - r2}

    def out(self, side, dx, dy):
        """A target relative to the shoulder, dx counted outward."""
        sx, sy = self.shoulder[side]
        return (sx + (dx if side == "r" else -dx), sy + dy)


def merge(*dicts):
    out = {}
    for d in dicts:
        out.update(d)
    return out


def eyes(look):
    d = {("eye_l", "look"): look, ("eye_r", "look"): look}
    if look != 0:
        d.update({("pupil_l", "alpha"): 0, ("pupil_r", "alpha"): 0})
    return d


def look_at(x, y):
    return {("pupil_l", "x"): x, ("pupil_r", "x"): x, ("pupil_l", "y"): y, ("pupil_r", "y"): y}


def mouth(look):
    return {("mouth", "look"): look}


def brows(dy_l, rot_l, dy_r=None, rot_r=None):
    dy_r = dy_l if dy_r is None else dy_r
    rot_r = -rot_l if rot_r is None else rot_r
    return {("brow_l", "y"): dy_l, ("brow_l", "rot"): rot_l,
            ("brow_r", "y"): dy_r, ("brow_r", "rot"): rot_r}


def head(dx=0, dy=0, rot=0):
    return {("head", "x"): dx, ("head", "y"): dy, ("head", "rot"): rot}


def show(prop, alpha=1, scale=None):
    d = {(prop, "alpha"): alpha}
    if scale is not None:
        d.update({(prop, "sx"): scale, (prop, "sy"): scale})
    return d


def hidden_props(figure, names):
    for name in names:
        figure.parts[name].alpha = 0


def add_gestures(fig, rig):
    """Writes every shared animation into fig."""
    hooks = rig.hooks
    def hook(name, anim):
        if name in hooks:
            hooks[name](anim)
        return anim

    chin_r = rig.at_head("chin", 3, 3)

    a = fig.anim("RestPose", 600)
    a.pose(0).pose(250, {("body", "sy"): 0.985, ("head", "y"): 1}).pose(600)
    hook("RestPose", a)

    a = fig.anim("Showing", 1000)
    a.pose(0, {("root", "sx"): 0.05, ("root", "sy"): 0.05, ("root", "alpha"): 0, **eyes(1)})
    a.pose(450, {("root", "sx"): 1.12, ("root", "sy"): 0.92, ("root", "alpha"): 1, **eyes(1)})
    a.pose(650, {("root", "sx"): 0.95, ("root", "sy"): 1.06, **eyes(0), **mouth(5)})
    a.pose(850, {**mouth(5)}).pose(1000)
    cx, cy = fig.size[0] / 2, fig.size[1] * 0.55
    a.particles("root", 0, -60, **{"from": 0, "to": 420, "rate": 60, "life": 650, "speed": 120,
                                   "spread": 360, "size": 5, "grow": 0.3, "kind": "star",
                                   "colours": rig.magic_colours, "seed": 11})
    a.particles("root", 0, -40, **{"from": 0, "to": 250, "rate": 40, "life": 700, "speed": 50,
                                   "spread": 360, "size": 12, "grow": 2.2, "kind": "puff",
                                   "colours": ("#e8e4ffd0", "#ffffffc0"), "seed": 12})
    hook("Showing", a)

    a = fig.anim("Hiding", 900)
    a.pose(0).pose(250, {("root", "sx"): 1.08, ("root", "sy"): 0.9, **eyes(1), **mouth(5)})
    a.pose(800, {("root", "sx"): 0.02, ("root", "sy"): 0.02, ("root", "alpha"): 0, **eyes(1)})
    a.pose(900, {("root", "sx"): 0.02, ("root", "sy"): 0.02, ("root", "alpha"): 0})
    a.particles("root", 0, -40, **{"from": 500, "to": 800, "rate": 50, "life": 700, "speed": 60,
                                   "spread": 360, "size": 12, "grow": 2.0, "kind": "puff",
                                   "colours": ("#e8e4ffd0", "#ffffffc0"), "seed": 13})
    a.particles("root", 0, -60, **{"from": 550, "to": 850, "rate": 50, "life": 500, "speed": 110,
                                   "size": 4, "grow": 0.2, "kind": "star",
                                   "colours": rig.magic_colours, "seed": 14})
    hook("Hiding", a)

    a = fig.anim("Acknowledge", 1200)
    nod = lambda dy: merge(head(0, dy, 0), {("head", "sy"): 1 - dy * 0.008}, mouth(0), eyes(2 if dy else 0))
    a.pose(0).pose(200, nod(6)).pose(400, nod(0)).pose(600, nod(6)).pose(800, nod(0))
    a.pose(1000, mouth(5)).pose(1200)
    hook("Acknowledge", a)

    a = fig.anim("Confused", 2200)
    scratch = lambda k: rig.reach("l", rig.at_head("top", -6 + 5 * k, 4 - 2 * k))
    qm = lambda alpha, rot=0: {("qmark", "alpha"): alpha, ("qmark", "rot"): rot}
    base = merge(head(0, 0, 10), mouth(4), brows(-3, -12, 1, -8), look_at(1.5, -2))
    a.pose(0).pose(400, merge(base, scratch(0), qm(1, -10)))
    for i, t in enumerate(range(600, 1800, 200)):
        a.pose(t, merge(base, scratch(i % 2), qm(1, 10 if i % 2 else -10)))
    a.pose(1900, merge(base, scratch(0), qm(1, 0))).pose(2200)
    hook("Confused", a)

    a = fig.anim("Decline", 1600)
    wag = lambda k: merge(rig.reach("r", rig.out("r", 10 + 4 * k, -24)))
    shake = lambda s: merge(head(4 * s, 0, 7 * s), mouth(2), brows(2, 10), look_at(0, 0), wag(s))
    a.pose(0).pose(200, shake(-1))
    for i, t in enumerate(range(400, 1400, 200)):
        a.pose(t, shake(1 if i % 2 == 0 else -1))
    a.pose(1600)
    hook("Decline", a)

    a = fig.anim("DoMagic1", 4500)
    up = rig.at_head("top", 18, -14)
    around = [(up[0] + dx, up[1] + dy) for dx, dy in ((10, 0), (0, -8), (-10, 0), (0, 6))]
    magic = merge(mouth(5), eyes(0), brows(-3, 0), look_at(2, -3), head(0, 0, -6))
    other = rig.reach("l", rig.out("l", 26, -6))
    a.pose(0).pose(500, merge(magic, rig.reach("r", up), other))
    t = 700
    for lap in range(3):
        for p in around:
            a.pose(t, merge(magic, rig.reach("r", p), other))
            t += 180
    a.pose(t + 100, merge(magic, rig.reach("r", up), other, {("root", "y"): -6}))
    a.pose(3400, merge(magic, rig.reach("r", rig.out("r", 30, 0)), other, eyes(2), {("root", "y"): 0}))
    a.pose(4000, merge(mouth(5), eyes(2))).pose(4500)
    for i, (part, x, y) in enumerate(rig.magic):
        a.particles(part, x, y, **{"from": 600, "to": 3300, "rate": 32, "life": 1100,
                                   "speed": 45, "spread": 360, "gravity": 30, "size": 7.5,
                                   "grow": 0.4, "kind": "star", "colours": rig.magic_colours,
                                   "seed": 21 + i})
    a.particles("root", 0, -80, **{"from": 3150, "to": 3350, "rate": 40, "life": 800, "speed": 60,
                                   "spread": 360, "size": 9, "grow": 2.0, "kind": "puff",
                                   "colours": ("#d8ccff80", "#fff6d080"), "seed": 29})
    a.particles("root", 0, -70, **{"from": 3150, "to": 3350, "rate": 100, "life": 900, "speed": 140,
                                   "spread": 360, "size": 4, "grow": 0.3, "kind": "star",
                                   "colours": rig.magic_colours, "seed": 30})
    hook("DoMagic1", a)

    a = fig.anim("Explain", 2200)
    palms = lambda k: merge(rig.reach("r", rig.out("r", 22, 8 - 6 * k)),
                            rig.reach("l", rig.out("l", 22, 2 + 6 * k)))
    talk = lambda i: merge(mouth(1 if i % 2 == 0 else 0), brows(-2, 0), head(0, 0, 4 - 8 * (i % 2)))
    a.pose(0)
    for i, t in enumerate(range(300, 1900, 320)):
        a.pose(t, merge(palms(i % 2), talk(i)))
    a.pose(2200)
    hook("Explain", a)

    a = fig.anim("GestureDown", 1500)
    point = merge(rig.reach("r", rig.out("r", 20, 34)), head(2, 2, 8), look_at(2, 3), mouth(0))
    a.pose(0).pose(400, point).pose(1100, point).pose(1500)
    hook("GestureDown", a)

    a = fig.anim("GetAttention", 1800)
    arms_up = lambda k: merge(rig.reach("r", rig.out("r", 10 + 8 * k, -38)),
                              rig.reach("l", rig.out("l", 18 - 8 * k, -38)))
    bang = lambda s: {("bang", "alpha"): 1, ("bang", "sx"): s, ("bang", "sy"): s}
    a.pose(0)
    for i, t in enumerate(range(250, 1500, 250)):
        a.pose(t, merge(arms_up(i % 2), mouth(1), brows(-4, 0), bang(1.15 if i % 2 else 1),
                        {("root", "y"): -10 if i % 2 == 0 else 0}))
    a.pose(1800)
    hook("GetAttention", a)

    a = fig.anim("Greet", 2000)
    chest = (rig.neck[0] - 2, rig.neck[1] + 14)
    bow = merge(rig.reach("r", chest), rig.reach("l", rig.out("l", 20, 6)), head(0, 8, 0),
                {("body", "sy"): 0.96}, eyes(2), mouth(0))
    a.pose(0).pose(500, bow).pose(1100, bow)
    a.pose(1500, merge(mouth(5), eyes(2), rig.reach("r", rig.out("r", 18, -30)))).pose(2000)
    hook("Greet", a)

    a = fig.anim("LookDown", 1500)
    down = merge(head(0, 4, 0), {("head", "sy"): 0.96}, look_at(0, 3.5), brows(1, 0), mouth(3))
    a.pose(0).pose(350, down).pose(1150, down).pose(1500)
    hook("LookDown", a)

    a = fig.anim("LookLeft", 1500)
    left = merge(head(-4, 0, -9), look_at(-3.2, 0), brows(-1, 0), mouth(0))
    a.pose(0).pose(350, left).pose(1150, left).pose(1500)
    hook("LookLeft", a)

    a = fig.anim("Pleased", 1800)
    clasp = merge(rig.reach("r", (rig.neck[0] + 3, rig.neck[1] + 16)),
                  rig.reach("l", (rig.neck[0] - 3, rig.neck[1] + 16)), eyes(2), mouth(5))
    a.pose(0)
    for i, t in enumerate(range(300, 1500, 200)):
        a.pose(t, merge(clasp, {("root", "y"): -5 if i % 2 == 0 else 0}, head(0, 0, 5 if i % 2 else -5)))
    a.pose(1800)
    a.particles("head", 0, -24, **{"from": 300, "to": 1300, "rate": 10, "life": 900, "speed": 40,
                                  "direction": -90, "spread": 140, "size": 4, "grow": 0.6,
                                  "kind": "star", "colours": ("#ff8fb1", "#ffd27a"), "seed": 41})
    hook("Pleased", a)

    a = fig.anim("Read", 2800)
    book_at = (rig.neck[0], rig.neck[1] + 20)
    hold = merge(rig.reach("r", (book_at[0] + 12, book_at[1] + 2)),
                 rig.reach("l", (book_at[0] - 12, book_at[1] + 2)), show("book"),
                 head(0, 3, 0), mouth(0), brows(1, 0))
    a.pose(0).pose(350, merge(hold, look_at(-2.5, 3)))
    for i, t in enumerate(range(500, 2300, 300)):
        a.pose(t, merge(hold, look_at(-2.5 if i % 2 else 2.5, 3 + 0.3 * (i // 2)),
                        {("book", "look"): 1 if 1100 <= t <= 1400 else 0}))
    a.pose(2450, merge(hold, mouth(5), look_at(0, 0))).pose(2800)
    hook("Read", a)

    a = fig.anim("Sad", 2200)
    sad = merge(head(0, 5, 6), mouth(2), brows(1, -16), look_at(0, 2.5),
                {("body", "sy"): 0.97}, rig.reach("r", rig.out("r", 2, 36)),
                rig.reach("l", rig.out("l", 2, 36)))
    a.pose(0).pose(500, merge(sad, {("tear", "alpha"): 0}))
    a.pose(700, merge(sad, {("tear", "alpha"): 1, ("tear", "y"): 0}))
    a.pose(1600, merge(sad, {("tear", "alpha"): 1, ("tear", "y"): 9}))
    a.pose(1800, merge(sad, {("tear", "alpha"): 0, ("tear", "y"): 11})).pose(2200)
    hook("Sad", a)

    a = fig.anim("Search", 2800)
    eye_y = rig.at_head("eyes")[1]
    glass = lambda dx: merge(rig.reach("l", (rig.neck[0] + dx, eye_y + 18)), show("glass"),
                             look_at(dx / 8, 1), head(dx / 8, 0, dx / 4), mouth(3), brows(-2, 0))
    a.pose(0)
    route = [(400, -20), (1100, 6), (1800, -14), (2400, 2)]
    for (t0, x0), (t1, x1) in zip(route, route[1:]):
        for k in range(4):
            a.pose(t0 + (t1 - t0) * k / 4, glass(x0 + (x1 - x0) * k / 4))
    a.pose(2400, glass(2)).pose(2800)
    hook("Search", a)

    a = fig.anim("Suggest", 1800)
    finger = rig.reach("r", rig.out("r", 6, -34))
    bulb = lambda s, alpha=1: {("bulb", "alpha"): alpha, ("bulb", "sx"): s, ("bulb", "sy"): s}
    a.pose(0).pose(300, merge(finger, bulb(0.3, 0), brows(-4, 0)))
    a.pose(550, merge(finger, bulb(1.25), brows(-4, 0), mouth(5), look_at(1, -3)))
    a.pose(750, merge(finger, bulb(1), brows(-4, 0), mouth(5), look_at(1, -3)))
    a.pose(1400, merge(finger, bulb(1), brows(-3, 0), mouth(1), look_at(0, 0)))
    a.pose(1800)
    a.particles("bulb", 0, 0, **{"from": 550, "to": 1400, "rate": 14, "life": 700, "speed": 35,
                                 "size": 3.5, "grow": 0.4, "kind": "star",
                                 "colours": ("#fff59d", "#ffffff"), "seed": 51})
    hook("Suggest", a)

    a = fig.anim("Think", 2000)
    think = merge(rig.reach("r", chin_r), rig.reach("l", rig.out("l", 8, 28)), head(0, 0, 8),
                  look_at(2, -3), brows(-3, -8, 0, -4), mouth(4))
    a.pose(0).pose(500, think)
    a.pose(1200, merge(think, look_at(-1.5, -3.2))).pose(2000, think)
    hook("Think", a)

    a = fig.anim("Uncertain", 1600)
    shrug = merge(rig.reach("r", rig.out("r", 20, -8)), rig.reach("l", rig.out("l", 20, -8)),
                  head(0, 4, -8), mouth(4), brows(-4, 6, -2, 6), look_at(-1.5, -1))
    a.pose(0).pose(400, shrug).pose(1100, merge(shrug, head(0, 4, 8))).pose(1600)
    hook("Uncertain", a)

    a = fig.anim("Wave", 2000)
    hand_up = rig.out("r", 20, -32)
    base = merge(rig.reach("r", hand_up), mouth(5), eyes(0), head(0, 0, -6))
    a.pose(0).pose(350, base)
    for i, t in enumerate(range(500, 1700, 200)):
        a.pose(t, merge(base, {("fore_r", "rot"): base[("fore_r", "rot")] + (28 if i % 2 == 0 else -12)}))
    a.pose(1750, base).pose(2000)
    hook("Wave", a)

    a = fig.anim("Write", 2800)
    paper = (rig.neck[0] - 8, rig.neck[1] + 26)
    hold_paper = merge(rig.reach("l", paper), show("scroll"), show("quill"), head(0, 3, 4),
                       look_at(1, 3.2), mouth(0))
    a.pose(0).pose(400, merge(hold_paper, rig.reach("r", (paper[0] + 6, paper[1] - 4))))
    for i, t in enumerate(range(550, 2300, 125)):
        x = paper[0] + 2 + (i % 7) * 2.2
        y = paper[1] - 5 + (i // 7) * 4 + (2 if i % 2 else -1)
        a.pose(t, merge(hold_paper, rig.reach("r", (x, y))))
    a.pose(2450, merge(hold_paper, mouth(5), rig.reach("r", (paper[0] + 14, paper[1] - 10))))
    a.pose(2800)
    a.key("scroll", "look", [(0, 0), (900, 1), (1500, 2), (2100, 3)])
    hook("Write", a)

    a = fig.anim("Speaking", 480)
    a.key("mouth", "look", [(0, 1), (120, 0), (240, 3), (360, 1), (480, 1)])
    a.key("head", "y", [(0, 0), (240, -0.8), (480, 0)])
    hook("Speaking", a)

    a = fig.anim("Blink", 260)
    a.key("eye_l", "look", [(0, 0), (50, 1), (190, 0)])
    a.key("eye_r", "look", [(0, 0), (50, 1), (190, 0)])
    a.key("pupil_l", "alpha", [(0, 1), (50, 0), (190, 1)], ease="step")
    a.key("pupil_r", "alpha", [(0, 1), (50, 0), (190, 1)], ease="step")

    a = fig.anim("LookAround", 2400)
    a.pose(0).pose(300, look_at(-3, 0)).pose(900, look_at(-3, 0)).pose(1200, look_at(3, -1))
    a.pose(1800, look_at(3, -1)).pose(2100).pose(2400)
    hook("LookAround", a)

    fig.idles += [("Blink", 6), ("LookAround", 2)]
    steady_props(fig, rig)


def steady_props(fig, rig):
    for prop, (side, angle, per_gesture) in rig.steady.items():
        base = fig.parts[prop].rot
        r1, r2 = rig.rest[side]
        for a in fig.anims:
            want = per_gesture.get(a.name, angle)
            if want is None:
                continue
            for _, values in a.poses:
                if (prop, "rot") in values:
                    continue
                hand = r1 + values.get((f"arm_{side}", "rot"), 0) + r2 + values.get((f"fore_{side}", "rot"), 0)
                turn = want - hand - base
                while turn > 180:
                    turn -= 360
                while turn < -180:
                    turn += 360
                values[(prop, "rot")] = turn
