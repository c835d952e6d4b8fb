// Pronunciation options: the voice lists and their process-wide cache, the dialect and voice
// columns, and the option dialog, against the stand-in service.

#include "Frames/timing/alignvoicecache.h"
#include "Frames/timing/timeproofreadoptiondialog.h"
#include "Frames/timing/timeproofreadwidget.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "widgets/common_boxes.h"

#include "../support/fakeservice.h"
#include "../support/memorysubtitlemodel.h"
#include "../support/standinsession.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

using GS = GlobalSettings;

namespace {

// The list access does not check bounds in release builds, so the indexes 1 and 2 used below need
// at least three known languages.
LanguageInfo language(int index)
{
    return LanguageHelper::instance()->knownLanguages().at(index);
}

// Each code extends the one before it: language code "xx", region "one" and voice "A" give the
// dialect "xx-one" and the voice "xx-one-A". The cells show names only when these codes match the
// ones in the service's list.
SubCtx::SubtitleDialog lineIn(const LanguageInfo& info, const QString& region, const QString& voice)
{
    SubCtx::SubtitleDialog line;
    line.ext.original = QStringLiteral("text");
    line.forceAlign = {info.id, info.code + '-' + region, info.code + '-' + region + '-' + voice};
    return line;
}

} // namespace

class TestAlignVoiceOptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsOfAnUncachedLanguageShareOneRequest();
    void replyForAnotherLanguageIsCachedButNotShown();
    void preselectionWaitsForTheList();
    void acceptedSettings_data();
    void acceptedSettings();
    void failedRequestIsAskedAgain();
    void loginAsksAgainForAnEmptyDialog();
    void emptyAnswerShowsUnknown();

private:
    // Holds only the requests since init() cleared the log, so the counts are per test.
    QJsonArray voiceRequests() { return m_service.requestsTo(QStringLiteral("/pc/getForceAlignVoiceCode")); }
    void load(const QList<SubCtx::SubtitleDialog>& lines);
    // As the panel's button wires its dialog.
    void wire(TimeProofreadOptionDialog& dialog)
    {
        connect(&dialog, &TimeProofreadOptionDialog::requestAlignVoiceInfo, m_widget,
                &TimeProofreadWidget::onRequestAlignVoiceInfo);
        connect(m_widget, &TimeProofreadWidget::setItemAlignVoiceInfo, &dialog,
                &TimeProofreadOptionDialog::onSetAlignVoiceInfo);
    }
    // Column 4 shows the dialect and column 5 the voice. The item is used unchecked, so the cell
    // must exist.
    QString cell(int row, int column) const { return m_widget->lineModel()->item(row, column)->text(); }

    FakeService m_service;
    QStringList m_boxes;
    MemoryModel* m_source = nullptr;
    TimeProofreadWidget* m_widget = nullptr;
};

void TestAlignVoiceOptions::initTestCase()
{
    QVERIFY(m_service.start());
    // Records the text instead of opening a box that would block the test.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    useStandInService(m_service);
}

void TestAlignVoiceOptions::init()
{
    // The cache outlives the widget. A list left by an earlier test would answer at once and upset
    // the request counts.
    AlignVoiceCache::instance().clear();
    m_boxes.clear();
    m_service.clearReplies();
    m_service.clearRequests();
    m_source = new MemoryModel;
    m_widget = new TimeProofreadWidget;
}

void TestAlignVoiceOptions::cleanup()
{
    // The widget still refers to the model handed over in load(), so it goes first.
    delete m_widget;
    delete m_source;
}

void TestAlignVoiceOptions::load(const QList<SubCtx::SubtitleDialog>& lines)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    m_source->load(document);
    m_widget->setSubtitleModel(m_source, {});
}

void TestAlignVoiceOptions::rowsOfAnUncachedLanguageShareOneRequest()
{
    const LanguageInfo first = language(1);
    // Two lines share a language but differ in dialect and voice. The third has no language set
    // and shows "unknown" at once, without waiting for a list.
    load({lineIn(first, "one", "A"), lineIn(first, "two", "B"), SubCtx::SubtitleDialog()});
    QCOMPARE(cell(0, 4), QStringLiteral("loading"));
    QCOMPARE(cell(1, 5), QStringLiteral("loading"));
    QCOMPARE(cell(2, 4), QStringLiteral("unknown"));
    QTRY_COMPARE(cell(1, 5), QStringLiteral("Voice two B"));
    QCOMPARE(cell(0, 4), first.code + QStringLiteral(" (one)"));
    const QJsonArray requests = voiceRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(FakeService::field(requests.first(), "form", "lang"), first.code);
    QCOMPARE(requests.first().toObject().value("sk_ok").toBool(), true);
}

void TestAlignVoiceOptions::replyForAnotherLanguageIsCachedButNotShown()
{
    const LanguageInfo first = language(1);
    const LanguageInfo second = language(2);
    // Holds the first answer back long enough for the language to be changed while it is under
    // way.
    m_service.setReply("/pc/getForceAlignVoiceCode", {{"hang_ms", 300}, {"times", 1}});
    TimeProofreadOptionDialog dialog;
    wire(dialog);
    dialog.setLanguage(first.id);
    QTRY_COMPARE(voiceRequests().size(), 1);
    // The user turns to another language before the first list arrives.
    auto* languages = dialog.findChild<QComboBox*>("languageCombo");
    // The second list comes much later than the first, which leaves a gap where only the first is
    // cached. Without the delay the dialect box could already be filled with the second language's
    // entries.
    m_service.setReply("/pc/getForceAlignVoiceCode", {{"hang_ms", 2000}, {"times", 1}});
    languages->setCurrentIndex(languages->findData(second.id));
    QTRY_VERIFY(AlignVoiceCache::instance().hasList(first.id));
    QCOMPARE(dialog.findChild<QComboBox*>("dialectCombo")->count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.dialect(), second.code + "-one", 5000);
}

void TestAlignVoiceOptions::preselectionWaitsForTheList()
{
    const LanguageInfo first = language(1);
    TimeProofreadOptionDialog dialog;
    wire(dialog);
    dialog.setLanguage(first.id);
    // Neither code can be selected while the list is missing. The dialog keeps both and applies
    // them when the list arrives, which is why dialect() is still empty below.
    dialog.setDialect(first.code + "-two");
    dialog.setVoice(first.code + "-two-B");
    QCOMPARE(dialog.dialect(), QString());
    QTRY_COMPARE(dialog.voice(), first.code + "-two-B");
    QCOMPARE(dialog.dialect(), first.code + "-two");
    QCOMPARE(dialog.language(), first.id);

    // Once cached, the list is there at once; the first dialect's voices fill in.
    TimeProofreadOptionDialog again;
    wire(again);
    again.setLanguage(first.id);
    again.setDialect(first.code + "-one");
    // No voice was asked for here, so the dialect's first one is taken. No waiting macro is
    // needed, because the cached list is applied inside setLanguage().
    QCOMPARE(again.voice(), first.code + "-one-A");
    QCOMPARE(voiceRequests().size(), 1);
}

void TestAlignVoiceOptions::acceptedSettings_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<bool>("modified");
    QTest::newRow("unchanged") << "A" << false;
    QTest::newRow("another voice") << "B" << true;
}

void TestAlignVoiceOptions::acceptedSettings()
{
    QFETCH(QString, voice);
    QFETCH(bool, modified);
    const LanguageInfo first = language(1);
    load({lineIn(first, "one", "A"), lineIn(first, "one", "A")});
    int calls = 0;
    m_widget->setModifiedCallback([&calls](bool) { ++calls; });
    auto* view = m_widget->findChild<QTableView*>("tableView");
    // With both rows selected, the accepted settings go to both lines.
    view->selectAll();
    // The click handler below blocks in the modal dialog. The zero timer fires inside that
    // dialog's event loop, when it is the active modal widget.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<TimeProofreadOptionDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QTRY_COMPARE(dialog->voice(), first.code + "-one-A");
        dialog->setVoice(first.code + "-one-" + voice);
        dialog->findChild<QPushButton*>("okButton")->click();
    });
    m_widget->on_pronunciationOptionsButton_clicked();
    // One accepted change reports once, not once per row, and accepting the same voice reports
    // nothing.
    QCOMPARE(calls, modified ? 1 : 0);
    QCOMPARE(m_source->dialogAt(1).forceAlign.voiceCode, first.code + "-one-" + voice);
    QCOMPARE(cell(1, 5), "Voice one " + voice);
}

void TestAlignVoiceOptions::failedRequestIsAskedAgain()
{
    const LanguageInfo first = language(1);
    m_widget->show();
    QSignalSpy logins(m_widget, &TimeProofreadWidget::tryLogin);
    m_service.setReply("/pc/getForceAlignVoiceCode", {{"code", 401}, {"desc", "log in"}, {"times", 1}});
    load({lineIn(first, "one", "A")});
    QTRY_COMPARE(m_boxes, QStringList{"log in"});
    QCOMPARE(logins.size(), 1);
    // A failure is not stored as an empty list: the row stays at "loading", and refreshing it
    // sends the second request.
    QCOMPARE(cell(0, 4), QStringLiteral("loading"));
    m_widget->lineModel()->refreshRow(0);
    QTRY_COMPARE(cell(0, 4), first.code + QStringLiteral(" (one)"));
    QCOMPARE(voiceRequests().size(), 2);
}

void TestAlignVoiceOptions::loginAsksAgainForAnEmptyDialog()
{
    const LanguageInfo first = language(1);
    TimeProofreadOptionDialog dialog;
    // The dialog is not wired to a widget, so its requests stay unanswered and the list stays
    // missing until it is handed over by hand.
    QSignalSpy requests(&dialog, &TimeProofreadOptionDialog::requestAlignVoiceInfo);
    // Without a language there is nothing to ask for.
    dialog.onLoginSucceeded();
    QCOMPARE(requests.size(), 0);
    dialog.setLanguage(first.id);
    QCOMPARE(requests.size(), 1);
    dialog.onLoginSucceeded();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.last().first().toInt(), first.id);
    // Once the dialog has a list, a login no longer repeats the request.
    dialog.onSetAlignVoiceInfo(first.id, {{"d", "Dialect", {{"v", "Voice"}}}});
    dialog.onLoginSucceeded();
    QCOMPARE(requests.size(), 2);
}

void TestAlignVoiceOptions::emptyAnswerShowsUnknown()
{
    const LanguageInfo first = language(1);
    m_service.setReply("/pc/getForceAlignVoiceCode", {{"data", QJsonArray()}});
    load({lineIn(first, "one", "A")});
    QTRY_COMPARE(cell(0, 5), QStringLiteral("unknown"));
    // An empty list counts as an answer, so refreshing must not ask again. The wait gives an
    // unwanted request time to show up.
    m_widget->lineModel()->refreshRow(0);
    QTest::qWait(100);
    QCOMPARE(voiceRequests().size(), 1);
    QList<TimeProofreadWidget::AlignGroup> groups;
    // The line does carry a voice code, but the list does not contain it, so it counts as missing.
    QCOMPARE(m_widget->collectAlignGroups(groups), TimeProofreadWidget::Collected::VoiceMissing);
}

QTEST_MAIN(TestAlignVoiceOptions)
#include "tst_alignvoiceoptions.moc"
