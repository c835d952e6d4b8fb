"""The web-page host: files for resumable downloads, the bridge page under "/pages/", and a plain
page on every other path.

The bridge page reaches the program's "bridge" through the web channel and posts every call it
sees, with its arguments, as JSON to "/calls" (recorded like any request). Query items:
"notify" (a message sent once the channel is up), "href" (the address of a link covering the
whole page), "open" (how many windows to open with "openTarget" as address, after the channel is
up) and "task" (the task id whose _updatedTaskDetail function the page defines)."""

import re

from aiohttp import web

import replies
import termconflictpage

PAGE = "<!DOCTYPE html><html><head><title>Stand-in</title></head><body></body></html>"
BRIDGE_PAGE = """<!DOCTYPE html><html><head><title>Bridge page</title>
<style>html,body{margin:0;height:100%} #link{display:block;width:100%;height:100%}</style>
<script src="qrc:///qtwebchannel/qwebchannel.js"></script>
<script>
var query = new URLSearchParams(location.search);
function record(name, args) {
  fetch('/calls', {method: 'POST', headers: {'Content-Type': 'application/json'},
                   body: JSON.stringify({name: name, args: Array.prototype.slice.call(args)})});
}
var bridge = null;
var pending = query.get('notify') ? [query.get('notify')] : [];
function sendNotify(text) { if (bridge) bridge.notify(text); else pending.push(text); }
new QWebChannel(qt.webChannelTransport, function (channel) {
  bridge = channel.objects.bridge;
  bridge.dragFile.connect(function (files) { record('dragFile', [JSON.parse(files)]); });
  bridge.dragEnter.connect(function () { record('dragEnter', []); });
  bridge.dragLeave.connect(function () { record('dragLeave', []); });
  pending.splice(0).forEach(sendNotify);
  for (var i = 0; i < Number(query.get('open') || 0); ++i)
    window.open(query.get('openTarget') || undefined);
  record('connected', []);
});
function _getClientVersion() { record('_getClientVersion', arguments); }
window['_updatedTaskDetail' + (query.get('task') || '42')] = function () { record('_updatedTaskDetail', arguments); };
function updateDir() { record('updateDir', arguments); }
function getAuthorityForIsLogin() { record('getAuthorityForIsLogin', arguments); }
function noUnreadSystemMsgNotify() { record('noUnreadSystemMsgNotify', arguments); }
function _createProjectOfPc() { record('_createProjectOfPc', arguments); }
function _getTaskListOfProjectPage() { record('_getTaskListOfProjectPage', arguments); }
function _getPcTaskBase64OfCreateTask(text) { record('_getPcTaskBase64OfCreateTask', [JSON.parse(text)]); }
window.addEventListener('load', function () {
  if (query.get('href')) document.getElementById('link').href = query.get('href');
});
</script></head><body><a id="link">link</a></body></html>"""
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
    if request.path == termconflictpage.PATH:
        return web.Response(text=termconflictpage.PAGE, content_type="text/html")
    if request.path.startswith("/pages/"):
        return web.Response(text=BRIDGE_PAGE, content_type="text/html")
    return web.Response(text=PAGE, content_type="text/html")


async def handle(request):
    return await replies.answer(request, "web", default_reply)


def make_app(state):
    app = web.Application()
    app["state"] = state
    app.router.add_route("*", "/{tail:.*}", handle)
    return app
