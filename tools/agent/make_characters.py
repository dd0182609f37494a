#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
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


def arm_parts(fig, rig, sleeve=None, cuff=None, hand=None, hand_r=5.2, upper_w=5.2, bell=True, z=3,
              upper_shapes=None, fore_shapes=None):
    """Two-part arms: the upper arm, and the forearm with its hand. Shapes
    come from upper_shapes(length) and fore_shapes(length) when given."""
    u, f = rig.upper, rig.fore
    if upper_shapes is None:
        def upper_shapes(u):
            return [path(f"M {-upper_w} -2 Q 0 -5 {upper_w} -2 L {upper_w * 0.95} {u + 1} "
                         f"L {-upper_w * 0.95} {u + 1} Z", fill=sleeve, **ink(1.6))]
    if fore_shapes is None:
        def fore_shapes(f):
            w0, w1 = upper_w * 0.95, (upper_w * 1.55 if bell else upper_w * 0.9)
            return [
                path(f"M {-w0} -1 L {w0} -1 L {w1} {f - 4} Q 0 {f - 1} {-w1} {f - 4} Z", fill=sleeve, **ink(1.6)),
                path(f"M {-w1} {f - 4} Q 0 {f - 1} {w1} {f - 4} L {w1 * 0.96} {f - 7} "
                     f"Q 0 {f - 4.5} {-w1 * 0.96} {f - 7} Z", fill=cuff),
                circle(0, f, hand_r, fill=hand, **ink(1.5)),
            ]
    for side in ("l", "r"):
        r1, r2 = rig.rest[side]
        fig.add(Part(f"arm_{side}", "body", rig.shoulder[side], z=z, rot=r1, shapes=upper_shapes(u)))
        fig.add(Part(f"fore_{side}", f"arm_{side}", (0, u), z=z + 0.1, rot=r2, shapes=fore_shapes(f)))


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
    wand_angle = -132   # up and out, as it is held at rest
    fig.add(Part("wand", "fore_r", (0, rig.fore), z=3.3, rot=wand_angle - (rig.rest["r"][0] + rig.rest["r"][1]), shapes=[
        rect(-1.5, -6, 3, 30, 1.4, fill=linear(-1.5, 0, 1.5, 0, "#8a5a2b", "#4e3016"), **ink(1.1)),
        star(0, 26, 6, 2.6, fill=radial(0, 26, 6, "#fffbe0", "#ffd23f"), stroke="#b8860b", width=1.1),
    ]))
    rig.magic = [("wand", 0, 26)]
    rig.steady["wand"] = ("r", wand_angle, {"DoMagic1": -165, "Think": -95, "Write": None, "Read": -110, "Search": -110})
    rig.magic_colours = ("#ffd84a", "#a47bff")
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


# ---------------------------------------------------------------- Robby, the robot

def robby():
    fig = Figure("Robby", SIZE, (126, 112))
    metal = linear(0, -50, 0, -6, "#e4ebf3", "#93a6bd")
    dark, orange, led = "#5b6b80", "#f39c3d", "#6fe6ff"
    rig = Rig(shoulder_l=(-25, -44), shoulder_r=(25, -44), upper=15, fore=17,
              rest_l=(12, -8), rest_r=(-12, 8), neck=(0, -53),
              head={"chin": (0, -4), "top": (0, -47), "mouth": (0, -16), "eyes": (0, -27)})

    fig.add(Part("root", None, ROOT, shapes=[
        ellipse(0, 2, 32, 4.5, fill="#00000022"),
        rect(-15, -22, 9, 18, 3, fill=linear(-15, 0, -6, 0, "#c4d0de", "#7f91a8"), **ink(1.5)),
        rect(6, -22, 9, 18, 3, fill=linear(6, 0, 15, 0, "#c4d0de", "#7f91a8"), **ink(1.5)),
        rect(-21, -7, 19, 9, 4, fill=linear(0, -7, 0, 2, "#7a8aa0", "#46546a"), **ink(1.6)),
        rect(2, -7, 19, 9, 4, fill=linear(0, -7, 0, 2, "#7a8aa0", "#46546a"), **ink(1.6)),
    ]))
    fig.add(Part("body", "root", (0, -14), shapes=[
        rect(-6, -57, 12, 9, 2, fill=dark, **ink(1.5)),
        circle(-25, -44, 5.5, fill=dark, **ink(1.5)),
        circle(25, -44, 5.5, fill=dark, **ink(1.5)),
        rect(-24, -50, 48, 44, 10, fill=metal, **ink(2)),
        rect(-20, -47, 18, 4, 2, fill="#ffffff70"),
        rect(-15, -42, 30, 21, 5, fill="#2b3a55", **ink(1.4)),
        circle(-8, -35.5, 2.7, fill="#ff5a5a", stroke="#1c2436", width=0.8),
        circle(0, -35.5, 2.7, fill="#ffd23f", stroke="#1c2436", width=0.8),
        circle(8, -35.5, 2.7, fill="#5ae07a", stroke="#1c2436", width=0.8),
        rect(-10, -29, 20, 3, 1.5, fill=led),
        rect(-10, -25, 13, 2.5, 1.2, fill="#3aa0c0"),
        rect(-24, -16, 48, 4.5, 0, fill="#8596ad"),
        circle(-19, -45, 1.4, fill="#7d8ea5"), circle(19, -45, 1.4, fill="#7d8ea5"),
        circle(-19, -10, 1.4, fill="#7d8ea5"), circle(19, -10, 1.4, fill="#7d8ea5"),
    ]))
    fig.add(Part("head", "body", rig.neck, z=1, shapes=[
        rect(-31, -33, 7, 15, 2.5, fill=orange, **ink(1.5)),
        rect(24, -33, 7, 15, 2.5, fill=orange, **ink(1.5)),
        rect(-26, -47, 52, 43, 11, fill=linear(0, -47, 0, -4, "#eef3f8", "#9fb0c6"), **ink(2)),
        rect(-21, -44, 20, 4.5, 2.2, fill="#ffffff90"),
        rect(-20, -41, 40, 31, 8, fill=radial(0, -30, 30, "#2c4470", "#141f36"), stroke="#0e1626", width=1.5),
        path("M -15 -38 Q 0 -40 13 -38", stroke="#ffffff40", width=1.6, round_=True),
        ellipse(-14.5, -14.5, 3.4, 2, fill="#ff7fa860"), ellipse(14.5, -14.5, 3.4, 2, fill="#ff7fa860"),
    ]))
    fig.add(Part("antenna", "head", (0, -47), z=0.9, shapes=[
        line(0, 0, 0, -11, stroke=dark, width=2.6, round_=True),
    ]))
    fig.add(Part("antenna_ball", "antenna", (0, -14), z=0.95, shapes=[
        circle(0, 0, 7, fill=radial(0, 0, 7, "#ff6b6b60", "#ff6b6b00")),
        circle(0, 0, 4.3, fill=radial(-1.2, -1.4, 5, "#ffc0c0", "#ff3b3b"), **ink(1.4)),
    ]))
    for side, x in (("l", -9.5), ("r", 9.5)):
        fig.add(Part(f"eye_{side}", "head", (x, -27), z=2, looks=[
            [rect(-6, -7, 12, 14, 5, fill=radial(0, -1, 9, "#d9fdff", "#39d3f2"), stroke="#9ff6ff", width=0.8)],
            [line(-5.5, 0, 5.5, 0, stroke=led, width=2.4, round_=True)],
            [path("M -5.5 2 Q 0 -5 5.5 2", stroke=led, width=2.4, round_=True)],
        ]))
        fig.add(Part(f"pupil_{side}", f"eye_{side}", (0, 0.5), z=2.1, shapes=[
            circle(0, 0, 3.1, fill="#0b4f7a"), circle(1, -1.1, 1.1, fill="#ffffff"),
        ]))
        fig.add(Part(f"brow_{side}", "head", (x, -36.5), z=2, shapes=[
            line(-4.5, 0, 4.5, 0, stroke=led, width=2.2, round_=True),
        ]))
    fig.add(Part("mouth", "head", (0, -16.5), z=2, looks=[
        [path("M -7 -1.5 Q 0 4 7 -1.5", stroke=led, width=2.3, round_=True)],
        [rect(-6, -3, 12, 7, 3, fill=led), rect(-4, -1.5, 8, 2, 1, fill="#b9f8ff")],
        [path("M -6 3 Q 0 -2 6 3", stroke=led, width=2.3, round_=True)],
        [circle(0, 0.5, 2.9, fill=led)],
        [path("M -7 0 L -3.5 -2 L 0 1.5 L 3.5 -2 L 7 0", stroke=led, width=2.1, round_=True)],
        [path("M -8 -2 L 8 -2 Q 7 5 0 5.5 Q -7 5 -8 -2 Z", fill=led)],
    ]))

    def upper(u):
        return [rect(-4, -2, 8, u + 3, 4, fill=linear(-4, 0, 4, 0, "#d7e0ea", "#8a9cb3"), **ink(1.5)),
                line(-4, u * 0.45, 4, u * 0.45, stroke="#7d8ea5", width=1.1)]

    def fore(f):
        return [rect(-3.6, 0, 7.2, f - 3, 3.5, fill=linear(-4, 0, 4, 0, "#d7e0ea", "#8a9cb3"), **ink(1.5)),
                circle(0, 0, 4.4, fill=dark, **ink(1.3)),
                path(f"M -5.5 {f - 3} Q -7 {f + 5} -2 {f + 6} L -1.5 {f + 2} Q 0 {f + 1} 1.5 {f + 2} "
                     f"L 2 {f + 6} Q 7 {f + 5} 5.5 {f - 3} Z", fill=orange, **ink(1.4))]

    arm_parts(fig, rig, upper_shapes=upper, fore_shapes=fore)
    rig.magic = [("antenna_ball", 0, 0), ("fore_r", 0, rig.fore + 2), ("fore_l", 0, rig.fore + 2)]
    rig.magic_colours = ("#4fe3ff", "#ffe45c")
    props(fig, rig, {"bulb": (32, -64), "qmark": (-30, -62), "bang": (30, -60), "tear": (13, -22)})

    def antenna_fizz(a):
        a.key("antenna_ball", "sx", [(0, 1), (600, 1.4), (900, 1), (1500, 1.4), (1800, 1), (2400, 1.4), (3300, 1)])
        a.key("antenna_ball", "sy", [(0, 1), (600, 1.4), (900, 1), (1500, 1.4), (1800, 1), (2400, 1.4), (3300, 1)])
        a.key("antenna", "rot", [(0, 0), (700, -12), (1400, 12), (2100, -12), (2800, 12), (3500, 0)])
    rig.hooks["DoMagic1"] = antenna_fizz
    rig.hooks["GetAttention"] = lambda a: a.key("antenna_ball", "alpha", [(0, 1), (300, 0.3), (600, 1), (900, 0.3), (1200, 1)], ease="step")
    rig.hooks["Confused"] = lambda a: a.key("antenna", "rot", [(0, 0), (500, 18), (900, -14), (1300, 16), (1700, -10), (2200, 0)])

    add_gestures(fig, rig)

    a = fig.anim("AntennaBlink", 1200)
    a.key("antenna_ball", "sx", [(0, 1), (300, 1.35), (600, 1), (900, 1.35), (1200, 1)])
    a.key("antenna_ball", "sy", [(0, 1), (300, 1.35), (600, 1), (900, 1.35), (1200, 1)])
    a.key("antenna", "rot", [(0, 0), (400, 8), (800, -6), (1200, 0)])
    fig.idles.append(("AntennaBlink", 2))
    return fig


# ---------------------------------------------------------------- Peedy, the parrot

def peedy():
    fig = Figure("Peedy", SIZE, (124, 116))
    green = linear(0, -66, 0, 0, "#79e070", "#2f9e48")
    rig = Rig(shoulder_l=(-21, -47), shoulder_r=(21, -47), upper=14, fore=18,
              rest_l=(14, -6), rest_r=(-14, 6), neck=(0, -58),
              head={"chin": (0, -1), "top": (0, -45), "mouth": (0, -9), "eyes": (0, -23)})
    beak_ink = {"stroke": "#8a4a10", "width": 1.5}

    fig.add(Part("root", None, ROOT, shapes=[
        ellipse(0, 2, 28, 4, fill="#00000022"),
        rect(-11, -11, 3.5, 9, 1.5, fill="#f0a040", **ink(1.2)),
        rect(7.5, -11, 3.5, 9, 1.5, fill="#f0a040", **ink(1.2)),
        path("M -17 1 Q -16 -4 -9.5 -4 Q -3 -4 -2 1 Q -5 0 -7 1.5 Q -9.5 0 -12 1.5 Q -14 0 -17 1 Z",
             fill="#f7b24a", **ink(1.3)),
        path("M 2 1 Q 3 -4 9.5 -4 Q 16 -4 17 1 Q 14 0 12 1.5 Q 9.5 0 7 1.5 Q 5 0 2 1 Z",
             fill="#f7b24a", **ink(1.3)),
    ]))
    fig.add(Part("body", "root", (0, -9)))
    fig.add(Part("tail", "body", (0, -8), z=-1, shapes=[
        path("M -9 -2 Q -16 10 -12 22 Q -5 14 -2 -2 Z", fill=linear(0, 0, 0, 22, "#ff6a4d", "#d83a2a"), **ink(1.5)),
        path("M -3 -2 Q -3 14 2 25 Q 7 13 4 -2 Z", fill=linear(0, 0, 0, 25, "#4aa3ff", "#2a62c8"), **ink(1.5)),
        path("M 3 -2 Q 10 10 13 21 Q 16 9 9 -2 Z", fill=linear(0, 0, 0, 21, "#ffd45a", "#f0a020"), **ink(1.5)),
    ]))
    fig.parts["body"].shapes = [
        path("M 0 -66 C 23 -66 31 -42 29 -23 C 27 -6 15 0 0 0 C -15 0 -27 -6 -29 -23 "
             "C -31 -42 -23 -66 0 -66 Z", fill=green, **ink(2)),
        ellipse(0, -22, 16.5, 19.5, fill=linear(0, -41, 0, -3, "#fff6c0", "#ffcf5c")),
        path("M -9 -29 Q -5.5 -26 -2 -29", stroke="#e8a93a", width=1.2, round_=True),
        path("M 2 -29 Q 5.5 -26 9 -29", stroke="#e8a93a", width=1.2, round_=True),
        path("M -5.5 -20 Q -2 -17 1.5 -20", stroke="#e8a93a", width=1.2, round_=True),
        path("M 4 -13 Q 7 -10.5 10 -13", stroke="#e8a93a", width=1.2, round_=True),
    ]
    fig.add(Part("head", "body", rig.neck, z=1, shapes=[
        circle(0, -21, 24, fill=radial(-8, -32, 34, "#98ee92", "#3cb852"), **ink(2)),
        ellipse(-10, -22, 10.5, 11.5, fill="#d9fbcc"),
        ellipse(10, -22, 10.5, 11.5, fill="#d9fbcc"),
        ellipse(-17, -9, 4, 2.5, fill="#ff9aa880"), ellipse(17, -9, 4, 2.5, fill="#ff9aa880"),
    ]))
    fig.add(Part("crest", "head", (0, -43), z=0.9, shapes=[
        path("M -3 6 Q -17 -6 -12 -19 Q -4 -7 1 4 Z", fill="#ff5a4e", **ink(1.5)),
        path("M -1 6 Q -3 -14 5 -23 Q 7 -9 4 5 Z", fill="#ff8a3d", **ink(1.5)),
        path("M 2 6 Q 10 -5 18 -11 Q 14 2 6 7 Z", fill="#ffc23d", **ink(1.5)),
    ]))
    face_parts(fig, "head", (-9.5, -23), (9.5, -23), 6.5, 7.6, "#3d2a18", -34, "#2f7a3a", (0, -9),
               pupil_r=4.3)
    # The beak is the parrot's mouth: its looks replace the shared ones.
    upper_beak = path("M -8.5 -6 Q 0 -10 8.5 -6 Q 8 3 0 10 Q -8 3 -8.5 -6 Z",
                      fill=linear(0, -9, 0, 10, "#ffcb5c", "#f08a24"), **beak_ink)
    nostrils = [circle(-2.6, -4.6, 0.9, fill="#b86a1a"), circle(2.6, -4.6, 0.9, fill="#b86a1a")]
    lower = lambda drop: path(f"M -5 {3 + drop} Q 0 {9 + drop * 1.6} 5 {3 + drop} Q 3 {8 + drop * 1.4} 0 "
                              f"{9 + drop * 1.5} Q -3 {8 + drop * 1.4} -5 {3 + drop} Z", fill="#e07a22", **beak_ink)
    inside = lambda h: ellipse(0, 5 + h / 2, 5, 2 + h, fill="#7a2430", stroke="#5a1a22", width=1)
    tongue = lambda h: ellipse(0, 6 + h, 2.6, 1.4, fill="#ff8a96")
    corner = lambda y1, y2: [path(f"M -8.6 -3 Q -10.5 {y1} -9 {y2}", stroke=INK, width=1.3, round_=True),
                             path(f"M 8.6 -3 Q 10.5 {y1} 9 {y2}", stroke=INK, width=1.3, round_=True)]
    fig.parts["mouth"].looks = [
        [lower(0), upper_beak, *nostrils, *corner(-1, 1)],
        [inside(4), tongue(3), lower(5), upper_beak, *nostrils],
        [lower(0), upper_beak, *nostrils, *corner(-1.5, -4.5)],
        [inside(2), lower(2.5), upper_beak, *nostrils],
        [lower(0), upper_beak, *nostrils, path("M -9 -3 Q -10 -1 -9.5 1", stroke=INK, width=1.3, round_=True)],
        [inside(6), tongue(5), lower(7), upper_beak, *nostrils, *corner(-1, 1)],
    ]
    fig.parts["mouth"].z = 2.3

    def upper(u):
        return [path(f"M -7 -2 Q 0 -6 7 -2 L 7.5 {u + 1} L -7.5 {u + 1} Z",
                     fill=linear(0, 0, 0, u, "#6fd866", "#3cb852"), **ink(1.6))]

    def fore(f):
        return [path(f"M -7.5 -1 L 7.5 -1 Q 9 {f - 2} 2 {f + 7} Q 0 {f + 3} -2.5 {f + 7} Q -9 {f - 2} -7.5 -1 Z",
                     fill=linear(0, 0, 0, f + 7, "#4cc35a", "#2f6fd8"), **ink(1.6)),
                path(f"M -3 {f - 5} Q -2 {f + 1} -1.5 {f + 5}", stroke="#1f4fa0", width=1.1, round_=True),
                path(f"M 3 {f - 5} Q 2 {f + 1} 1.5 {f + 5}", stroke="#1f4fa0", width=1.1, round_=True),
                path(f"M -7 {f * 0.35} Q 0 {f * 0.35 + 3} 7 {f * 0.35}", stroke="#2f9e48", width=1.1)]

    arm_parts(fig, rig, upper_shapes=upper, fore_shapes=fore)
    rig.magic = [("fore_r", 0, rig.fore + 4), ("crest", 0, -16)]
    rig.magic_colours = ("#ffd84a", "#4fdc74")
    props(fig, rig, {"bulb": (32, -60), "qmark": (-30, -58), "bang": (30, -56), "tear": (14, -15)})

    def tail_wag(a):
        a.key("tail", "rot", [(0, 0), (300, 10), (600, -8), (900, 10), (1200, -8), (1500, 0)])
    rig.hooks["Pleased"] = tail_wag
    rig.hooks["GetAttention"] = lambda a: a.key("crest", "rot", [(0, 0), (250, -14), (500, 12), (750, -14), (1000, 12), (1300, 0)])
    rig.hooks["Confused"] = lambda a: a.key("crest", "sy", [(0, 1), (400, 0.8), (1800, 0.8), (2200, 1)])
    rig.hooks["Sad"] = lambda a: a.key("crest", "rot", [(0, 0), (500, 20), (1800, 20), (2200, 0)])
    add_gestures(fig, rig)

    a = fig.anim("Ruffle", 1400)
    a.key("body", "sx", [(0, 1), (250, 1.06), (500, 0.98), (750, 1.04), (1000, 1)])
    a.key("crest", "rot", [(0, 0), (300, -12), (600, 10), (900, -6), (1200, 0)])
    a.key("tail", "rot", [(0, 0), (350, 8), (700, -6), (1050, 4), (1400, 0)])
    fig.idles.append(("Ruffle", 2))
    return fig


# ---------------------------------------------------------------- Geenie, the genie

def geenie():
    fig = Figure("Geenie", SIZE, (122, 100))
    skin = radial(-8, -34, 36, "#9ccfff", "#4f95ea")
    skin_flat, gold, vest = "#5fa3f2", "#f5c542", linear(0, -50, 0, 0, "#a55bc9", "#6d2e94")
    rig = Rig(shoulder_l=(-22, -42), shoulder_r=(22, -42), upper=16, fore=19,
              rest_l=(26, -34), rest_r=(-26, 34), neck=(0, -48),
              head={"chin": (0, 1), "top": (0, -44), "mouth": (0, -9), "eyes": (0, -21)})

    fig.add(Part("root", None, ROOT, shapes=[ellipse(6, 2, 18, 3.5, fill="#00000018")]))
    fig.add(Part("tail", "root", (0, -46), z=-0.5, shapes=[
        path("M -19 0 C -25 14 -12 22 -2 28 C 8 33 16 34 12 44 C 24 38 22 26 10 20 C 2 16 16 8 19 0 Z",
             fill=linear(0, 0, 0, 44, "#7cc0ff", "#d6ecff"), **ink(1.8)),
        path("M -10 6 C -12 14 -2 20 6 22", stroke="#4f8fdc", width=1.4, round_=True),
        path("M 8 26 C 14 28 16 32 13 38", stroke="#4f8fdc", width=1.2, round_=True),
    ]))
    fig.add(Part("body", "root", (0, -44), shapes=[
        path("M -22 -46 Q -27 -20 -16 0 L 16 0 Q 27 -20 22 -46 Q 0 -53 -22 -46 Z", fill=skin, **ink(2)),
        path("M -7 -33 Q -3.5 -30 0 -33 Q 3.5 -30 7 -33", stroke="#3f7fd0", width=1.2, round_=True),
        path("M -22 -46 Q -27 -20 -16 0 L -6 0 Q -11 -24 -9 -48 Z", fill=vest, **ink(1.6)),
        path("M 22 -46 Q 27 -20 16 0 L 6 0 Q 11 -24 9 -48 Z", fill=vest, **ink(1.6)),
        path("M -9 -48 Q -11 -24 -6 0", stroke=gold, width=1.6),
        path("M 9 -48 Q 11 -24 6 0", stroke=gold, width=1.6),
        path("M -17 -5 Q 0 1 17 -5 L 16.5 2 Q 0 8 -16.5 2 Z", fill=gold, **ink(1.4)),
        circle(0, -0.5, 3, fill="#e74c3c", stroke="#8a1f1f", width=1),
    ]))
    fig.add(Part("head", "body", rig.neck, z=1, shapes=[
        path("M -19 -25 L -30 -34 L -20 -13 Z", fill=skin_flat, **ink(1.6)),
        path("M 19 -25 L 30 -34 L 20 -13 Z", fill=skin_flat, **ink(1.6)),
        ellipse(0, -21, 21, 23, fill=skin, **ink(2)),
        circle(24.5, -12, 2.8, stroke=gold, width=1.7),
        path("M -3.5 1.5 Q 0 8 3.5 1.5 Q 0 3 -3.5 1.5 Z", fill=INK),
        ellipse(-13.5, -11, 4, 2.5, fill="#ff8fb080"), ellipse(13.5, -11, 4, 2.5, fill="#ff8fb080"),
    ]))
    fig.add(Part("topknot", "head", (0, -43), z=0.9, shapes=[
        path("M -6 4 Q -12 -9 -1 -17 Q 3 -20 4 -16 Q 12 -9 6 4 Z", fill="#2d2440", **ink(1.4)),
        rect(-5.5, -1, 11, 4.5, 2, fill=gold, stroke="#a87a10", width=1),
    ]))
    face_parts(fig, "head", (-8, -21), (8, -21), 5.6, 6.8, "#2d2440", -30.5, INK, (0, -9), pupil_r=3.6,
               brow_w=8)
    arm_skin = linear(-6, 0, 6, 0, "#7fb9ff", "#4a8fe6")

    def upper(u):
        return [path(f"M -6.8 -3 Q 0 -7.5 6.8 -3 Q 8.6 {u * 0.45} 5.4 {u + 1.5} L -5.4 {u + 1.5} "
                     f"Q -8.6 {u * 0.45} -6.8 -3 Z", fill=arm_skin, **ink(1.6))]

    def fore(f):
        return [path(f"M -5.4 -1 L 5.4 -1 Q 6.4 {f * 0.45} 4.4 {f - 3} L -4.4 {f - 3} "
                     f"Q -6.4 {f * 0.45} -5.4 -1 Z", fill=arm_skin, **ink(1.6)),
                rect(-5.8, f - 9, 11.6, 5, 2, fill=gold, **ink(1.2)),
                line(-5.2, f - 6.5, 5.2, f - 6.5, stroke="#c8961a", width=0.9),
                circle(0, f + 0.5, 6, fill=radial(-1.5, f - 1.5, 7, "#8cc6ff", "#4f95ea"), **ink(1.5)),
                path(f"M -5.5 {f - 1} Q -8 {f + 1} -6 {f + 3.5}", stroke=INK, width=1.3, round_=True)]

    arm_parts(fig, rig, upper_shapes=upper, fore_shapes=fore)
    rig.magic = [("fore_r", 0, rig.fore), ("fore_l", 0, rig.fore)]
    rig.magic_colours = ("#ffd84a", "#c08bff")
    props(fig, rig, {"bulb": (30, -58), "qmark": (-30, -56), "bang": (30, -54), "tear": (12, -13)})

    def sway(length):
        def add(a):
            n = max(2, int(a.duration // 700))
            a.key("tail", "rot", [(a.duration * i / n, (6 if i % 2 else -4) if 0 < i < n else 0) for i in range(n + 1)])
        return add
    for gesture in ("Explain", "Greet", "Pleased", "Wave", "GetAttention", "DoMagic1", "Uncertain"):
        rig.hooks[gesture] = sway(gesture)
    add_gestures(fig, rig)

    a = fig.anim("Float", 2400)
    a.key("root", "y", [(0, 0), (1200, -5), (2400, 0)])
    a.key("tail", "rot", [(0, 0), (800, 5), (1600, -4), (2400, 0)])
    fig.idles.append(("Float", 3))
    return fig


CHARACTERS = {"velmor": velmor, "robby": robby, "peedy": peedy, "geenie": geenie}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "characters")
    os.makedirs(out, exist_ok=True)
    for name, make in CHARACTERS.items():
        with open(os.path.join(out, name + ".acs"), "w", encoding="utf-8", newline="\n") as f:
            f.write(make().text())


if __name__ == "__main__":
    main()
