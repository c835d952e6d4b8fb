"""The upload host: discovery, the flash check and parts of 10 MiB with their byte ranges."""

import re

from aiohttp import web

import replies

CONTENT_RANGE = re.compile(r"bytes (\d+)-(-?\d+)/(\d+)")
MD5_QUERY_KEYS = ("md5", "audio_md5", "sub_md5")


def text_response(text, status=200):
    return web.Response(text=text, status=status, content_type="text/plain")


def discovery(request):
    state = request.app["state"]
    return text_response(state.upload_host or f"127.0.0.1:{state.ports['upload']}")


def flash_check(request):
    state = request.app["state"]
    md5 = next((request.query[k] for k in MD5_QUERY_KEYS if k in request.query), "")
    return replies.json_response({"code": 1, "apass": 1 if md5.lower() in state.stored_md5 else 0})


def receive_part(request, body):
    state = request.app["state"]
    match = CONTENT_RANGE.fullmatch(request.headers.get("X-Content-Range", ""))
    session_id = request.headers.get("X-Session-ID", "")
    if not match or not session_id:
        return text_response("missing X-Content-Range or X-Session-ID", 400)
    start, end, total = (int(value) for value in match.groups())
    if end >= total or end - start + 1 != len(body):
        return text_response("X-Content-Range does not match the body", 400)
    session = state.upload_session(session_id, total)
    if session is None:
        return text_response("upload too large for the stand-in", 413)
    session.store(start, body)
    if session.complete():
        state.stored_md5.add(session.md5())
        return replies.json_response({"code": 1})
    held = ",".join(f"{first}-{last}/{total}" for first, last in session.ranges)
    return web.Response(status=201, headers={"Range": held})


async def default_reply(request, body, rule):
    path = request.path
    if request.method == "GET" and path.endswith("/server"):
        return discovery(request)
    if request.method == "GET" and path.endswith("/apass_check"):
        return flash_check(request)
    if request.method == "POST" and path.endswith("upload"):
        return receive_part(request, body)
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
