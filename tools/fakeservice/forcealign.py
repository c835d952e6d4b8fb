"""Forced alignment: the voice lists, the alignment request and the push of its result.

"/pc/getForceAlignVoiceCode" answers two dialects of the language sent, each with two voices,
when the "sk" digest checks out (code 403 otherwise). "/pc/doForceAlign" keeps the JSON body of
every job; "POST /forcealign/push" sends the type-20 result on the push channel."""

import json

from aiohttp import web

import api
import digests
import recording
import replies


def jobs_of(state):
    if not hasattr(state, "force_align_jobs"):
        state.force_align_jobs = []
    return state.force_align_jobs


def dialects(lang):
    return [{"local": f"{lang}-{region}", "localName": f"{lang} ({region})",
             "voices": [{"code": f"{lang}-{region}-{voice}", "name": f"Voice {region} {voice}"}
                        for voice in ("A", "B")]}
            for region in ("one", "two")]


async def voice_code(request, body, rule):
    state = request.app["state"]
    form = recording.split_pairs(body.decode("utf-8", "replace"))
    if digests.check_sk(request.path, form, [], state.keys["sk_key"]) is not True:
        return replies.json_response(replies.envelope(403, "bad signature"))
    lang = digests.first_values(form).get("lang", "")
    return replies.json_response(replies.envelope(data=dialects(lang)))


async def do_force_align(request, body, rule):
    plain, _ = recording.decoded_body(body, request.headers.get("Content-Encoding", ""))
    try:
        job = json.loads(plain.decode("utf-8"))
    except (AttributeError, ValueError):
        return replies.json_response(replies.envelope(400, "body is not JSON"))
    if not isinstance(job, dict):
        return replies.json_response(replies.envelope(400, "body is not a JSON object"))
    jobs_of(request.app["state"]).append(job)
    return replies.json_response(replies.envelope())


async def post_push(request):
    """{"code", "fragments", "text_md5"}: the text MD5 defaults to the last job's; null leaves it out."""
    state = request.app["state"]
    try:
        value = await request.json()
    except ValueError:
        raise web.HTTPBadRequest(text="body is not JSON")
    jobs = jobs_of(state)
    message = {"code": value.get("code", 1)}
    if "fragments" in value:
        message["fragments"] = value["fragments"]
    text_md5 = value.get("text_md5", jobs[-1].get("text_md5") if jobs else None)
    if text_md5 is not None:
        message["text_md5"] = text_md5
    text = json.dumps({"type": 20, "message": message}, ensure_ascii=False, separators=(",", ":"))
    return replies.json_response({"sent": await api.push(state, text)})


async def get_jobs(request):
    return replies.json_response({"jobs": jobs_of(request.app["state"])})


DEFAULTS = {"/pc/getForceAlignVoiceCode": voice_code, "/pc/doForceAlign": do_force_align}


def add_routes(app):
    app.router.add_post("/forcealign/push", post_push)
    app.router.add_get("/forcealign/jobs", get_jobs)
