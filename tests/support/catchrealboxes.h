#pragma once
// A guard of page tests: a box or file chooser that does not go through the page's host would
// be a real modal window; it is recorded instead, so the test can fail on it.

#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QStringList>

// Real boxes fail the test through `escaped`, which the test checks on cleanup.
inline void catchRealBoxes(QStringList& escaped)
{
    Common::setMessageBoxHandler([&escaped](const Common::MessageBoxRequest& request) {
        escaped << request.text;
        return -1;
    });
    Common::setFileChooserHandler([&escaped](const Common::FileChooserRequest& request) {
        escaped << QStringLiteral("file chooser ") + request.caption;
        return QStringList();
    });
}
