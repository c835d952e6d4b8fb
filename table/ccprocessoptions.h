#pragma once
// How a document made from closed captions is cleaned up.

struct CCProcessOptions {
    int lineMaxCharCount = 65;
    bool splitLines = true;
    bool removeColonLeadingText = false;
    bool addPlaceholder = true;
};
