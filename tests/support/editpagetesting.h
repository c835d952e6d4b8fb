#pragma once
// For tests of the edit page: a host that records the page's boxes and toasts instead of showing
// them, and Common's box and chooser handlers set to record any box that bypasses the host.

#include "Frames/edit/editpagehost.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QSize>
#include <QStringList>

namespace EditPageTesting {

class RecordingHost : public EditPageHost
{
public:
    int messageBox(const Common::MessageBoxRequest& request) override
    {
        boxes << request.text;
        return -1;
    }
    QStringList chooseFiles(const Common::FileChooserRequest&) override { return {}; }
    void toast(QWidget*, const QString& text, const QSize&, int) override { toasts << text; }

    QStringList boxes;
    QStringList toasts;
};

// Every box or chooser that reaches Common is refused and its text added to `shown`.
inline void recordBoxesOutsideTheHost(QStringList* shown)
{
    Common::setMessageBoxHandler([shown](const Common::MessageBoxRequest& request) {
        *shown << request.text;
        return -1;
    });
    Common::setFileChooserHandler([shown](const Common::FileChooserRequest& request) {
        *shown << request.caption;
        return QStringList();
    });
}

} // namespace EditPageTesting
