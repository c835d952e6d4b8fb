"""The control port: tests read the recording and steer the other servers through it."""

import base64
import json

from aiohttp import web

import api
import replies
import uploadhost

SERVERS = ("api", "upload", "web", "file")


async def read_json(request):
    try:
        value = await request.json()
    except ValueError:
        raise web.HTTPBadRequest(text="body is not JSON")
    if not isinstance(value, dict):
        raise web.HTTPBadRequest(text="body is not a JSON object")
    return value


async def get_requests(request):
    state = request.app["state"]
    server = request.query.get("server")
    records = [r for r in state.requests if server is None or r["server"] == server]
    return replies.json_response({"requests": records})


async def post_clear(request):
    request.app["state"].clear()
    return replies.json_response({"ok": True})


async def post_rule(request):
    value = await read_json(request)
    server = value.get("server", "api")
    if server not in SERVERS or not isinstance(value.get("path"), str):
        raise web.HTTPBadRequest(text="needs a server of api, upload, web, file and a path")
    rule = value.get("rule") or {}
    if not isinstance(rule, dict):
        raise web.HTTPBadRequest(text="rule is not an object")
    request.app["state"].rules.set(server, value["path"], rule)
    return replies.json_response({"ok": True})


async def post_rules_clear(request):
    request.app["state"].rules.clear()
    return replies.json_response({"ok": True})


async def post_push(request):
    value = await read_json(request)
    if "event" in value:
        text = json.dumps(value["event"], ensure_ascii=False, separators=(",", ":"))
    elif isinstance(value.get("text"), str):
        text = value["text"]
    else:
        raise web.HTTPBadRequest(text="needs an event or a text")
    return replies.json_response({"sent": await api.push(request.app["state"], text)})


async def post_drop(request):
    return replies.json_response({"dropped": api.drop_sockets(request.app["state"])})


async def get_sockets(request):
    return replies.json_response({"open": len(request.app["state"].sockets)})


async def get_frames(request):
    return replies.json_response({"frames": list(request.app["state"].frames)})


async def post_file(request):
    value = await read_json(request)
    path = value.get("path")
    if not isinstance(path, str) or not path.startswith("/"):
        raise web.HTTPBadRequest(text="needs a path beginning with /")
    try:
        data = base64.b64decode(value.get("data_base64", ""), validate=True)
    except ValueError:
        raise web.HTTPBadRequest(text="data_base64 is not Base64")
    request.app["state"].files[path] = data
    return replies.json_response({"ok": True})


async def get_uploads(request):
    return replies.json_response({"uploads": uploadhost.uploads_summary(request.app["state"])})


def make_app(state):
    app = web.Application(client_max_size=64 << 20)
    app["state"] = state
    app.router.add_get("/requests", get_requests)
    app.router.add_post("/clear", post_clear)
    app.router.add_post("/rule", post_rule)
    app.router.add_post("/rules/clear", post_rules_clear)
    app.router.add_post("/push", post_push)
    app.router.add_post("/drop", post_drop)
    app.router.add_get("/sockets", get_sockets)
    app.router.add_get("/frames", get_frames)
    app.router.add_post("/file", post_file)
    app.router.add_get("/uploads", get_uploads)
    return app
