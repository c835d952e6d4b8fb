// The file-chooser seam: each convenience call reaches the handler as its own kind of request,
// with the caller's arguments, and turns the handler's answer into the call's result.

#include "widgets/common_filechooser.h"

#include <QTest>

class TestCommonFileChooser : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each test function, also after a failed one, so a handler that
    // refers to a test's local variables does not outlive them.
    void cleanup() { Common::setFileChooserHandler({}); }
    void requestsCarryTheirArguments();
    void answersBecomeResults();
};

void TestCommonFileChooser::requestsCarryTheirArguments()
{
    QVector<Common::FileChooserRequest> seen;
    // The empty answer acts as a cancelled chooser; this test looks only at the requests.
    Common::setFileChooserHandler([&seen](const Common::FileChooserRequest& request) {
        seen.append(request);
        return QStringList();
    });
    QString selected = QStringLiteral("SRT (*.srt)");
    Common::getOpenFileName(nullptr, QStringLiteral("Open"), QStringLiteral("/a"),
                            QStringLiteral("SRT (*.srt);;ASS (*.ass)"), &selected);
    Common::getOpenFileNames(nullptr, {}, QStringLiteral("/b"));
    Common::getSaveFileName(nullptr, {}, QStringLiteral("/c/out.srt"));
    Common::getExistingDirectory(nullptr, {}, QStringLiteral("/d"));

    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen[0].kind, Common::FileChooserRequest::OpenFile);
    QCOMPARE(seen[0].caption, QStringLiteral("Open"));
    QCOMPARE(seen[0].filter, QStringLiteral("SRT (*.srt);;ASS (*.ass)"));
    // Compares addresses, not text: the handler must receive the caller's own variable to be able
    // to write the chosen filter back.
    QCOMPARE(seen[0].selectedFilter, &selected);
    QCOMPARE(seen[1].kind, Common::FileChooserRequest::OpenFiles);
    QCOMPARE(seen[1].directory, QStringLiteral("/b"));
    QCOMPARE(seen[2].kind, Common::FileChooserRequest::SaveFile);
    QCOMPARE(seen[3].kind, Common::FileChooserRequest::Folder);
    // The call above passes no options, so getExistingDirectory must set this flag by itself.
    QVERIFY(seen[3].options.testFlag(QFileDialog::ShowDirsOnly));
}

void TestCommonFileChooser::answersBecomeResults()
{
    // Two paths show the difference: calls for a single file take the first, getOpenFileNames
    // returns the whole list in order.
    const QStringList answer{QStringLiteral("/x/1.srt"), QStringLiteral("/x/2.srt")};
    Common::setFileChooserHandler([answer](const Common::FileChooserRequest&) { return answer; });
    QCOMPARE(Common::getOpenFileName(), answer.first());
    QCOMPARE(Common::getOpenFileNames(), answer);
    QCOMPARE(Common::getSaveFileName(), answer.first());

    // No paths, as after a cancel, must give an empty string and not a read past the end of the
    // list.
    Common::setFileChooserHandler([](const Common::FileChooserRequest&) { return QStringList(); });
    QVERIFY(Common::getOpenFileName().isEmpty());
    QVERIFY(Common::getExistingDirectory().isEmpty());
}

QTEST_MAIN(TestCommonFileChooser)
#include "tst_common_filechooser.moc"
