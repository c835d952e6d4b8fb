"""The control port: tests read the recording and steer the other servers through it."""

import base64
import json

from aiohttp import web

import api
import forcealign
import ocr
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


def task_of(request):
    task = request.app["state"].tasks.find(request.match_info["task_id"])
    if task is None:
        raise web.HTTPNotFound(text="no such task")
    return task


def part_of(task, value):
    part = task.part(value.get("partId"))
    if part is None:
        raise web.HTTPBadRequest(text="needs the partId of a part of the task")
    return part


async def post_task(request):
    value = await read_json(request)
    try:
        task = request.app["state"].tasks.create(value)
    except (AttributeError, TypeError, ValueError) as error:
        raise web.HTTPBadRequest(text=f"not a task: {error}")
    return replies.json_response({"task": task.view()})


async def get_task(request):
    return replies.json_response({"task": task_of(request).view()})


async def post_tasks_clear(request):
    request.app["state"].tasks.tasks.clear()
    request.app["state"].tasks.team_disks.clear()
    return replies.json_response({"ok": True})


async def post_task_change(request):
    task = task_of(request)
    value = await read_json(request)
    part = part_of(task, value)
    try:
        part.change(value.get("edits", []), value.get("append", []))
    except (IndexError, KeyError, TypeError, ValueError) as error:
        raise web.HTTPBadRequest(text=f"not a change of the part: {error}")
    return replies.json_response({"task": task.view()})


async def post_task_push_rule(request):
    task = task_of(request)
    value = await read_json(request)
    part = part_of(task, value)
    rule = value.get("rule") or {}
    if not isinstance(rule, dict):
        raise web.HTTPBadRequest(text="rule is not an object")
    if rule:
        task.push_rules[part.id] = dict(rule)
    else:
        task.push_rules.pop(part.id, None)
    return replies.json_response({"ok": True})


async def post_task_modify_event(request):
    event = json.dumps(task_of(request).modify_event(), ensure_ascii=False, separators=(",", ":"))
    return replies.json_response({"sent": await api.push(request.app["state"], event)})


async def post_task_ai_status(request):
    task = task_of(request)
    value = await read_json(request)
    task.ai_status = int(value.get("aiStatus", task.ai_status))
    event = {"type": 3, "message": {"taskId": task.id, "code": task.ai_status}}
    text = json.dumps(event, separators=(",", ":"))
    return replies.json_response({"sent": await api.push(request.app["state"], text)})


async def post_team_disk(request):
    value = await read_json(request)
    if not isinstance(value.get("files"), list):
        raise web.HTTPBadRequest(text="needs a teamId and files")
    request.app["state"].tasks.team_disks[str(value.get("teamId"))] = {
        "totalSize": int(value.get("totalSize", 0)), "files": value["files"]}
    return replies.json_response({"ok": True})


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
    app.router.add_post("/tasks", post_task)
    app.router.add_post("/tasks/clear", post_tasks_clear)
    app.router.add_get("/tasks/{task_id}", get_task)
    app.router.add_post("/tasks/{task_id}/change", post_task_change)
    app.router.add_post("/tasks/{task_id}/pushrule", post_task_push_rule)
    app.router.add_post("/tasks/{task_id}/modify4pc", post_task_modify_event)
    app.router.add_post("/tasks/{task_id}/aistatus", post_task_ai_status)
    app.router.add_post("/teamdisk", post_team_disk)
    forcealign.add_routes(app)
    ocr.add_routes(app)
    return app
