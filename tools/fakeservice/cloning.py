"""Voice cloning: "/pc/registVoice" answers with the "voiceCode" sent, or "voice-<n>" for a first
registration, and one URL per uploaded file in "uploadFileInfo"."""

import itertools

import recording
import replies

_voice_numbers = itertools.count(1)


async def regist_voice(request, body, rule):
    boundary = recording.header_param(request.headers.get("Content-Type", ""), "boundary")
    parts = recording.parse_multipart(body, boundary) if boundary else []
    voice_code = next((part["data_text"] for part in parts if part["name"] == "voiceCode"), "")
    if not voice_code:
        voice_code = "voice-%d" % next(_voice_numbers)
    urls = {part["filename"]: "https://files.invalid/slices/" + part["filename"]
            for part in parts if part["name"] == "files" and part["filename"]}
    return replies.json_response(replies.envelope(data={"voiceCode": voice_code, "uploadFileInfo": urls}))


DEFAULTS = {"/pc/registVoice": regist_voice}
