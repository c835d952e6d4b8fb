#pragma once
// The manual timing page under test: a stand-in main window, the boxes answered from a script
// and recorded, the toasts recorded as they pop up, and small project files to open.

#include "../player/nullmpvclient.h"
#include "Frames/defaultprojectmanagehost.h"
#include "Frames/timing/manualtimeproofreadwidget.h"
#include "Frames/timing/timingpagewindow.h"
#include "core/globalsettings.h"
#include "project/projectmanagehost.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/messagewidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class RecordingTimingWindow : public TimingPageWindow
{
public:
    void setPeriodicTask(std::function<void()> task) override { periodicTask = std::move(task); }
    void setPeriodicTaskActive(bool active) override { activeStates << active; }
    void setConfirmOnClose(bool confirm) override { confirm_ = confirm; }
    bool confirmOnClose() const override { return confirm_; }

    std::function<void()> periodicTask;
    QList<bool> activeStates;
    bool confirm_ = true;
};

// Every toast popped up over the watched page, in order, however soon it goes away again.
class ToastRecorder : public QObject
{
public:
    explicit ToastRecorder(QWidget* page) : QObject(page) { page->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ChildPolished)
            return false;
        auto* toast = dynamic_cast<Common::MessageWidget<QDialog>*>(
            static_cast<QChildEvent*>(event)->child());
        if (toast && !toast->property("recorded").toBool()) {
            toast->setProperty("recorded", true);
            texts << toast->findChild<QLabel*>()->text();
        }
        return false;
    }

    QStringList texts;
};

// Boxes are answered by the first scripted answer whose text part they contain; unscripted
// boxes answer -1 (closed). Every box text is recorded, as is every file chooser's caption.
class ScriptedBoxes
{
public:
    ScriptedBoxes()
    {
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            asked << request.text;
            for (const auto& answer : qAsConst(answers)) {
                if (request.text.contains(answer.first))
                    return answer.second;
            }
            return -1;
        });
        Common::setFileChooserHandler([this](const Common::FileChooserRequest& request) {
            choosers << request.caption;
            return chosenFile.isEmpty() ? QStringList() : QStringList{chosenFile};
        });
    }
    ~ScriptedBoxes()
    {
        Common::setMessageBoxHandler({});
        Common::setFileChooserHandler({});
    }
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    void answer(const QString& textPart, int button) { answers.prepend({textPart, button}); }
    int count(const QString& textPart) const
    {
        int n = 0;
        for (const QString& text : asked)
            n += text.contains(textPart) ? 1 : 0;
        return n;
    }

    QList<QPair<QString, int>> answers;
    QStringList asked;
    QStringList choosers;
    QString chosenFile;
};

// Buttons of the boxes: the question's No and Yes, then Cancel.
constexpr int kBoxNo = 0;
constexpr int kBoxYes = 1;
constexpr int kBoxCancel = 2;

// The process-wide parts every page test needs once.
inline void initManualTimeTests()
{
    GlobalSettings::instance()->init();
    NullMpvClient::install();
    static DefaultProjectManageHost host;
    ProjectManageHost::setDefaultHost(&host);
}
