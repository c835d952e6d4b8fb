"""Everything the stand-in remembers between requests, shared by its servers."""

import collections
import hashlib
import itertools
import time

import replies
import tasks

MAX_RECORDS = 20_000
MAX_FRAMES = 20_000
MAX_UPLOAD_BYTES = 512 << 20
KEY_NAMES = ("sign_key", "sk_key", "upload_signature_key", "update_check_key")


def now_ms():
    return int(time.time() * 1000)


class Upload:
    """The bytes one upload session has delivered and the ranges they cover."""

    def __init__(self, total):
        self.total = total
        self.data = bytearray(total)
        self.ranges = []

    def store(self, start, chunk):
        self.data[start:start + len(chunk)] = chunk
        if chunk:
            self.ranges = merged(self.ranges + [[start, start + len(chunk) - 1]])

    def complete(self):
        return self.total == 0 or self.ranges == [[0, self.total - 1]]

    def md5(self):
        return hashlib.md5(self.data).hexdigest()


def merged(ranges):
    result = []
    for start, end in sorted(ranges):
        if result and start <= result[-1][1] + 1:
            result[-1][1] = max(result[-1][1], end)
        else:
            result.append([start, end])
    return result


class ServiceState:
    def __init__(self, config):
        self.keys = {name: str(config.get(name, "")) for name in KEY_NAMES}
        self.upload_host = config.get("upload_host", "")
        self.notice_count = int(config.get("notice_count", 25))
        self.ports = {}
        self.requests = collections.deque(maxlen=MAX_RECORDS)
        self.frames = collections.deque(maxlen=MAX_FRAMES)
        self.rules = replies.Rules()
        self.sockets = {}
        self.files = {}
        self.uploads = {}
        # (channel path prefix, md5) of every completed upload, for the flash checks.
        self.stored_md5 = set()
        self.tasks = tasks.Tasks()
        self._ids = itertools.count(1)

    def record(self, record):
        record["id"] = next(self._ids)
        self.requests.append(record)

    def clear(self):
        self.requests.clear()
        self.frames.clear()

    def add_socket(self, socket, transport):
        socket_id = next(self._ids)
        self.sockets[socket_id] = (socket, transport)
        return socket_id

    def record_frame(self, socket_id, text=None, binary_base64=None):
        self.frames.append({"socket": socket_id, "time_ms": now_ms(), "text": text,
                            "binary_base64": binary_base64})

    def upload_session(self, session_id, total):
        session = self.uploads.get(session_id)
        if session is not None and session.total == total:
            return session
        held = sum(s.total for key, s in self.uploads.items() if key != session_id)
        if held + total > MAX_UPLOAD_BYTES:
            return None
        self.uploads[session_id] = Upload(total)
        return self.uploads[session_id]
