"""The file host: resumable downloads with "Range: bytes=N-", and the ways a server gets them wrong.

Serves the files added through the control port, and "/generated/<size>" as <size> bytes where the
byte at offset i is i % 256 (large downloads without sending the data through the control port).

Rule members of its own, beside the common ones ("http_status", "raw_body", "headers", "hang_ms",
"close", "times"):
    "ignore_range": answer 200 with the whole file whatever was asked;
    "range_from": N: answer 206 from byte N, with a Content-Range that says so, whatever was asked;
    "cut_after": N: announce the whole answer, send N bytes of it and close the connection;
    "stall_after": N: send N bytes of the answer, then wait "stall_ms" (default the longest hang);
    "chunked": send the answer in chunked encoding, without a Content-Length.
"""

import asyncio
import re

from aiohttp import web

import replies

RANGE_FROM = re.compile(r"bytes=(\d+)-")
GENERATED = re.compile(r"/generated/(\d+)")
CHUNK = 1 << 20
PATTERN = bytes(range(256)) * (CHUNK // 256 + 1)
MAX_GENERATED = 16 << 30
PROGRESS_REPORT_GAP_S = 0.5


class Generated:
    """A pattern file of any size, produced piece by piece."""

    def __init__(self, size):
        self.size = size

    def __len__(self):
        return self.size

    def piece(self, start, end):
        shift = start % 256
        return PATTERN[shift:shift + end - start]


class Stored:
    def __init__(self, data):
        self.data = data

    def __len__(self):
        return len(self.data)

    def piece(self, start, end):
        return self.data[start:end]


def find_file(request):
    data = request.app["state"].files.get(request.path)
    if data is not None:
        return Stored(data)
    match = GENERATED.fullmatch(request.path)
    if match and int(match.group(1)) <= MAX_GENERATED:
        return Generated(int(match.group(1)))
    return None


def requested_start(request, rule):
    """(status, start) of the answer: 200 from 0, 206 from the asked or forced byte."""
    if "range_from" in rule:
        return 206, int(rule["range_from"])
    match = RANGE_FROM.fullmatch(request.headers.get("Range", ""))
    if not match or rule.get("ignore_range"):
        return 200, 0
    return 206, int(match.group(1))


async def send_body(request, response, source, start, rule):
    end = len(source)
    cut_after = rule.get("cut_after")
    stall_after = rule.get("stall_after")
    limit = min(int(value) for value in (cut_after, stall_after, end - start) if value is not None)
    position = start
    # Before a stall the last byte goes alone and late: the client reports progress at most every
    # 100 ms, and the test needs a report of everything that came before the stall.
    held_back = 1 if stall_after is not None and limit > 1 else 0
    while position < start + limit - held_back:
        piece_end = min(position + CHUNK, start + limit - held_back)
        await response.write(source.piece(position, piece_end))
        position = piece_end
    if held_back:
        await asyncio.sleep(PROGRESS_REPORT_GAP_S)
        await response.write(source.piece(position, position + 1))
        position += 1
    if cut_after is not None:
        replies.drop_connection(request)
    if stall_after is not None:
        stall_ms = min(max(int(rule.get("stall_ms", replies.MAX_HANG_MS)), 0), replies.MAX_HANG_MS)
        await asyncio.sleep(stall_ms / 1000)
        while position < end:
            piece_end = min(position + CHUNK, end)
            await response.write(source.piece(position, piece_end))
            position = piece_end


async def serve_file(request, source, rule):
    status, start = requested_start(request, rule)
    size = len(source)
    headers = {"Content-Type": "application/octet-stream", "Accept-Ranges": "bytes"}
    if status == 206 and start >= size:
        headers["Content-Range"] = f"bytes */{size}"
        status, start = 416, size
    elif status == 206:
        headers["Content-Range"] = f"bytes {start}-{size - 1}/{size}"
    headers.update(rule.get("headers", {}))
    response = web.StreamResponse(status=status, headers=headers)
    if rule.get("chunked"):
        response.enable_chunked_encoding()
    else:
        response.content_length = size - start
    await response.prepare(request)
    await send_body(request, response, source, start, rule)
    await response.write_eof()
    return response


async def default_reply(request, body, rule):
    source = find_file(request) if request.method == "GET" else None
    if source is None:
        return web.Response(status=404, text="no such file", content_type="text/plain")
    return await serve_file(request, source, rule)


def make_app(state):
    app = web.Application()
    app["state"] = state
    app.router.add_route("*", "/{tail:.*}", lambda request: replies.answer(request, "file", default_reply))
    return app
