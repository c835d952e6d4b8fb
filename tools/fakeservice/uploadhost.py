"""The upload host: discovery, the flash check and parts of 10 MiB with their byte ranges.

A rule set for the path "<upload path>@<first byte>" applies to the parts that begin at that
byte only, so a test can make one part of an upload misbehave; it takes the members of a path
rule ("hang_ms", "close", "http_status", "raw_body", "json", "headers", "times").
"""

import asyncio
import re

from aiohttp import web

import replies

CONTENT_RANGE = re.compile(r"bytes (\d+)-(-?\d+)/(\d+)")
MD5_QUERY_KEYS = ("md5", "audio_md5", "sub_md5")
# Query members that make a held file count only for the same parameters ("fadeInOUt" and
# "fastCut" of shot detection).
PARAMETER_QUERY_KEYS = ("fadeInOUt", "fastCut")
UPLOAD_SUFFIX = "upload"
FLASH_SUFFIX = "apass_check"


def text_response(text, status=200):
    return web.Response(text=text, status=status, content_type="text/plain")


def discovery(request):
    state = request.app["state"]
    return text_response(state.upload_host or f"127.0.0.1:{state.ports['upload']}")


def channel_of(path, suffix):
    """The service a path belongs to: "/spleeter/upload" and "/spleeter/apass_check" share one."""
    return path[:-len(suffix)]


def held_key(request, suffix, md5):
    """What a held file is known by: its service, its MD5 and the parameters it was sent with."""
    parameters = tuple(request.query.get(k, "") for k in PARAMETER_QUERY_KEYS)
    return channel_of(request.path, suffix), md5.lower(), parameters


def flash_check(request):
    state = request.app["state"]
    md5 = next((request.query[k] for k in MD5_QUERY_KEYS if k in request.query), "")
    held = held_key(request, FLASH_SUFFIX, md5) in state.stored_md5
    return replies.json_response({"code": 1, "apass": 1 if held else 0})


async def part_rule_reply(request, start):
    """Applies the rule of the part beginning at `start`; None lets the part be stored."""
    rule = request.app["state"].rules.take("upload", f"{request.path}@{start}")
    await asyncio.sleep(min(max(int(rule.get("hang_ms", 0)), 0), replies.MAX_HANG_MS) / 1000)
    if rule.get("close"):
        replies.drop_connection(request)
    if not any(key in rule for key in replies.BODY_KEYS):
        return None
    response = replies.rule_response(rule)
    response.headers.update(rule.get("headers", {}))
    return response


async def receive_part(request, body):
    state = request.app["state"]
    match = CONTENT_RANGE.fullmatch(request.headers.get("X-Content-Range", ""))
    session_id = request.headers.get("X-Session-ID", "")
    if not match or not session_id:
        return text_response("missing X-Content-Range or X-Session-ID", 400)
    start, end, total = (int(value) for value in match.groups())
    misbehaving = await part_rule_reply(request, start)
    if misbehaving is not None:
        return misbehaving
    if end >= total or end - start + 1 != len(body):
        return text_response("X-Content-Range does not match the body", 400)
    session = state.upload_session(session_id, total)
    if session is None:
        return text_response("upload too large for the stand-in", 413)
    session.store(start, body)
    if session.complete():
        state.stored_md5.add(held_key(request, UPLOAD_SUFFIX, session.md5()))
        return replies.json_response({"code": 1})
    held = ",".join(f"{first}-{last}/{total}" for first, last in session.ranges)
    return web.Response(status=201, headers={"Range": held})


async def default_reply(request, body, rule):
    path = request.path
    if request.method == "GET" and path.endswith("/server"):
        return discovery(request)
    if request.method == "GET" and path.endswith("/" + FLASH_SUFFIX):
        return flash_check(request)
    if request.method == "POST" and path.endswith(UPLOAD_SUFFIX):
        return await receive_part(request, body)
    return text_response("not found", 404)


async def handle(request):
    return await replies.answer(request, "upload", default_reply)


def uploads_summary(state):
    return [{"session": session_id, "total": s.total, "ranges": s.ranges, "complete": s.complete(),
             "md5": s.md5() if s.complete() else None}
            for session_id, s in state.uploads.items()]


def make_app(state):
    app = web.Application(client_max_size=16 << 20)
    app["state"] = state
    app.router.add_route("*", "/{tail:.*}", handle)
    return app
