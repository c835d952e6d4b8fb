#!/usr/bin/env python3
"""Draws the edit page's icons into this folder and lists them in resources/editpage.qrc.

Each icon is a simple glyph: a shape where one says what the button does (play, stop, arrows,
plus, minus, lines), else one or two letters of a 3x5 pixel font on a rounded badge. Variants
differ by colour: "_hover" lighter, "_pressed" blue, "_disabled" grey. Files another script
draws already are left alone.
"""

import os

import draw_icons
from draw_icons import any_of, box, disc, layered, png, rgb

HERE = os.path.dirname(os.path.abspath(__file__))
draw_icons.SAMPLES = 2

COLOURS = {"": "#d8d8d8", "_hover": "#ffffff", "_pressed": "#4a9eff", "_disabled": "#6a6a6a"}

FONT = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "K": "101101110101101", "L": "100100100100111", "M": "101111111101101",
    "N": "110101101101101", "O": "010101101101010", "P": "110101110100100", "R": "110101110101101",
    "S": "011100010001110", "T": "111010010010010", "U": "101101101101111", "V": "101101101101010",
    "W": "101101111111101", "X": "101101010101101", "Y": "101101010010010", "Z": "111001010100111",
    "1": "010110010010111", "3": "110001010001110", "Q": "010101101111011",
}


def letters(text, size):
    """The letters centred in a size x size square, each font pixel size/8 wide."""
    cell = size / 8.0
    width = len(text) * 3 + (len(text) - 1)
    left = (size - width * cell) / 2
    top = (size - 5 * cell) / 2
    shapes = []
    for i, char in enumerate(text):
        bits = FONT[char]
        for row in range(5):
            for col in range(3):
                if bits[row * 3 + col] == "1":
                    x0 = left + (i * 4 + col) * cell
                    y0 = top + row * cell
                    shapes.append(box(x0, y0, x0 + cell, y0 + cell))
    return any_of(*shapes)


def triangle(x0, y0, x1, y1, pointing):
    """A triangle in the box, pointing "right" or "left"."""
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        half = (y1 - y0) / 2
        depth = (x - x0) / (x1 - x0) if pointing == "right" else (x1 - x) / (x1 - x0)
        return abs(y - (y0 + half)) <= half * (1 - depth)
    return inside


def glyph(kind, s):
    """The shape for a glyph kind in a square of side s."""
    u = s / 16.0
    if kind == "play":
        return triangle(5 * u, 3 * u, 13 * u, 13 * u, "right")
    if kind == "pause":
        return any_of(box(4 * u, 3 * u, 7 * u, 13 * u), box(9 * u, 3 * u, 12 * u, 13 * u))
    if kind == "stop":
        return box(4 * u, 4 * u, 12 * u, 12 * u)
    if kind == "back":
        return any_of(triangle(2 * u, 4 * u, 8 * u, 12 * u, "left"), triangle(8 * u, 4 * u, 14 * u, 12 * u, "left"))
    if kind == "forward":
        return any_of(triangle(2 * u, 4 * u, 8 * u, 12 * u, "right"), triangle(8 * u, 4 * u, 14 * u, 12 * u, "right"))
    if kind == "prev":
        return any_of(box(3 * u, 4 * u, 5 * u, 12 * u), triangle(5 * u, 4 * u, 13 * u, 12 * u, "left"))
    if kind == "next":
        return any_of(box(11 * u, 4 * u, 13 * u, 12 * u), triangle(3 * u, 4 * u, 11 * u, 12 * u, "right"))
    if kind == "plus":
        return any_of(box(7 * u, 3 * u, 9 * u, 13 * u), box(3 * u, 7 * u, 13 * u, 9 * u))
    if kind == "minus":
        return box(3 * u, 7 * u, 13 * u, 9 * u)
    if kind == "lines":
        return any_of(box(3 * u, 4 * u, 13 * u, 5.5 * u), box(3 * u, 7.25 * u, 13 * u, 8.75 * u),
                      box(3 * u, 10.5 * u, 10 * u, 12 * u))
    if kind == "volume":
        return any_of(box(3 * u, 6 * u, 6 * u, 10 * u), triangle(5 * u, 3 * u, 10 * u, 13 * u, "left"),
                      box(11 * u, 6 * u, 12 * u, 10 * u), box(13 * u, 4 * u, 14 * u, 12 * u))
    if kind == "mute":
        return any_of(box(3 * u, 6 * u, 6 * u, 10 * u), triangle(5 * u, 3 * u, 10 * u, 13 * u, "left"),
                      lambda x, y: 11 * u <= x <= 15 * u and abs((x - 11 * u) - (y - 6 * u)) <= u,
                      lambda x, y: 11 * u <= x <= 15 * u and abs((x - 11 * u) - (10 * u - y)) <= u)
    if kind == "cross":
        return any_of(lambda x, y: abs(x - y) <= 1.2 * u and 3 * u <= x <= 13 * u,
                      lambda x, y: abs(x - (s - y)) <= 1.2 * u and 3 * u <= x <= 13 * u)
    if kind == "dot":
        return disc(8 * u, 8 * u, 3 * u)
    if kind == "handle_h":
        return box(2 * u, 5 * u, 14 * u, 11 * u)
    if kind == "handle_v":
        return box(5 * u, 2 * u, 11 * u, 14 * u)
    return letters(kind, s)


def badge(s):
    r = s / 16.0 * 3
    def inside(x, y):
        cx = min(max(x, r), s - r)
        cy = min(max(y, r), s - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


# name: (size, glyph, variants, on a badge)
PLAIN, DIS, ALL, HOV, HP = "", "d", "hpd", "h", "hp"
ICONS = {}


def add(names, size, variants, kinds=None, badged=True):
    for name in names.split():
        kind = kinds.get(name) if kinds else None
        ICONS[name] = (size, kind or name[:2].upper().replace("_", ""), variants, badged)


def initials(name):
    parts = [p for p in name.replace("-", "_").split("_") if p]
    text = "".join(p[0] for p in parts[:2]).upper()
    return "".join(c for c in text if c in FONT) or "O"


# Toolbar images and their icon sets.
add("new open_project save undo redo project_close open_subtitle append_subtitle append_text "
    "blank_video open_video close_video my_task create_project cloud_info cloud_files "
    "export_versions export help unit_conv customer_service", 32, DIS)
# Tool panel icon sets.
add("new_lines remove_lines remove_line_breaks swap clear_original clear_translation add_content "
    "tag tag_manager tag_mode find find_next replace locate_dialog locate_by_index cc_process "
    "no_show_punct merge_single merge_multi align adjust_row_spacing merge_identical move_time "
    "extend split fps align_frame tip style_manager style_setting clear_ass_code video_mask_edit "
    "image_to_ass style_setting_help person_group delete music clone_track smart_dubbing "
    "content_check typo_check text_highlight consistency_check load_cloud_term_bases "
    "load_local_term_base create_local_term_base extract_placeholders replace_placeholders "
    "manage_cloud_term_bases show_matched_term terms_check", 16, DIS)
# Player bar.
add("stop dec3s dec1s add1s add3s play pause volume mute", 25, ALL,
    {"stop": "stop", "dec3s": "back", "dec1s": "back", "add1s": "forward", "add3s": "forward",
     "play": "play", "pause": "pause", "volume": "volume", "mute": "mute"}, badged=False)
add("subtitle_on subtitle_off srtStyle to_time video_auto_seek", 25, PLAIN)
add("play_control dialog_track align_current align_after align_all fill_start fill_end", 25, DIS)
# Ribbon group buttons.
add("edit_group operate_group tool_group axis microphone smart_correct smart_base "
    "project_infomation", 25, PLAIN)
add("unload_subtitle_video", 12, PLAIN, {"unload_subtitle_video": "cross"}, badged=False)
add("zoomin zoomout", 25, HOV, {"zoomin": "plus", "zoomout": "minus"}, badged=False)
add("zoomin_press zoomout_press", 25, PLAIN, {"zoomin_press": "plus", "zoomout_press": "minus"},
    badged=False)
add("dialog_flip prev_dialog next_dialog ab_loop", 25, HP,
    {"prev_dialog": "prev", "next_dialog": "next"})
# Timeline buttons.
add("axis_prev_dialog axis_next_dialog play_in_bars stop_play_range play_before_left_bar "
    "play_after_right_bar play_after_left_bar play_before_right_bar play_from_left_bar "
    "adv_left_bar delay_right_bar submit_block locate_axis_flag add_dialog_for_waves show_waves "
    "show_spectrum absorb hide_dialog_setting clear_overlap auto_scrollWave auto_commit "
    "auto_add_dialogue auto_newLine", 30, PLAIN,
    {"axis_prev_dialog": "prev", "axis_next_dialog": "next", "play_in_bars": "play",
     "stop_play_range": "stop", "add_dialog_for_waves": "plus"})
add("axis_scale_handle_h axis_scale_handle_v", 16, HOV,
    {"axis_scale_handle_h": "handle_h", "axis_scale_handle_v": "handle_v"}, badged=False)

SUFFIX = {"h": "_hover", "p": "_pressed", "d": "_disabled"}
BADGE = {"": "#3a3f47", "_hover": "#4a505a", "_pressed": "#2c3036", "_disabled": "#33363b"}


def keyboard_svg(path, colour):
    keys = "".join('<rect x="%d" y="%d" width="3" height="3" fill="%s"/>' % (4 + 4 * c, 9 + 4 * r, colour)
                   for r in range(2) for c in range(5))
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="28" height="24" viewBox="0 0 28 24">'
            '<rect x="1.5" y="5.5" width="25" height="14" rx="2" fill="none" stroke="%s"/>%s'
            '<rect x="8" y="17" width="12" height="1.5" fill="%s"/></svg>\n' % (colour, keys, colour))
    with open(os.path.join(HERE, path), "w") as out:
        out.write(text)


def main():
    drawn_elsewhere = set()
    for qrc in os.listdir(os.path.join(HERE, "..")):
        if qrc.endswith(".qrc") and qrc != "editpage.qrc":
            with open(os.path.join(HERE, "..", qrc)) as f:
                drawn_elsewhere.update(line.strip()[6:-7] for line in f if "<file>icons/" in line)
    files = []
    for name, (size, kind, variants, badged) in sorted(ICONS.items()):
        if kind == name[:2].upper().replace("_", ""):
            kind = initials(name)
        for suffix in [""] + [SUFFIX[v] for v in variants]:
            path = "icons/%s%s.png" % (name, suffix)
            if path in drawn_elsewhere:
                continue
            mark = glyph(kind, size)
            layers = [(mark, rgb(COLOURS[suffix]))]
            if badged:
                layers.insert(0, (badge(size), rgb(BADGE[suffix])))
            png(path[6:], size, size, layered(*layers))
            files.append(path)
    keyboard_svg("keyboard.svg", "#d8d8d8")
    keyboard_svg("keyboard_pressed.svg", "#4a9eff")
    files += ["icons/keyboard.svg", "icons/keyboard_pressed.svg"]
    with open(os.path.join(HERE, "..", "editpage.qrc"), "w") as out:
        out.write("<RCC>\n    <qresource prefix=\"/\">\n")
        for path in sorted(files):
            out.write("        <file>%s</file>\n" % path)
        out.write("    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
