#!/usr/bin/env python3
"""Writes the shipped character files, characters/*.acs, from the drawings
and gestures below. Standard library only:

    python3 tools/agent/make_characters.py [OUTPUT_FOLDER]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from figure_kit import Figure, Part, circle, ellipse, line, linear, path, radial, rect, star  # noqa: E402
from gestures import Rig, add_gestures, hidden_props  # noqa: E402

INK = "#2d2440"          # the outline shared by every character
SIZE = (200, 212)
ROOT = (100, 204)
PROPS = ["book", "scroll", "quill", "glass", "bulb", "qmark", "bang", "tear"]


def ink(width=1.8):
    return {"stroke": INK, "width": width}


# ---------------------------------------------------------------- shared faces

def face_parts(fig, parent, eye_l, eye_r, eye_rx, eye_ry, iris, brow_y, brow_colour, mouth_at,
               mouth_ink="#5a2030", pupil_r=3.3, z=2, brow_w=6.5):
    for side, (x, y) in (("l", eye_l), ("r", eye_r)):
        fig.add(Part(f"eye_{side}", parent, (x, y), z=z, looks=[
            [ellipse(0, 0, eye_rx, eye_ry, fill="#ffffff", **ink(1.4))],
            [path(f"M {-eye_rx} 0 Q 0 {eye_ry * 0.55} {eye_rx} 0", stroke=INK, width=1.9, round_=True)],
            [path(f"M {-eye_rx} {eye_ry * 0.3} Q 0 {-eye_ry * 0.75} {eye_rx} {eye_ry * 0.3}",
                  stroke=INK, width=1.9, round_=True)],
        ]))
        fig.add(Part(f"pupil_{side}", f"eye_{side}", (0, eye_ry * 0.15), z=z + 0.1, shapes=[
            circle(0, 0, pupil_r, fill=radial(-0.8, -0.8, pupil_r * 1.3, iris, "#1c1430")),
            circle(1.1, -1.2, pupil_r * 0.36, fill="#ffffff"),
        ]))
        flip = -1 if side == "l" else 1
        fig.add(Part(f"brow_{side}", parent, (x, brow_y), z=z, shapes=[
            path(f"M {-brow_w / 2} 1 Q 0 -1.8 {brow_w / 2} 1", stroke=brow_colour, width=2.2, round_=True),
        ]))
    mx, my = mouth_at
    fig.add(Part("mouth", parent, (mx, my), z=z, looks=[
        [path("M -6 -1 Q 0 5 6 -1", stroke=mouth_ink, width=1.9, round_=True)],
        [path("M -5 -2 Q 0 -3 5 -2 Q 4.5 6 0 6 Q -4.5 6 -5 -2 Z", fill="#8a2f3a", stroke=mouth_ink, width=1.5),
         ellipse(0, 3.8, 2.6, 1.5, fill="#ff8a96")],
        [path("M -5 3 Q 0 -2 5 3", stroke=mouth_ink, width=1.9, round_=True)],
        [ellipse(0, 1, 2.6, 3.1, fill="#8a2f3a", stroke=mouth_ink, width=1.5)],
        [path("M -6 1 Q -3 -1.5 0 1 Q 3 3.5 6 1", stroke=mouth_ink, width=1.9, round_=True)],
        [path("M -7.5 -2 Q 0 -0.5 7.5 -2 Q 5.5 7.5 0 7.5 Q -5.5 7.5 -7.5 -2 Z", fill="#8a2f3a",
              stroke=mouth_ink, width=1.5),
         path("M -6.6 -1.5 Q 0 -0.3 6.6 -1.5 L 6 0.8 Q 0 1.8 -6 0.8 Z", fill="#ffffff"),
         ellipse(0, 5, 3, 1.6, fill="#ff8a96")],
    ]))


def props(fig, rig, places, hand_l="fore_l", hand_r="fore_r"):
    """The props every character can bring out, placed for its proportions."""
    book_at = (rig.neck[0], rig.neck[1] + 20)
    fig.add(Part("book", "body", book_at, z=2.8, alpha=0, looks=[
        [path("M -15 -8 Q -7 -11 0 -7 Q 7 -11 15 -8 L 15 8 Q 7 5 0 9 Q -7 5 -15 8 Z",
              fill="#8d4b2a", **ink(1.5)),
         path("M -13.5 -7.5 Q -7 -10 -0.5 -6.5 L -0.5 7.5 Q -7 4.5 -13.5 6.5 Z", fill="#fffaf0", **ink(1)),
         path("M 13.5 -7.5 Q 7 -10 0.5 -6.5 L 0.5 7.5 Q 7 4.5 13.5 6.5 Z", fill="#fffaf0", **ink(1)),
         line(-11, -4, -3, -3, stroke="#9aa3b5", width=1), line(-11, -1, -3, 0, stroke="#9aa3b5", width=1),
         line(-11, 2, -3, 3, stroke="#9aa3b5", width=1), line(3, -3, 11, -4, stroke="#9aa3b5", width=1),
         line(3, 0, 11, -1, stroke="#9aa3b5", width=1), line(3, 3, 11, 2, stroke="#9aa3b5", width=1)],
        [path("M -15 -8 Q -7 -11 0 -7 Q 7 -11 15 -8 L 15 8 Q 7 5 0 9 Q -7 5 -15 8 Z",
              fill="#8d4b2a", **ink(1.5)),
         path("M -13.5 -7.5 Q -7 -10 -0.5 -6.5 L -0.5 7.5 Q -7 4.5 -13.5 6.5 Z", fill="#fffaf0", **ink(1)),
         path("M 13.5 -7.5 Q 7 -10 0.5 -6.5 L 0.5 7.5 Q 7 4.5 13.5 6.5 Z", fill="#fffaf0", **ink(1)),
         path("M 0.5 -6.5 Q 5 -16 10 -13 L 8 1 Q 4 -1 0.5 7.5 Z", fill="#ffffff", **ink(1))],
    ]))
    paper = (rig.neck[0] - 8, rig.neck[1] + 26)
    sheet = path("M -6 -11 L 22 -12 L 23 9 L -5 10 Z", fill="#fff6dc", **ink(1.3))
    ink_line = lambda y, w: line(-1, y, -1 + w, y - 0.3, stroke="#4a5a9a", width=1.1, round_=True)
    fig.add(Part("scroll", "body", paper, z=3.2, alpha=0, looks=[
        [sheet], [sheet, ink_line(-6, 16)], [sheet, ink_line(-6, 16), ink_line(-2, 18)],
        [sheet, ink_line(-6, 16), ink_line(-2, 18), ink_line(2, 12)],
    ]))
    fig.add(Part("quill", hand_r, (0, rig.fore), z=3.3, alpha=0, shapes=[
        path("M 0 -2 Q 3 -14 12 -26 Q 6 -12 1.5 -1 Z", fill="#ffffff", **ink(1.2)),
        line(0, 0, 0, -4, stroke="#3a3a3a", width=1.4, round_=True),
    ]))
    fig.add(Part("glass", hand_l, (0, rig.fore), z=3.6, alpha=0, shapes=[
        rect(-1.8, -2, 3.6, 10, 1.5, fill="#7b4a2a", **ink(1.2)),
        circle(0, 17, 9, fill="#3b4a66", **ink(1.4)),
        circle(0, 17, 7.2, fill=radial(-2, 14, 9, "#e9f7ffd0", "#9fd3f0a0")),
        path("M -3.5 20 Q -1.5 23 2 23", stroke="#ffffff", width=1.4, round_=True),
    ]))
    bx, by = places["bulb"]
    fig.add(Part("bulb", "head", (bx, by), z=4, alpha=0, shapes=[
        circle(0, 0, 15, fill=radial(0, 0, 15, "#fff8b0a0", "#fff8b000")),
        line(-13, -8, -17, -10, stroke="#f5c518", width=1.6, round_=True),
        line(13, -8, 17, -10, stroke="#f5c518", width=1.6, round_=True),
        line(0, -14, 0, -18, stroke="#f5c518", width=1.6, round_=True),
        line(-10, 3, -14, 4, stroke="#f5c518", width=1.6, round_=True),
        line(10, 3, 14, 4, stroke="#f5c518", width=1.6, round_=True),
        path("M -7.5 0 Q -7.5 -10 0 -10 Q 7.5 -10 7.5 0 Q 7.5 4 4 7 L -4 7 Q -7.5 4 -7.5 0 Z",
             fill=radial(-2, -4, 11, "#fffde0", "#ffd740"), **ink(1.4)),
        rect(-4, 7, 8, 5, 1.2, fill="#9aa0ad", **ink(1.2)),
        path("M -2.5 4 L -1 0 L 1 3 L 2.5 -1", stroke="#e0a000", width=1.1, round_=True),
    ]))
    qx, qy = places["qmark"]
    q = "M -5 -7 Q -5 -14 1 -14 Q 7 -14 7 -8 Q 7 -4 2 -1.5 Q 0 -0.5 0 3.5"
    fig.add(Part("qmark", "head", (qx, qy), z=4, alpha=0, shapes=[
        path(q, stroke=INK, width=6, round_=True), path(q, stroke="#ff9f1c", width=3.4, round_=True),
        circle(0, 9, 2.8, fill="#ff9f1c", **ink(1.3)),
    ]))
    ex, ey = places["bang"]
    fig.add(Part("bang", "head", (ex, ey), z=4, alpha=0, shapes=[
        line(0, -14, 0, 1, stroke=INK, width=7, round_=True),
        line(0, -14, 0, 1, stroke="#ff4d6d", width=4.4, round_=True),
        circle(0, 8, 3, fill="#ff4d6d", **ink(1.3)),
    ]))
    tx, ty = places["tear"]
    fig.add(Part("tear", "head", (tx, ty), z=4, alpha=0, shapes=[
        path("M 0 -4 Q 3.5 1 3.5 3 Q 3.5 6 0 6 Q -3.5 6 -3.5 3 Q -3.5 1 0 -4 Z",
             fill=linear(0, -4, 0, 6, "#d6f0ff", "#5fb4ff"), stroke="#2f6fb0", width=1),
    ]))
    hidden_props(fig, PROPS)
    fig.parts[hand_r].z = 3.35   # writes on top of the sheet the other hand holds
    rig.steady["glass"] = ("l", None, {"Search": 178})
    rig.steady["quill"] = ("r", None, {"Write": 8})


def arm_parts(fig, rig, sleeve, cuff, hand, hand_r=5.2, upper_w=5.2, bell=True, z=3):
    """Two-part arms: the upper arm, and the forearm with its hand."""
    for side in ("l", "r"):
        r1, r2 = rig.rest[side]
        u, f = rig.upper, rig.fore
        fig.add(Part(f"arm_{side}", "body", rig.shoulder[side], z=z, rot=r1, shapes=[
            path(f"M {-upper_w} -2 Q 0 -5 {upper_w} -2 L {upper_w * 0.95} {u + 1} L {-upper_w * 0.95} {u + 1} Z",
                 fill=sleeve, **ink(1.6)),
        ]))
        w0, w1 = upper_w * 0.95, (upper_w * 1.55 if bell else upper_w * 0.9)
        shapes = [
            path(f"M {-w0} -1 L {w0} -1 L {w1} {f - 4} Q 0 {f - 1} {-w1} {f - 4} Z", fill=sleeve, **ink(1.6)),
            path(f"M {-w1} {f - 4} Q 0 {f - 1} {w1} {f - 4} L {w1 * 0.96} {f - 7} Q 0 {f - 4.5} {-w1 * 0.96} {f - 7} Z",
                 fill=cuff),
            circle(0, f, hand_r, fill=hand, **ink(1.5)),
        ]
        fig.add(Part(f"fore_{side}", f"arm_{side}", (0, u), z=z + 0.1, rot=r2, shapes=shapes))


# ---------------------------------------------------------------- Velmor, the young wizard

def velmor():
    fig = Figure("Velmor", SIZE, (122, 118))
    skin, skin_dark = "#ffe1c6", "#f2c29a"
    robe_top, robe_bottom, gold = "#7c6cf0", "#4a37b0", "#f5c84c"
    rig = Rig(shoulder_l=(-13, -53), shoulder_r=(13, -53), upper=16, fore=19,
              rest_l=(18, -12), rest_r=(-18, 12), neck=(0, -57),
              head={"chin": (0, -1), "top": (0, -46), "mouth": (0, -8.5), "eyes": (0, -19.5)})

    fig.add(Part("root", None, ROOT, shapes=[
        ellipse(0, 2, 34, 4.5, fill="#00000022"),
        ellipse(-12, 0, 9.5, 4.8, fill="#6d3f20", **ink(1.5)),
        ellipse(12, 0, 9.5, 4.8, fill="#6d3f20", **ink(1.5)),
    ]))
    fig.add(Part("body", "root", (0, -4), shapes=[
        path("M -13 -58 C -22 -40 -30 -20 -35 -1 Q 0 6 35 -1 C 30 -20 22 -40 13 -58 Q 0 -62 -13 -58 Z",
             fill=linear(0, -60, 0, 2, robe_top, robe_bottom), **ink(2)),
        path("M -35 -1 Q 0 6 35 -1 L 33.6 -6 Q 0 1 -33.6 -6 Z", fill=gold),
        path("M -9 -58 L 0 -45 L 9 -58", fill="#fff2c0", **ink(1.4)),
        star(0, -40, 3.2, 1.4, fill=gold, stroke="#b0841c", width=0.8),
        star(-16, -20, 3.6, 1.5, fill="#ffe27a"), star(14, -13, 3, 1.3, fill="#ffe27a"),
        star(20, -31, 2.4, 1, fill="#ffe27a"), star(-6, -8, 2.2, 1, fill="#ffe27a"),
    ]))
    fig.add(Part("head", "body", rig.neck, z=1, shapes=[
        ellipse(-23.5, -21, 4.2, 6.2, fill=skin_dark, **ink(1.5)),
        ellipse(23.5, -21, 4.2, 6.2, fill=skin_dark, **ink(1.5)),
        circle(0, -23, 24, fill=radial(-8, -32, 32, "#fff0e0", skin), **ink(2)),
        path("M -23 -30 Q -25.5 -16 -18 -10 Q -20 -22 -13 -29 Z", fill="#8a5a30", **ink(1.2)),
        path("M 23 -30 Q 25.5 -16 18 -10 Q 20 -22 13 -29 Z", fill="#8a5a30", **ink(1.2)),
        path("M -21 -34 Q -13 -28 -6 -33 Q 2 -27 8 -33 Q 15 -28 21 -34 L 21 -39 L -21 -39 Z",
             fill="#8a5a30", **ink(1.2)),
        ellipse(-14.5, -10.5, 4.4, 2.7, fill="#ff9aa880"),
        ellipse(14.5, -10.5, 4.4, 2.7, fill="#ff9aa880"),
        ellipse(0, -14, 2.4, 1.8, fill="#e8a27c"),
    ]))
    fig.add(Part("hat", "head", (0, -38), z=1.5, shapes=[
        path("M -19 0 C -14 -20 -3 -36 10 -49 Q 15 -52 13.5 -46 C 10 -32 12 -16 19 0 Z",
             fill=linear(-10, -40, 10, 0, "#4d5fd6", "#2a3590"), **ink(2)),
        path("M -18.6 -1 Q 0 -6 18.6 -1 L 17.4 -7 Q 0 -11.5 -17.4 -7 Z", fill=gold, **ink(1.2)),
        ellipse(0, 1, 31, 6.5, fill=linear(0, -5, 0, 7, "#4454c4", "#2b3591"), **ink(1.8)),
        star(-2, -20, 4.4, 1.9, fill="#ffe27a", stroke="#c89a20", width=0.8),
        star(7, -33, 3, 1.3, fill="#ffe27a"),
        path("M 6 -15 Q 11 -13 10 -8 Q 13 -12 9 -16 Q 8 -16.5 6 -15 Z", fill="#fff2b0"),
        star(13.5, -48, 3.6, 1.6, fill="#ffe27a", stroke="#c89a20", width=0.8),
    ]))
    face_parts(fig, "head", (-9, -19.5), (9, -19.5), 6, 7.4, "#3f7be0", -29.5, "#6b3f20", (0, -8.5),
               pupil_r=3.9)

    arm_parts(fig, rig, sleeve=linear(0, 0, 0, 20, robe_top, "#5a48c8"), cuff=gold, hand=skin)
    fig.add(Part("wand", "fore_r", (0, rig.fore), z=3.3, rot=-135 - (rig.rest["r"][0] + rig.rest["r"][1]), shapes=[
        rect(-1.5, -6, 3, 30, 1.4, fill=linear(-1.5, 0, 1.5, 0, "#8a5a2b", "#4e3016"), **ink(1.1)),
        star(0, 26, 6, 2.6, fill=radial(0, 26, 6, "#fffbe0", "#ffd23f"), stroke="#b8860b", width=1.1),
    ]))
    rig.magic = [("wand", 0, 26)]
    rig.steady["wand"] = ("r", -132, {"DoMagic1": -165, "Think": -95, "Write": None, "Read": -110, "Search": -110})
    rig.magic_colours = ("#fff3a0", "#c9b8ff")
    props(fig, rig, {"bulb": (26, -66), "qmark": (-22, -64), "bang": (24, -60), "tear": (11, -13)})

    def magic_hat(a):
        a.key("hat", "rot", [(0, 0), (900, -5), (1800, 4), (2700, -4), (3600, 0)])
    rig.hooks["DoMagic1"] = magic_hat
    rig.hooks["Write"] = lambda a: a.key("wand", "alpha", [(0, 1), (300, 0), (2500, 0), (2800, 1)])

    add_gestures(fig, rig)

    a = fig.anim("TwirlWand", 1400)
    a.key("wand", "rot", [(0, 0), (500, -40), (900, 20), (1400, 0)])
    a.particles("wand", 0, 26, **{"from": 300, "to": 1000, "rate": 12, "life": 700, "speed": 25,
                                  "size": 3.5, "grow": 0.4, "kind": "star",
                                  "colours": rig.magic_colours, "seed": 61})
    fig.idles.append(("TwirlWand", 1))
    return fig


CHARACTERS = {"velmor": velmor}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "characters")
    os.makedirs(out, exist_ok=True)
    for name, make in CHARACTERS.items():
        with open(os.path.join(out, name + ".acs"), "w", encoding="utf-8", newline="\n") as f:
            f.write(make().text())


if __name__ == "__main__":
    main()
