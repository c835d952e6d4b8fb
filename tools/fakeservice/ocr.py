"""Picture recognition: booking, single pictures answered by their file name, the archive
upload, and the type-25 answer pushed when the client asks for the lines of an archive.

"/pc/ocrConsume" books with a new serial number "ocr-serial-<n>" as its data; "/pc/ocrPic" and
"/pc/ocrPicOnce" answer the text that "POST /ocr/texts" set for the picture's file name (the
"default" text otherwise; a list gives its texts in turn, the last repeating); "/pc/batchOcr" and "/pc/closeConsume" answer the empty success.
"POST /ocr/checkrule" {"events", "after"}: from the after-th "checkOcr" query on (1 by
default), each query is answered by the next event of the list, the last one repeating; an
empty list removes the rule."""

import itertools
import json

from aiohttp import web

import recording
import replies


def ocr_state(state):
    if not hasattr(state, "ocr"):
        state.ocr = {"texts": {}, "default": "", "rule": None, "queries": 0,
                     "serials": itertools.count(1)}
    return state.ocr


async def consume(request, body, rule):
    serial = f"ocr-serial-{next(ocr_state(request.app['state'])['serials'])}"
    return replies.json_response(replies.envelope(data=serial))


async def picture(request, body, rule):
    ocr = ocr_state(request.app["state"])
    boundary = recording.header_param(request.headers.get("Content-Type", ""), "boundary") or ""
    parts = recording.parse_multipart(body, boundary) if boundary else []
    name = next((part["filename"] for part in parts
                 if part["name"] == "pic" and part["filename"] is not None), "")
    text = ocr["texts"].get(name, ocr["default"])
    if isinstance(text, list):
        # Successive answers for one picture, the last one repeating.
        text = text.pop(0) if len(text) > 1 else (text[0] if text else "")
    return replies.json_response(replies.envelope(data=text))


async def answer_query(state, socket, text):
    """Pushes the rule's next event when `text` is a "checkOcr" query."""
    ocr = ocr_state(state)
    try:
        query = json.loads(text)
    except ValueError:
        return
    if not isinstance(query, dict) or query.get("EventKey") != "checkOcr" or not ocr["rule"]:
        return
    ocr["queries"] += 1
    rule = ocr["rule"]
    index = ocr["queries"] - rule["after"]
    if index < 0:
        return
    event = rule["events"][min(index, len(rule["events"]) - 1)]
    await socket.send_str(json.dumps(event, ensure_ascii=False, separators=(",", ":")))


async def post_texts(request):
    value = await request.json()
    ocr = ocr_state(request.app["state"])
    ocr["texts"] = dict(value.get("texts") or {})
    ocr["default"] = str(value.get("default", ""))
    return replies.json_response({"ok": True})


async def post_check_rule(request):
    value = await request.json()
    ocr = ocr_state(request.app["state"])
    events = value.get("events") or []
    if not isinstance(events, list):
        raise web.HTTPBadRequest(text="events is not a list")
    ocr["rule"] = {"events": events, "after": max(int(value.get("after", 1)), 1)} if events else None
    ocr["queries"] = 0
    return replies.json_response({"ok": True})


DEFAULTS = {"/pc/ocrConsume": consume, "/pc/ocrPic": picture, "/pc/ocrPicOnce": picture}


def add_routes(app):
    app.router.add_post("/ocr/texts", post_texts)
    app.router.add_post("/ocr/checkrule", post_check_rule)
