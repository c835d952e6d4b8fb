"""Turns one received HTTP request into the record that tests read back."""

import base64
import hashlib
import json
import re
import time
import zlib
from urllib.parse import unquote

import digests

# Bodies above this size (upload parts) are recorded by size and MD5 only.
MAX_STORED_BODY = 1 << 20

_PARAM_PATTERN = r'(?:^|;)\s*{}=(?:"([^"]*)"|([^;]*))'


def split_pairs(text):
    """Decodes "k=v&k=v" in wire order; a "+" stays a plus sign, as RFC 3986 encoders never send it for a space."""
    if not text:
        return []
    pairs = []
    for item in text.split("&"):
        key, _, value = item.partition("=")
        pairs.append([unquote(key), unquote(value)])
    return pairs


def header_param(header, name):
    match = re.search(_PARAM_PATTERN.format(re.escape(name)), header)
    if not match:
        return None
    quoted, bare = match.groups()
    return quoted if quoted is not None else bare.strip()


def parse_cookies(header):
    cookies = {}
    for item in header.split(";"):
        name, sep, value = item.strip().partition("=")
        if sep:
            cookies[name] = value
    return cookies


def parse_multipart(body, boundary):
    parts = []
    sections = body.split(b"--" + boundary.encode("latin-1"))
    for section in sections[1:]:
        if section.startswith(b"--"):
            break
        if section.startswith(b"\r\n"):
            section = section[2:]
        head, sep, data = section.partition(b"\r\n\r\n")
        if not sep:
            continue
        if data.endswith(b"\r\n"):
            data = data[:-2]
        headers = {}
        for line in head.split(b"\r\n"):
            name, _, value = line.decode("utf-8", "replace").partition(":")
            headers[name.strip().lower()] = value.strip()
        disposition = headers.get("content-disposition", "")
        parts.append({
            "name": header_param(disposition, "name"),
            "filename": header_param(disposition, "filename"),
            "headers": headers,
            "data_base64": base64.b64encode(data).decode("ascii"),
            "data_text": data.decode("utf-8", "replace"),
        })
    return parts


def decoded_body(body, encoding):
    """Returns (bytes or None, inflate_ok); only a zlib stream (RFC 1950) counts as deflate."""
    if encoding.lower() != "deflate":
        return body, None
    try:
        return zlib.decompress(body), True
    except zlib.error:
        return None, False


def collect_headers(request):
    headers = {}
    for name, value in request.headers.items():
        key = name.lower()
        headers[key] = headers[key] + ", " + value if key in headers else value
    return headers


def capture(request, body, server, keys):
    headers = collect_headers(request)
    content_type = headers.get("content-type", "")
    query_raw = request.rel_url.raw_query_string
    query = split_pairs(query_raw)
    plain, inflate_ok = decoded_body(body, headers.get("content-encoding", ""))
    text = plain.decode("utf-8", "replace") if plain is not None else None
    stored = len(body) <= MAX_STORED_BODY

    form = []
    if content_type.lower().startswith("application/x-www-form-urlencoded") and text is not None:
        form = split_pairs(text)
    parts = []
    boundary = header_param(content_type, "boundary")
    if content_type.lower().startswith("multipart/") and boundary:
        parts = parse_multipart(body, boundary)
    document = None
    if "json" in content_type.lower() and text is not None:
        try:
            document = json.loads(text)
        except ValueError:
            document = None

    record = {
        "time_ms": int(time.time() * 1000),
        "server": server,
        "method": request.method,
        "path": request.path,
        "query_raw": query_raw,
        "query": query,
        "headers": headers,
        "cookies": parse_cookies(headers.get("cookie", "")),
        "body_size": len(body),
        "body_md5": hashlib.md5(body).hexdigest(),
        "body_truncated": not stored,
        "body_raw": base64.b64encode(body).decode("ascii") if stored else None,
        "body_text": text if stored else None,
        "inflate_ok": inflate_ok,
        "form": form,
        "json": document,
        "parts": parts,
    }
    record.update(digests.check_all(record, keys))
    return record
