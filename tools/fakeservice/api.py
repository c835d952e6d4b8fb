"""The API host: the reply envelope on every path and the push channel."""

import base64

from aiohttp import WSMsgType, web

import chinese
import cloning
import forcealign
import mainpage
import ocr
import replies
import tasks
import voices

PUSH_PATH = "/webSocketHandler"
DEFAULTS = {**mainpage.DEFAULTS, **chinese.DEFAULTS, **tasks.DEFAULTS}
DEFAULTS.update(forcealign.DEFAULTS)
DEFAULTS.update(voices.DEFAULTS)
DEFAULTS.update(ocr.DEFAULTS)
DEFAULTS.update(cloning.DEFAULTS)


async def default_envelope(request, body, rule):
    return replies.json_response(replies.envelope())


async def default_reply(request, body, rule):
    """The built-in answer of a path with one, the empty success envelope otherwise."""
    handler = DEFAULTS.get(request.path, default_envelope)
    return await handler(request, body, rule)


async def push_socket(request, body, rule):
    socket = web.WebSocketResponse(autoping=True)
    if not socket.can_prepare(request).ok:
        return await default_envelope(request, body, rule)
    state = request.app["state"]
    await socket.prepare(request)
    socket_id = state.add_socket(socket, request.transport)
    silent = bool(rule.get("silent"))
    try:
        async for message in socket:
            if message.type == WSMsgType.TEXT:
                state.record_frame(socket_id, text=message.data)
                if message.data == "PING" and not silent:
                    await socket.send_str("PONG")
                await ocr.answer_query(state, socket, message.data)
            elif message.type == WSMsgType.BINARY:
                state.record_frame(socket_id, binary_base64=base64.b64encode(message.data).decode("ascii"))
    finally:
        state.sockets.pop(socket_id, None)
    return socket


async def handle_push_channel(request):
    return await replies.answer(request, "api", push_socket)


async def handle_api(request):
    return await replies.answer(request, "api", default_reply)


async def close_sockets(app):
    for socket, _ in list(app["state"].sockets.values()):
        await socket.close(code=1001)


def make_app(state):
    app = web.Application(client_max_size=64 << 20)
    app["state"] = state
    app.router.add_get(PUSH_PATH, handle_push_channel)
    app.router.add_route("*", "/{tail:.*}", handle_api)
    app.on_shutdown.append(close_sockets)
    return app


async def push(state, text):
    sent = 0
    for socket, _ in list(state.sockets.values()):
        if not socket.closed:
            await socket.send_str(text)
            sent += 1
    return sent


def drop_sockets(state):
    dropped = 0
    for socket_id, (_, transport) in list(state.sockets.items()):
        if transport is not None:
            transport.abort()
            dropped += 1
        state.sockets.pop(socket_id, None)
    return dropped
