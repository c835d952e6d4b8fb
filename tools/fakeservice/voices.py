"""Syllable counts: "/g2p/count" answers one count per "texts" field in order, the number of
blank-separated words of the text, so a test chooses a count by the words it writes."""

import recording
import replies


async def g2p_count(request, body, rule):
    plain, _ = recording.decoded_body(body, request.headers.get("Content-Encoding", ""))
    pairs = recording.split_pairs(plain.decode("utf-8", "replace"))
    texts = [value for key, value in pairs if key == "texts"]
    return replies.json_response(replies.envelope(data=[len(text.split()) for text in texts]))


DEFAULTS = {"/g2p/count": g2p_count}
