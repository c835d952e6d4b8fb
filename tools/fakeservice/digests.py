"""Checks the client's digests with the test keys of the configuration."""

import hashlib

# Inputs of the "sk" digest per path, in order; a field the request leaves out stays out.
# "@pic" is the Base64 text of the "pic" file part, "@zip" the zip part's name up to its first ".".
SK_INPUTS = {
    "/pc/transConsume": ["consumeType", "quantity", "taskId", "from", "to"],
    "/pc/translate": ["txt", "taskId", "from", "to", "serialNo"],
    "/pc/ocrConsume": ["quantity", "lang"],
    "/pc/aiListenConsume": ["quantity"],
    "/pc/dubListenConsume": ["quantity"],
    "/pc/closeConsume": ["serialNo"],
    "/pc/textToSpeech": ["t", "languageCode", "voiceCode", "styleCode", "text", "serialNo"],
    "/pc/getDubLanguageCode": ["t", "lang"],
    "/pc/getForceAlignVoiceCode": ["t", "lang"],
    "/pc/ocrPic": ["serialNo", "lang", "@pic"],
    "/pc/ocrPicOnce": ["lang", "@pic"],
    "/pc/batchOcr": ["serialNo", "lang", "@zip"],
}


def sha1_hex(text):
    return hashlib.sha1(text.encode("utf-8")).hexdigest()


def md5_hex(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def first_values(pairs):
    values = {}
    for key, value in pairs:
        values.setdefault(key, value)
    return values


def file_part(parts, name):
    return next((part for part in parts if part["name"] == name and part["filename"] is not None), None)


def file_input(token, parts):
    part = file_part(parts, token[1:])
    if part is None:
        return ""
    if token == "@pic":
        return part["data_base64"]
    return part["filename"].split(".", 1)[0]


def check_sign(form, key):
    values = first_values(form)
    if "sign" not in values:
        return None
    if "t" not in values:
        return False
    signed = "&".join(f"{k}={v}" for k, v in form if k not in ("t", "sign"))
    return values["sign"] == sha1_hex(key + values["t"] + signed)


def check_sk(path, form, parts, key):
    values_parts = [[p["name"], p["data_text"]] for p in parts if p["filename"] is None]
    values = first_values(form + values_parts)
    if "sk" not in values:
        return None
    recipe = SK_INPUTS.get(path)
    if recipe is None:
        return False
    pieces = []
    for token in recipe:
        if token.startswith("@"):
            pieces.append(file_input(token, parts))
        elif token in values:
            pieces.append(values[token])
    return values["sk"] == md5_hex(key + "".join(pieces))


def check_ak(query, user_agent, key):
    values = first_values(query)
    if "ak" not in values:
        return None
    return values["ak"] == md5_hex(key + user_agent + "vcode=" + values.get("vcode", ""))


def check_upload_signature(query, key):
    values = first_values(query)
    if "s" not in values:
        return None
    return values["s"] == sha1_hex(values.get("r", "") + key)


def check_all(record, keys):
    query = record["query"]
    result = {
        "sign_ok": check_sign(record["form"], keys["sign_key"]),
        "sk_ok": check_sk(record["path"], record["form"], record["parts"], keys["sk_key"]),
        "ak_ok": check_ak(query, record["headers"].get("user-agent", ""), keys["update_check_key"]),
        "s_ok": None,
    }
    if record["server"] == "upload":
        result["s_ok"] = check_upload_signature(query, keys["upload_signature_key"])
    return result
