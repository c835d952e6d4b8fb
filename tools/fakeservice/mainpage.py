"""The start page's calls: the tutorial list and the pages of notices.

Notices number from 1; there are "notice_count" of them (config, default 25), so with the page
size of 20 the first page is full, the second holds 5 and the third is empty. Odd notices show
their text (action type 1), even ones open their "forwardPage" (action type 2)."""

import recording
import replies

TUTORIALS = (("Stand-in tutorial: first steps", "first-steps"),
             ("Stand-in tutorial: timing", "timing"),
             ("Stand-in tutorial: export", "export"))


def web_address(state, path):
    return f"http://127.0.0.1:{state.ports.get('web', 0)}{path}"


def form_number(body, name, default):
    values = [value for key, value in recording.split_pairs(body.decode("utf-8", "replace")) if key == name]
    try:
        return int(values[0]) if values else default
    except ValueError:
        return default


def notice(state, number):
    return {"id": number, "actionType": 1 if number % 2 else 2, "title": f"Notice {number}",
            "content": f"Text of notice {number}",
            "forwardPage": web_address(state, f"/pages/notice-{number}")}


async def tech_info(request, body, rule):
    state = request.app["state"]
    data = [{"title": title, "url": web_address(state, f"/html/tutorial/{page}.html")}
            for title, page in TUTORIALS]
    return replies.json_response(replies.envelope(data=data))


async def notices(request, body, rule):
    state = request.app["state"]
    size = max(form_number(body, "pageSize", 20), 0)
    page = form_number(body, "pageNo", 1)
    first = (page - 1) * size + 1
    numbers = range(max(first, 1), min(first + size, state.notice_count + 1)) if page >= 1 else []
    data = {"list": [notice(state, number) for number in numbers], "total": state.notice_count}
    return replies.json_response(replies.envelope(data=data))


DEFAULTS = {"/mainpage/queryTechInfo": tech_info, "/mainpage/queryNotice": notices}
