// The tools row of the video tool page: one watermark window and one tracking dialog for the
// whole run, a new one-shot tool dialog per click that goes away when closed.

#include "Frames/video/audiocompressdialog.h"
#include "Frames/video/mkvtomp4dialog.h"
#include "Frames/video/replaceaudiodialog.h"
#include "Frames/video/videowatermarkremovepage.h"
#include "Frames/video/videotoolpage.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class TestVideoToolPageTools : public QObject {
    Q_OBJECT

    static QWidget* topLevel(const char* className)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits(className) && widget->isVisible())
                return widget;
        }
        return nullptr;
    }

private slots:
    void oneShotToolsOpenPerClick_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("className");
        QTest::newRow("audio compress") << "Audio compress" << "AudioCompressDialog";
        QTest::newRow("mkv to mp4") << "Mkv to mp4" << "MkvToMp4Dialog";
        QTest::newRow("replace audio") << "Replace audio" << "ReplaceAudioDialog";
    }
    void oneShotToolsOpenPerClick()
    {
        QFETCH(QString, button);
        QFETCH(QString, className);
        VideoToolPage page;
        auto* open = page.findChild<QPushButton*>(button);
        QVERIFY(open);
        open->click();
        open->click();
        QList<QDialog*> dialogs;
        for (QDialog* dialog : page.findChildren<QDialog*>()) {
            if (dialog->inherits(qPrintable(className)))
                dialogs << dialog;
        }
        QCOMPARE(dialogs.size(), 2);
        QVERIFY(dialogs.at(0)->isVisible());
        QPointer<QDialog> first = dialogs.at(0);
        first->close();
        QTRY_VERIFY(first.isNull());
    }

    void windowIsMadeOnce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("className");
        QTest::newRow("watermark removal") << "Watermark removal" << QByteArray("VideoWatermarkRemovePage");
        QTest::newRow("subtitle tracking") << "Find edit points" << QByteArray("SubtitleTrackingDialog");
    }
    void windowIsMadeOnce()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, className);
        QPointer<QWidget> window;
        {
            VideoToolPage page;
            auto* open = page.findChild<QPushButton*>(button);
            QVERIFY(open);
            open->click();
            window = topLevel(className.constData());
            QVERIFY(window);
            QVERIFY(!window->parent());
            window->close();
            QVERIFY(window->isHidden());
            open->click();
            QCOMPARE(topLevel(className.constData()), window.data());
        }
        QVERIFY(window.isNull());
    }
};

int main(int argc, char** argv)
{
    // The watermark window's player needs the X server that xvfb-run provides.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestVideoToolPageTools test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videotoolpagetools.moc"
