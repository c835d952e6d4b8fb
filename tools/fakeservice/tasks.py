"""Cloud tasks the stand-in keeps: parts with their lines, the task's project file, the pushes of
the client and the changes other members make.

A task exists once a test created it through the control port (see README.md); requests naming
any other task get the generic answers, as before. Line and part times are milliseconds that
only grow, so every change is newer than the last one."""

import asyncio
import itertools
import json
import time
from xml.sax.saxutils import escape, quoteattr

from aiohttp import web

import recording
import replies

PUSH_PATH = "/pc/synctask/pushAllSubs"


def now_ms():
    return int(time.time() * 1000)


def time_text(ms):
    ms = max(int(ms), 0)
    return "%02d:%02d:%02d,%03d" % (ms // 3_600_000, ms // 60_000 % 60, ms // 1000 % 60, ms % 1000)


class Tasks:
    def __init__(self):
        self.tasks = {}
        self.team_disks = {}
        self._numbers = itertools.count(1)
        self._last_time = 0

    def number(self):
        return next(self._numbers)

    def stamp(self):
        """A time later than every time given before."""
        self._last_time = max(self._last_time + 1, now_ms())
        return self._last_time

    def create(self, plan):
        task_id = int(plan.get("taskId") or 7000 + self.number())
        task = Task(self, task_id, plan)
        self.tasks[task_id] = task
        return task

    def find_archive(self, value):
        """The task holding the snapshot and the snapshot, or (None, None)."""
        for task in self.tasks.values():
            for archive in task.archives:
                if str(archive["snapId"]) == str(value):
                    return task, archive
        return None, None

    def find(self, value):
        try:
            return self.tasks.get(int(value))
        except (TypeError, ValueError):
            return None


class Task:
    def __init__(self, tasks, task_id, plan):
        self.tasks = tasks
        self.id = task_id
        self.name = str(plan.get("name", f"Task {task_id}"))
        self.token = str(plan.get("token", f"token-{task_id}"))
        self.edit_role = int(plan.get("editRole", 1))
        self.orig_lang = str(plan.get("origLang", "en"))
        self.target_lang = str(plan.get("targetLang", "cn"))
        self.ai_status = int(plan.get("aiStatus", 2))
        self.status = int(plan.get("status", 0))
        self.video_url = str(plan.get("videoUrl", ""))
        self.secret = bool(plan.get("secret", False))
        self.is_admin = bool(plan.get("isAdmin", False))
        self.show_submit = bool(plan.get("isShowSubmit", True))
        self.term_bases = list(plan.get("termBases", []))
        self.snaps = list(plan.get("snaps", []))
        self.archives = []
        for given in plan.get("archives", []):
            self.archives.append(self.archive(given))
        self.reverted = []
        self.meta_modify_time = tasks.stamp()
        self.parts = [Part(tasks, number, part) for number, part in enumerate(plan.get("parts", []))]
        self.push_rules = {}
        self.submitted = []

    def archive(self, given):
        """One snapshot of the save manager's list, members as the service names them."""
        number = self.tasks.number()
        return {"snapId": int(given.get("snapId") or 3000 + number),
                "snapName": str(given.get("snapName", f"Archive {number}")),
                "typeStr": str(given.get("typeStr", "manual")),
                "createTime": str(given.get("createTime", time.strftime("%Y-%m-%d %H:%M:%S"))),
                "nickname": str(given.get("nickname", "member")),
                "realName": str(given.get("realName", "")),
                "mid": int(given.get("mid", 1)), "pic": str(given.get("pic", "")),
                "orderNo": int(given.get("orderNo", len(self.archives))),
                "taskId": self.id, "isCurrent": int(given.get("isCurrent", 0))}

    def part(self, value):
        try:
            part_id = int(value)
        except (TypeError, ValueError):
            return None
        return next((part for part in self.parts if part.id == part_id), None)

    def snap_data(self):
        """The "data" of querySnapAllTransParts; its "snaps"[0] holds the current parts."""
        return {"taskId": self.id, "taskName": self.name, "isAdmin": int(self.is_admin),
                "isTransTask": 1, "status": self.status, "aiStatus": self.ai_status,
                "editRole": self.edit_role, "isShowSubmit": int(self.show_submit),
                "showAppraisal": False, "videoUrl": self.video_url,
                "metaModifyTime": self.meta_modify_time, "origLang": self.orig_lang,
                "targetLang": self.target_lang,
                "snaps": [{"snapId": -1, "parts": [part.summary() for part in self.parts]}] + self.snaps}

    def modify_event(self):
        """The push channel's answer to "QueryModify4PC" (type 14)."""
        data = self.snap_data()
        return {"type": 14, "message": {key: data[key] for key in ("taskId", "editRole", "metaModifyTime", "snaps")}}

    def view(self):
        """Everything the stand-in holds of the task, for tests to read back."""
        data = self.snap_data()
        data.update(token=self.token, secret=self.secret, termBases=self.term_bases,
                    submitted=self.submitted, archives=self.archives, reverted=self.reverted,
                    parts=[dict(part.summary(), lines=part.lines) for part in self.parts])
        return data

    def project_file(self):
        """The task's project file as /pc/queryZvuml serves it."""
        out = ['<?xml version="1.0" encoding="UTF-8"?>', "<zvu>", "    <head>", "        <version>3</version>",
               "        <meta>", f"            <title>{escape(self.name)}</title>", "            <format>srt</format>",
               f"            <source-lang>{escape(self.orig_lang)}</source-lang>",
               f"            <target-lang>{escape(self.target_lang)}</target-lang>",
               f"            <task id={quoteattr(str(self.id))} type=\"1\" token={quoteattr(self.token)}/>",
               "        </meta>", "    </head>", '    <body stage="SubtitleEdit">']
        index = 0
        for part in self.parts:
            out.append(f"        <part id=\"{part.id}\" lastModifyTime=\"{part.last_modify}\" updateMethod=\"0\">")
            for line in part.lines:
                index += 1
                out += [f"            <t index=\"{index}\" torder=\"{int(line.get('torder', 1))}\" id=\"{line['id']}\""
                        f" time=\"{line['time']}\" vertical=\"0\" hasRuby=\"0\">",
                        f"                <start-time>{time_text(line['start'])}</start-time>",
                        f"                <end-time>{time_text(line['end'])}</end-time>",
                        f"                <translation>{escape(line.get('trans', ''))}</translation>",
                        f"                <original>{escape(line.get('orig', ''))}</original>",
                        "            </t>"]
            out.append("        </part>")
        out += ["    </body>", "</zvu>", ""]
        return "\n".join(out)


class Part:
    def __init__(self, tasks, number, plan):
        self.tasks = tasks
        self.id = int(plan.get("id") or 100 + tasks.number())
        self.name = str(plan.get("name", f"Part{number + 1}"))
        self.time_text = str(plan.get("timeText", ""))
        self.last_modify = int(plan.get("lastModifyTimeNum") or tasks.stamp())
        self.lines = [self.stored_line(line) for line in plan.get("lines", [])]

    def stored_line(self, given, line_id=None):
        line = {"start": int(given.get("start", given.get("startTime", 0))),
                "end": int(given.get("end", given.get("endTime", 0))),
                "orig": str(given.get("orig", given.get("origText", ""))),
                "trans": str(given.get("trans", given.get("transText", ""))),
                "torder": int(given.get("torder", 1))}
        line["id"] = str(line_id or given.get("id") or given.get("transId") or 50_000 + self.tasks.number())
        line["time"] = str(given.get("time") or self.tasks.stamp())
        return line

    def summary(self):
        valid = [line for line in self.lines if line["start"] < line["end"]]
        return {"partId": self.id, "partName": self.name, "currentProcess": "translate",
                "subStartTime": min((line["start"] for line in valid), default=None),
                "subEndTime": max((line["end"] for line in valid), default=None),
                "subTimeStr": self.time_text, "lastModifyTimeNum": self.last_modify}

    def store_push(self, subs):
        """The lines of a push replace the part's; lines without id are numbered."""
        self.lines = []
        for sub in subs:
            given = dict(sub, time=None)
            self.lines.append(self.stored_line(given, sub.get("transId") or None))
        self.last_modify = self.tasks.stamp()
        for line in self.lines:
            line["time"] = str(self.last_modify)

    def change(self, edits, appended):
        """A change another member made: edited lines and new ones get a new time."""
        stamp = self.tasks.stamp()
        for edit in edits:
            line = self.lines[int(edit["index"])]
            for key in ("start", "end", "orig", "trans"):
                if key in edit:
                    line[key] = edit[key]
            line["time"] = str(stamp)
        for given in appended:
            self.lines.append(self.stored_line(dict(given, time=str(stamp))))
        self.last_modify = stamp


def tasks_of(request):
    return request.app["state"].tasks


def form_value(request, body, name):
    pairs = list(request.query.items())
    if request.content_type == "application/x-www-form-urlencoded":
        pairs += recording.split_pairs(body.decode("utf-8", "replace"))
    return next((value for key, value in pairs if key == name), None)


def fallback(request, body, rule):
    return replies.json_response(replies.envelope())


async def push_all_subs(request, body, rule):
    plain, _ = recording.decoded_body(body, request.headers.get("Content-Encoding", ""))
    try:
        sent = json.loads(plain.decode("utf-8"))
    except (AttributeError, ValueError):
        return replies.json_response(replies.envelope(400, "body is not JSON"))
    task = tasks_of(request).find(sent.get("taskId")) if isinstance(sent, dict) else None
    if task is None:
        return fallback(request, body, rule)
    part = task.part(sent.get("partId"))
    if part is None or not isinstance(sent.get("subs"), list):
        return replies.json_response(replies.envelope(500, "part not found"))
    part_rule = take_push_rule(task, part.id)
    hang_ms = min(max(int(part_rule.get("hang_ms", 0)), 0), replies.MAX_HANG_MS)
    if hang_ms:
        await asyncio.sleep(hang_ms / 1000)
    if part_rule.get("close"):
        replies.drop_connection(request)
    if "code" in part_rule:
        return replies.json_response(replies.envelope(int(part_rule["code"]), part_rule.get("desc", "failed")))
    part.store_push(sent["subs"])
    updates = [{"id": int(line["id"]), "time": int(line["time"])} for line in part.lines]
    delta = int(part_rule.get("updates_delta", 0))
    if delta < 0:
        updates = updates[:delta]
    updates += [{"id": 90_000 + n, "time": part.last_modify} for n in range(max(delta, 0))]
    return replies.json_response(replies.envelope(data={"time": part.last_modify, "updates": updates}))


def take_push_rule(task, part_id):
    rule = task.push_rules.get(part_id)
    if rule is None:
        return {}
    taken = dict(rule)
    if "times" in rule:
        rule["times"] -= 1
        if rule["times"] <= 0:
            del task.push_rules[part_id]
    return taken


async def query_snap_all_trans_parts(request, body, rule):
    task = tasks_of(request).find(form_value(request, body, "taskId"))
    if task is None:
        return fallback(request, body, rule)
    return replies.json_response(replies.envelope(data=task.snap_data()))


async def query_zvuml(request, body, rule):
    task = tasks_of(request).find(form_value(request, body, "taskId"))
    if task is None:
        return fallback(request, body, rule)
    return web.Response(body=task.project_file().encode("utf-8"), content_type="application/xml",
                        charset="utf-8")


async def query_ref_term_bases(request, body, rule):
    task = tasks_of(request).find(form_value(request, body, "taskId"))
    if task is None:
        return fallback(request, body, rule)
    return replies.json_response(replies.envelope(data=task.term_bases))


async def query_is_secret(request, body, rule):
    task = tasks_of(request).find(form_value(request, body, "taskId"))
    if task is None:
        return fallback(request, body, rule)
    return replies.json_response(replies.envelope(data=int(task.secret)))


async def submit_task(request, body, rule):
    task = tasks_of(request).find(form_value(request, body, "taskId"))
    if task is None:
        return fallback(request, body, rule)
    part = task.part(form_value(request, body, "partId"))
    if part is None or task.edit_role != 1:
        return replies.json_response(replies.envelope(500, "the part cannot be submitted"))
    task.submitted.append(part.id)
    return replies.json_response(replies.envelope())


async def trans_consume(request, body, rule):
    tasks = tasks_of(request)
    task = tasks.find(form_value(request, body, "taskId"))
    if task is None:
        return fallback(request, body, rule)
    return replies.json_response(replies.envelope(data=f"SN-{task.id}-{tasks.number()}"))


async def list_team_disk_tree(request, body, rule):
    tree = tasks_of(request).team_disks.get(str(form_value(request, body, "teamId")))
    if tree is None:
        return fallback(request, body, rule)
    return replies.json_response(replies.envelope(data=tree))


async def list_task_snapshot(request, body, rule):
    task = tasks_of(request).find(form_value(request, body, "taskId"))
    if task is None:
        return fallback(request, body, rule)
    return replies.json_response(replies.envelope(data=task.archives))


async def generate_task_snapshot(request, body, rule):
    task = tasks_of(request).find(form_value(request, body, "taskId"))
    if task is None:
        return fallback(request, body, rule)
    task.archives.append(task.archive({}))
    return replies.json_response(replies.envelope())


def on_snapshot(act):
    """The handler of a path acting on the snapshot its "snapId" names; act(task, archive, field)."""
    async def handler(request, body, rule):
        task, archive = tasks_of(request).find_archive(form_value(request, body, "snapId"))
        if archive is None:
            return fallback(request, body, rule)
        act(task, archive, lambda name: form_value(request, body, name))
        return replies.json_response(replies.envelope())
    return handler


def rename_snapshot(task, archive, field):
    archive["snapName"] = field("snapName") or ""


def remove_snapshot(task, archive, field):
    task.archives.remove(archive)


def revert_snapshot(task, archive, field):
    for other in task.archives:
        other["isCurrent"] = int(other is archive)
    task.reverted.append(archive["snapId"])


DEFAULTS = {PUSH_PATH: push_all_subs,
            "/pc/querySnapAllTransParts": query_snap_all_trans_parts,
            "/pc/queryZvuml": query_zvuml,
            "/pc/queryTaskRefTermBases": query_ref_term_bases,
            "/pc/queryIsSecret": query_is_secret,
            "/pc/submitTask": submit_task,
            "/pc/transConsume": trans_consume,
            "/disk/team/listTeamDiskTreeVo": list_team_disk_tree,
            "/pc/listTaskSnapshot": list_task_snapshot,
            "/pc/generateTaskSnapshot": generate_task_snapshot,
            "/pc/renameSnapshot": on_snapshot(rename_snapshot),
            "/pc/removeSnapshot": on_snapshot(remove_snapshot),
            "/pc/revertSnapshot": on_snapshot(revert_snapshot)}
