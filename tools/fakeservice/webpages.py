"""The web-page host: files for resumable downloads, and a plain page on every other path."""

import re

from aiohttp import web

import replies

PAGE = "<!DOCTYPE html><html><head><title>Stand-in</title></head><body></body></html>"
RANGE_FROM = re.compile(r"bytes=(\d+)-")


def serve_file(request, data, rule):
    match = RANGE_FROM.fullmatch(request.headers.get("Range", ""))
    if not match or rule.get("ignore_range"):
        return web.Response(body=data, content_type="application/octet-stream")
    start = int(match.group(1))
    if start >= len(data):
        return web.Response(status=416, headers={"Content-Range": f"bytes */{len(data)}"})
    return web.Response(body=data[start:], status=206, content_type="application/octet-stream",
                        headers={"Content-Range": f"bytes {start}-{len(data) - 1}/{len(data)}"})


async def default_reply(request, body, rule):
    data = request.app["state"].files.get(request.path)
    if data is not None and request.method == "GET":
        return serve_file(request, data, rule)
    return web.Response(text=PAGE, content_type="text/html")


async def handle(request):
    return await replies.answer(request, "web", default_reply)


def make_app(state):
    app = web.Application()
    app["state"] = state
    app.router.add_route("*", "/{tail:.*}", handle)
    return app
