"""The Chinese script conversion: each text sent comes back with its characters mapped through a
small fixed table of simplified to traditional characters, one text per text sent, in order.
Characters outside the table are kept, so a text without any comes back unchanged."""

import json

import recording
import replies

SIMPLIFIED_TO_TRADITIONAL = str.maketrans(
    "汉语简体国说话这个们时间书电视开门长东车马鸟龙飞学习爱来对见听写读乐发头后里",
    "漢語簡體國說話這個們時間書電視開門長東車馬鳥龍飛學習愛來對見聽寫讀樂發頭後裡")


def to_traditional(text):
    return text.translate(SIMPLIFIED_TO_TRADITIONAL)


def sent_texts(request, body):
    plain, _ = recording.decoded_body(body, request.headers.get("Content-Encoding", ""))
    try:
        contents = json.loads(plain.decode("utf-8"))["contents"]
    except (AttributeError, KeyError, TypeError, ValueError):
        return None
    return [str(text) for text in contents] if isinstance(contents, list) else None


async def format_chinese(request, body, rule):
    texts = sent_texts(request, body)
    if texts is None:
        return replies.json_response(replies.envelope(400, "contents missing"))
    return replies.json_response(replies.envelope(data=[to_traditional(text) for text in texts]))


DEFAULTS = {"/pc/formatChinese": format_chinese}
