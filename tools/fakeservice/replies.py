"""Reply rules set by the tests, and the common way every server answers a request."""

import asyncio
import json

from aiohttp import web

import recording

MAX_HANG_MS = 600_000
BODY_KEYS = ("http_status", "raw_body", "json", "code", "desc", "data")


class Rules:
    """One rule per (server, path); a rule with "times" applies to that many requests only."""

    def __init__(self):
        self._rules = {}

    def set(self, server, path, rule):
        if rule:
            self._rules[(server, path)] = dict(rule)
        else:
            self._rules.pop((server, path), None)

    def clear(self):
        self._rules.clear()

    def take(self, server, path):
        rule = self._rules.get((server, path))
        if rule is None:
            return {}
        taken = dict(rule)
        if "times" in rule:
            rule["times"] -= 1
            if rule["times"] <= 0:
                del self._rules[(server, path)]
        return taken


def json_response(value, status=200):
    body = json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    return web.Response(body=body, status=status, content_type="application/json")


def envelope(code=200, desc="success", data=None):
    return {"code": code, "desc": desc, "data": {} if data is None else data}


def rule_response(rule):
    status = int(rule.get("http_status", 200))
    if "raw_body" in rule:
        return web.Response(body=str(rule["raw_body"]).encode("utf-8"), status=status,
                            content_type=rule.get("content_type", "text/html"))
    if "json" in rule:
        return json_response(rule["json"], status)
    return json_response(envelope(rule.get("code", 200), rule.get("desc", "success"), rule.get("data")), status)


def drop_connection(request):
    if request.transport is not None:
        request.transport.close()
    raise asyncio.CancelledError()


async def answer(request, server, default):
    """Records the request, then answers it by its rule or, without one, by default(request, body, rule)."""
    state = request.app["state"]
    body = await request.read()
    state.record(recording.capture(request, body, server, state.keys))
    rule = state.rules.take(server, request.path)
    hang_ms = min(max(int(rule.get("hang_ms", 0)), 0), MAX_HANG_MS)
    if hang_ms:
        await asyncio.sleep(hang_ms / 1000)
    if rule.get("close"):
        drop_connection(request)
    if any(key in rule for key in BODY_KEYS):
        response = rule_response(rule)
    else:
        response = await default(request, body, rule)
    if not response.prepared:
        response.headers.update(rule.get("headers", {}))
    return response
