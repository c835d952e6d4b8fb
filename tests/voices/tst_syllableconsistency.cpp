// The syllable consistency check: its table model over a subtitle table model, and the check
// against the stand-in service, which counts the blank-separated words of every text.

#include "Frames/voices/syllableconsistencydialog.h"
#include "Frames/voices/syllableconsistencymodel.h"
#include "core/globalsettings.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"
#include "tests/support/standinsession.h"
#include "tests/support/reviewshot.h"
#include "widgets/common_boxes.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using GS = GlobalSettings;

namespace {
// The service counts blank-separated words, so a text made here has exactly `count` syllables.
// Zero gives an empty text, for which no request is sent.
QString words(int count)
{
    return QStringList(QVector<QString>(count, QStringLiteral("la")).toList()).join(' ');
}

// Takes the wanted counts in place of texts: `line(0, 900, 10, 14)` is a line whose check yields
// 10 against 14, a ratio of 0.4.
SubCtx::SubtitleDialog line(int start, int end, int originWords, int translationWords)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.ext.original = words(originWords);
    dialog.ext.translation = words(translationWords);
    return dialog;
}
} // namespace

// Each case loads a subtitle model, opens the dialog on it and runs a check through the real
// buttons; only the two model cases work without the dialog and the service.
class TestSyllableConsistency : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void modelCells_data();
    void modelCells();
    void modelFollowsEdits();
    void batchesGoOriginFirst();
    void thresholdsAndLists();
    void withoutTranslationLanguage();
    void markLeavesOutDeletedLines();
    void failedReplies_data();
    void failedReplies();
    void stopInFlight();
    void emptyTextsChainFlat();
    void screenshot();

private:
    void load(const QList<SubCtx::SubtitleDialog>& lines);
    void open();
    void check();
    // Finds a widget by its object name. It returns null when the name or type does not match, and
    // the callers use the result unchecked, so renaming a widget in the dialog breaks them.
    template <typename T> T* child(const char* name) const
    {
        return m_dialog->findChild<T*>(QLatin1String(name));
    }

    FakeService m_service;
    std::unique_ptr<SubtitleTableModel> m_model;
    QPointer<SyllableConsistencyDialog> m_dialog;
    QStringList m_boxes;
};

void TestSyllableConsistency::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInApi(m_service);
    // Notes the text and answers 0 to each box, so that none of them waits for a user.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
}

void TestSyllableConsistency::init()
{
    m_service.clearReplies();
    m_service.clearRequests();
    m_boxes.clear();
    // Language 0 reaches the service as "en" and 16 as "cn". Set before each case because
    // `withoutTranslationLanguage` changes the shared settings.
    GS::instance()->translationProperty.originalLanguage = 0;
    GS::instance()->translationProperty.translationLanguage = 16;
}

// The dialog goes first, as it works on the raw pointer to the model.
void TestSyllableConsistency::cleanup()
{
    delete m_dialog;
    m_model.reset();
}

// Returns once the model has reported its sorting, so that row numbers are settled before a case
// relies on them. A QVERIFY that fails here leaves only this helper; the case itself goes on.
void TestSyllableConsistency::load(const QList<SubCtx::SubtitleDialog>& lines)
{
    m_model = std::make_unique<SubtitleTableModel>();
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    // Created before `load` so that it is connected when the sorting is reported. An empty
    // document is not waited for.
    QSignalSpy sorted(m_model.get(), &SubtitleTableModel::innerDlgSorted);
    m_model->load(document);
    if (!lines.isEmpty())
        QVERIFY(sorted.wait(5000));
}

void TestSyllableConsistency::open()
{
    m_dialog = new SyllableConsistencyDialog;
    // The filter accepts each item, so the rows of the check match those of the subtitle model.
    m_dialog->setModel(m_model.get(), [](QStandardItem*) { return true; });
    m_dialog->show();
}

// The button is disabled while a check runs, so its being enabled again marks the end, whether the
// check succeeded, failed or was stopped.
void TestSyllableConsistency::check()
{
    QPushButton* button = child<QPushButton>("checkButton");
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 10000);
}

// The difference is translation minus origin and the ratio is that over origin: 14 - 10 = 4 and 4
// / 10 = 40%. Colour comes only beyond a threshold, so exactly 30% and exactly -50% stay plain.
// Without a translation count both cells are blank.
void TestSyllableConsistency::modelCells_data()
{
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("translation");
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("colour");
    QTest::newRow("overlap") << 10 << 14 << "4" << "40.0%" << "#f08080";
    QTest::newRow("too short") << 10 << 4 << "-6" << "-60.0%" << "#b4b400";
    QTest::newRow("exactly the overlap threshold") << 10 << 13 << "3" << "30.0%" << "";
    QTest::newRow("exactly the short threshold") << 10 << 5 << "-5" << "-50.0%" << "";
    QTest::newRow("no translation count") << 8 << 0 << "" << "" << "";
}

void TestSyllableConsistency::modelCells()
{
    QFETCH(int, origin);
    QFETCH(int, translation);
    QFETCH(QString, difference);
    QFETCH(QString, ratio);
    QFETCH(QString, colour);
    load({line(1000, 3500, 1, 1), line(3200, 16000, 1, 1)});
    SyllableConsistencyModel model;
    // The provider reads these two by reference, so changing them later alters what the next
    // refresh of the model sees.
    int shownOrigin = 10;
    int shownTranslation = 14;
    // Hands over the translation count before the origin count, then the two thresholds as
    // fractions: 0.3 for overlap and 0.5 for too short. Swapping the counts would turn the sign of
    // each ratio.
    model.setCountProvider([&](QStandardItem*, int& t, int& o, double& a, double& b) {
        t = shownTranslation;
        o = shownOrigin;
        a = 0.3;
        b = 0.5;
        return true;
    });
    // Set after the provider, because the rows are filled here and the ratio of 0.4 is expected
    // without a further refresh.
    model.setSourceModel(m_model.get(), {});
    // Watches the model's signals and answers from here on and reports a failure when a change
    // breaks the rules of item models.
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.item(0, FromColumn)->text(), QStringLiteral("00:00:01,000"));
    QCOMPARE(model.item(0, DurationColumn)->text(), QStringLiteral("2,500"));
    // The gap runs from this line's end to the next one's start: 3200 - 3500 = -300, negative
    // where lines overlap in time. The last line has no next one and shows 0.
    QCOMPARE(model.item(0, GapColumn)->text(), QStringLiteral("-300"));
    QCOMPARE(model.item(1, DurationColumn)->text(), QStringLiteral("12,800"));
    QCOMPARE(model.item(1, GapColumn)->text(), QStringLiteral("0"));
    QCOMPARE(model.item(0, DifferenceRatioColumn)->data(SyllableConsistencyModel::kRatioRole).toDouble(), 0.4);

    // A later refresh with other counts replaces the ratio stored by the earlier one.
    shownOrigin = origin;
    shownTranslation = translation;
    model.refreshCounts(0, 0);
    QCOMPARE(model.item(0, OriginSyllableColumn)->text(), QString::number(origin));
    QCOMPARE(model.item(0, TransSyllableColumn)->text(), QString::number(translation));
    QCOMPARE(model.item(0, SyllableDifferenceColumn)->text(), difference);
    QCOMPARE(model.item(0, DifferenceRatioColumn)->text(), ratio);
    // Where the ratio cell is blank, the stored number has to go too; otherwise the 0.4 of the
    // first fill would live on behind an empty cell.
    QCOMPARE(model.item(0, DifferenceRatioColumn)->data(SyllableConsistencyModel::kRatioRole).isValid(),
             !ratio.isEmpty());
    // A row without colour is recognised by a fully transparent background and is compared as an
    // empty string.
    const QBrush background = model.item(0, IndexColumn)->background();
    QCOMPARE(background.color().alpha() == 0 ? QString() : background.color().name(), colour);
}

void TestSyllableConsistency::modelFollowsEdits()
{
    load({line(1000, 2000, 1, 1), line(5000, 6000, 1, 1), line(9000, 9500, 1, 1)});
    SyllableConsistencyModel model;
    // The filter leaves the last line out; the gap of the last shown row is measured to it.
    model.setSourceModel(m_model.get(), [](SubtitleModelItem* item) { return item->row() < 2; });
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.item(1, GapColumn)->text(), QStringLiteral("3,000"));
    SubCtx::SubtitleDialog moved = m_model->dialogAt(1);
    moved.start = 2500;
    // Moving a start touches two rows: the line's own duration becomes 6000 - 2500 = 3500, and the
    // gap of the line before it becomes 2500 - 2000 = 500.
    m_model->updateDialog(1, moved);
    QCOMPARE(model.item(1, DurationColumn)->text(), QStringLiteral("3,500"));
    QCOMPARE(model.item(0, GapColumn)->text(), QStringLiteral("500"));
    // The remaining row is renumbered to 1. The line left out at first does not move in, although
    // its row number would now pass the filter.
    m_model->removeRows(0, 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.item(0, IndexColumn)->text(), QStringLiteral("1"));
}

// Twelve lines make batches of 5, 5 and 2, and each batch asks for the origin texts before the
// translations, hence six requests with alternating languages.
void TestSyllableConsistency::batchesGoOriginFirst()
{
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < 12; ++i)
        lines << line(i * 1000, i * 1000 + 500, i + 1, i + 2);
    load(lines);
    open();
    check();
    const QJsonArray sent = m_service.requestsTo("/g2p/count");
    QCOMPARE(sent.size(), 6);
    QList<QStringList> batches;
    QStringList languages;
    for (const QJsonValue& request : sent) {
        QStringList texts;
        // The form is kept as a list of name and value pairs because "texts" occurs once for each
        // line, which an object with unique keys could not hold.
        for (const QJsonValue& pair : request.toObject().value("form").toArray()) {
            if (pair.toArray().at(0).toString() == "texts")
                texts << pair.toArray().at(1).toString();
        }
        // The expected lists are sorted as well, so the case fixes which texts share a request but
        // not their order inside it.
        std::sort(texts.begin(), texts.end());
        batches << texts;
        languages << FakeService::field(request, "form", "lang");
    }
    QCOMPARE(languages, (QStringList{"en", "cn", "en", "cn", "en", "cn"}));
    // Line i has i + 1 origin words and i + 2 translation words, so `extra` is 0 for an origin
    // batch and 1 for a translation batch.
    const auto texts = [](int from, int to, int extra) {
        QStringList expected;
        for (int i = from; i < to; ++i)
            expected << words(i + 1 + extra);
        std::sort(expected.begin(), expected.end());
        return expected;
    };
    QCOMPARE(batches, (QList<QStringList>{texts(0, 5, 0), texts(0, 5, 1), texts(5, 10, 0),
                                          texts(5, 10, 1), texts(10, 12, 0), texts(10, 12, 1)}));
    QCOMPARE(child<QLabel>("checkNotifyLabel")->text(),
             QStringLiteral("12 / 12 sentences have been ckecked "));
    QCOMPARE(m_dialog->checkModel()->item(11, TransSyllableColumn)->text(), QStringLiteral("13"));
}

void TestSyllableConsistency::thresholdsAndLists()
{
    // Ratios 0.4, 0.3, -0.5, -0.6, 0.5, -0.9 against the thresholds 30 and 50.
    load({line(0, 900, 10, 14), line(1000, 1900, 10, 13), line(2000, 2900, 10, 5),
          line(3000, 3900, 10, 4), line(4000, 4900, 10, 15), line(5000, 5900, 10, 1)});
    open();
    check();
    const auto rowsOf = [](const QList<QStandardItem*>& items) {
        QList<int> rows;
        for (QStandardItem* item : items)
            rows << item->row();
        return rows;
    };
    // The lists keep the order in which lines were found, which is not fixed here, so membership
    // is compared on sorted copies.
    const auto sorted = [](QList<int> rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    QCOMPARE(sorted(rowsOf(m_dialog->overlapItems())), (QList<int>{0, 4}));
    QCOMPARE(sorted(rowsOf(m_dialog->tooShortItems())), (QList<int>{3, 5}));
    QCOMPARE(child<QPushButton>("overlapNotifyPushButton")->text(),
             QStringLiteral("with 2 time overlaps,"));

    // Stepping goes round the list in the order found; a click on the other list starts this
    // one again from its first line.
    const QList<int> overlapRows = rowsOf(m_dialog->overlapItems());
    const QList<int> tooShortRows = rowsOf(m_dialog->tooShortItems());
    auto* overlap = child<QPushButton>("overlapNotifyPushButton");
    auto* tooShort = child<QPushButton>("tooShortNotifyPushButton");
    QTableView* view = child<QTableView>("tableView");
    // Gives -1 unless exactly one row is selected, so a step that adds to the selection fails as
    // well.
    const auto selected = [view] {
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    };
    // The third overlap click wraps round to the first line. The last click would go to the second
    // line if the too-short click in between had not reset the position.
    QList<int> visits;
    for (QPushButton* button : {overlap, overlap, overlap, tooShort, overlap}) {
        button->click();
        visits << selected();
    }
    QCOMPARE(visits, (QList<int>{overlapRows[0], overlapRows[1], overlapRows[0], tooShortRows[0],
                                 overlapRows[0]}));

    // The overlap filter shows the listed lines only, "No overlap" the others.
    auto* combo = child<QComboBox>("filterCombo");
    combo->setCurrentIndex(1);
    QCOMPARE(child<QLabel>("filterTextLabel")->text(), QStringLiteral("total 2"));
    // "No overlap" means all the rest, including the too-short lines: 6 - 2 = 4. Row 0 is an
    // overlap line and therefore hidden.
    combo->setCurrentIndex(2);
    QCOMPARE(child<QLabel>("filterTextLabel")->text(), QStringLiteral("total 4"));
    QVERIFY(view->isRowHidden(0));

    // Double-click hands the subtitle model's item to the page.
    QSignalSpy picked(m_dialog.data(), &SyllableConsistencyDialog::tableItemSelected);
    // Emitted by hand in place of a real double-click. What arrives has to be the item of the
    // subtitle model, not the one of the check's own table.
    emit view->doubleClicked(m_dialog->checkModel()->index(1, 0));
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.first().first().value<QStandardItem*>(), m_model->item(1, 0));
}

// With language -1 only the origin texts are sent, one request for the two lines. Their 14 and 4
// translation words would otherwise fill both lists, but without a count there is no ratio.
void TestSyllableConsistency::withoutTranslationLanguage()
{
    GS::instance()->translationProperty.translationLanguage = -1;
    load({line(0, 900, 10, 14), line(1000, 1900, 10, 4)});
    open();
    check();
    QCOMPARE(m_service.requestsTo("/g2p/count").size(), 1);
    QVERIFY(m_dialog->overlapItems().isEmpty() && m_dialog->tooShortItems().isEmpty());
    QCOMPARE(m_dialog->checkModel()->item(0, OriginSyllableColumn)->text(), QStringLiteral("10"));
    QCOMPARE(m_dialog->checkModel()->item(0, TransSyllableColumn)->text(), QString());
    QCOMPARE(child<QPushButton>("tooShortNotifyPushButton")->text(),
             QStringLiteral("with 0 time too short"));
}

void TestSyllableConsistency::markLeavesOutDeletedLines()
{
    load({line(0, 900, 10, 14), line(1000, 1900, 10, 10), line(2000, 2900, 10, 20),
          line(3000, 3900, 10, 2)});
    open();
    check();
    // The check found rows 0 and 2 as overlaps and row 3 as too short. With row 0 gone, the marks
    // must leave it out and use the present rows: 2 has become 1 and 3 has become 2.
    m_model->removeRows(0, 1);
    QSignalSpy overlaps(m_dialog.data(), &SyllableConsistencyDialog::addOverlapTag);
    QSignalSpy tooShort(m_dialog.data(), &SyllableConsistencyDialog::addTooShortTag);
    child<QPushButton>("markButton")->click();
    QCOMPARE(overlaps.first().first().value<QList<int>>(), QList<int>{1});
    QCOMPARE(tooShort.first().first().value<QList<int>>(), QList<int>{2});
}

// A malformed answer ends the check silently. Of the refusals, 401 and 402 show the service's
// reason in a box, while -1 stays silent.
void TestSyllableConsistency::failedReplies_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("fewer counts") << QJsonObject{{"data", QJsonArray{1}}} << QStringList();
    QTest::newRow("not an array") << QJsonObject{{"data", "seven"}} << QStringList();
    QTest::newRow("refused 401") << QJsonObject{{"code", 401}, {"desc", "login first"}}
                                 << QStringList{"login first"};
    QTest::newRow("refused 402") << QJsonObject{{"code", 402}, {"desc", "no balance"}}
                                 << QStringList{"no balance"};
    QTest::newRow("refused -1") << QJsonObject{{"code", -1}, {"desc", "odd"}} << QStringList();
}

void TestSyllableConsistency::failedReplies()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QStringList, boxes);
    m_service.setReply("/g2p/count", rule);
    load({line(0, 900, 3, 3), line(1000, 1900, 3, 3)});
    open();
    check();
    QCOMPARE(m_boxes, boxes);
    // One request only: the failed origin batch ends the check before the translations are asked
    // for.
    QCOMPARE(m_service.requestsTo("/g2p/count").size(), 1);
    // Non-numbers count 0 and join no list.
    m_service.setReply("/g2p/count", QJsonObject{{"data", QJsonArray{"x", 2}}});
    // Runs on the same dialog, which shows that a failed check leaves it ready for another. "x"
    // counts as 0 for the first line, which therefore has no ratio.
    check();
    QVERIFY(m_dialog->overlapItems().isEmpty());
}

void TestSyllableConsistency::stopInFlight()
{
    m_service.setReply("/g2p/count", QJsonObject{{"hang_ms", 3000}, {"data", QJsonArray{1}}});
    load({line(0, 900, 1, 1)});
    open();
    QPushButton* button = child<QPushButton>("checkButton");
    button->click();
    QVERIFY(!button->isEnabled());
    // The request has to arrive before the Stop is pressed, or the case would test a check that
    // has nothing under way.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("/g2p/count").size(), 1, 5000);
    child<QPushButton>("stopCheckButton")->click();
    // Shorter than the 3000 ms the reply hangs, so the button can be back in time only if the Stop
    // does not wait for the reply.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 2000);
    QCOMPARE(m_boxes.size(), 1);
}

void TestSyllableConsistency::emptyTextsChainFlat()
{
    // Every batch answers at once; 10,000 of them run one after the other from the event loop.
    QList<SubCtx::SubtitleDialog> lines;
    // Both texts are empty, so no batch needs the service. If each batch started the next by a
    // direct call, the stack would grow with every one of them.
    for (int i = 0; i < 50000; ++i)
        lines << line(i * 10, i * 10 + 5, 0, 0);
    load(lines);
    open();
    // The wait inside `check` also bounds the time: all 50,000 lines have to be done within its 10
    // seconds.
    check();
    QCOMPARE(m_service.requestsTo("/g2p/count").size(), 0);
    QCOMPARE(child<QLabel>("checkNotifyLabel")->text(),
             QStringLiteral("50000 / 50000 sentences have been ckecked "));
}

void TestSyllableConsistency::screenshot()
{
    // A mix for the picture: ratios of 40%, 10%, -60%, 0% and 62.5%, so overlap, too-short and
    // plain rows all appear.
    load({line(0, 1900, 10, 14), line(2000, 3900, 10, 11), line(4000, 5900, 10, 4),
          line(6000, 7900, 6, 6), line(8000, 9900, 8, 13)});
    open();
    check();
    // Gives the window time to lay out and paint the results before it is grabbed. The case checks
    // only that the picture was kept, not what it shows.
    QTest::qWait(200);
    QVERIFY(keepReviewShot(m_dialog->grab(), QStringLiteral("syllableconsistencydialog.png")));
}

QTEST_MAIN(TestSyllableConsistency)
#include "tst_syllableconsistency.moc"
