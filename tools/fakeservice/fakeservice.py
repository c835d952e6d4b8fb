#!/usr/bin/python3
"""Loopback stand-in for the cloud service: API with push channel, upload host, web pages, control port.

Run with Debian's interpreter (it has aiohttp):
    /usr/bin/python3 tools/fakeservice/fakeservice.py --config config.json
Prints one JSON line with the bound ports, then serves on 127.0.0.1 until its stdin closes.
"""

import argparse
import asyncio
import json
import signal
import socket
import sys

from aiohttp import web

# Keeps the source folder free of compiled files.
sys.dont_write_bytecode = True

import api  # noqa: E402
import control  # noqa: E402
import fileserver  # noqa: E402
import uploadhost  # noqa: E402
import webpages  # noqa: E402
from state import ServiceState  # noqa: E402

HOST = "127.0.0.1"
SERVERS = (("api", api.make_app), ("upload", uploadhost.make_app),
           ("web", webpages.make_app), ("control", control.make_app))
SERVERS += (("file", fileserver.make_app),)
DEFAULT_LIFETIME_S = 3600


def bind(port):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((HOST, int(port)))
    listener.listen(128)
    return listener


async def wait_for_stdin_eof():
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader()
    try:
        await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    except ValueError:
        # A regular file as stdin cannot be watched; the lifetime and signals still end the run.
        await asyncio.Event().wait()
    while await reader.read(65536):
        pass


async def serve(config):
    state = ServiceState(config)
    listeners = {name: bind(config.get(f"{name}_port", 0)) for name, _ in SERVERS}
    state.ports = {name: listener.getsockname()[1] for name, listener in listeners.items()}
    runners = []
    for name, make_app in SERVERS:
        runner = web.AppRunner(make_app(state), auto_decompress=False, handle_signals=False, access_log=None)
        await runner.setup()
        await web.SockSite(runner, listeners[name], shutdown_timeout=0.5).start()
        runners.append(runner)

    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for number in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(number, stop.set)
    ready = {"ready": True}
    ready.update({f"{name}_port": port for name, port in state.ports.items()})
    print(json.dumps(ready), flush=True)

    waiters = [asyncio.ensure_future(wait_for_stdin_eof()), asyncio.ensure_future(stop.wait())]
    lifetime = float(config.get("max_lifetime_s", DEFAULT_LIFETIME_S))
    _, pending = await asyncio.wait(waiters, timeout=lifetime, return_when=asyncio.FIRST_COMPLETED)
    for waiter in pending:
        waiter.cancel()
    for runner in reversed(runners):
        await runner.cleanup()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--config", required=True, help="JSON file with ports and test keys")
    arguments = parser.parse_args()
    with open(arguments.config, encoding="utf-8") as stream:
        config = json.load(stream)
    asyncio.run(serve(config))


if __name__ == "__main__":
    main()
