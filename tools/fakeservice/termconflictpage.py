"""The term conflict page of the web host, "/pc-html/term-conflict.html".

It reaches the program's "bridge" through the web channel, posts every _resetTermConflict
argument to "/calls" as {"name": "_resetTermConflict", "args": [text, parsed]} (the text as
received and what JSON.parse made of it), and sends the three notices when a test runs
notifyLoaded(), notifyResize(width, height) or notifyDone(done) in the page."""

PATH = "/pc-html/term-conflict.html"
PAGE = """<!DOCTYPE html><html><head><title>Term conflict</title>
<script src="qrc:///qtwebchannel/qwebchannel.js"></script>
<script>
function record(name, args) {
  fetch('/calls', {method: 'POST', headers: {'Content-Type': 'application/json'},
                   body: JSON.stringify({name: name, args: args})});
}
var bridge = null;
function send(message) { if (bridge) bridge.notify(JSON.stringify(message)); }
function notifyLoaded() { send({action: 'termConflictLoadNotify'}); }
function notifyResize(width, height) {
  send({action: 'termConflictPageResize', width: width, height: height});
}
function notifyDone(done) { send({action: 'termConflictProcessDone', done: done}); }
function _resetTermConflict(text) { record('_resetTermConflict', [text, JSON.parse(text)]); }
new QWebChannel(qt.webChannelTransport, function (channel) {
  bridge = channel.objects.bridge;
  record('connected', []);
});
</script></head><body><h3>Term conflict</h3></body></html>"""
